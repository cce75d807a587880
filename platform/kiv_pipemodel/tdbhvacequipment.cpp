/*
 * Registers the concrete equipment class, adding no behaviour to TDbDrawnInterfacesObj.
 */
#include "kiv_pipemodel/tdbhvacequipment.h"

ACRX_DEFINE_MEMBERS_DXF(TDbHvacEquipment, TDbDrawnInterfacesObj, "KIV_DBHEQUIPMENT");

TDbHvacEquipment::TDbHvacEquipment() = default;

TDbHvacEquipment::~TDbHvacEquipment() = default;
