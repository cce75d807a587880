/*
 * Registers the shared fitting class, whose shape handling comes from TDbDrawnInterfacesObj.
 */
#include "kiv_pipemodel/tdbfittingbase.h"

ACRX_DEFINE_MEMBERS(TDbFittingBase, TDbDrawnInterfacesObj);

TDbFittingBase::TDbFittingBase() = default;

TDbFittingBase::~TDbFittingBase() = default;
