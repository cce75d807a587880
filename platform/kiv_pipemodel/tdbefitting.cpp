/*
 * Registers the concrete cable-tray fitting class, adding no behaviour to TDbFittingBase.
 */
#include "kiv_pipemodel/tdbefitting.h"

ACRX_DEFINE_MEMBERS_DXF(TDbEFitting, TDbFittingBase, "KIV_EFITTING");

TDbEFitting::TDbEFitting() = default;

TDbEFitting::~TDbEFitting() = default;
