/*
 * Registers the concrete duct fitting class, adding no behaviour to TDbFittingBase.
 */
#include "kiv_pipemodel/tdbhvacfitting.h"

ACRX_DEFINE_MEMBERS_DXF(TDbHvacFitting, TDbFittingBase, "KIV_DBHFITTING");

TDbHvacFitting::TDbHvacFitting() = default;

TDbHvacFitting::~TDbHvacFitting() = default;
