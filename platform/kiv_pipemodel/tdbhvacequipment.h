// TDbHvacEquipment: an HVAC equipment (DXF "KIV_DBHEQUIPMENT"): an air outlet, fan,
// air-handling unit ..., by the "Runtime" of its data.
//
// Its shell faces and ports are those the drawing lists for it (TDbDrawnInterfacesObj).
#pragma once

#include "kiv_pipemodel/tdbdrawninterfacesobj.h"

class PLATFORM_API TDbHvacEquipment : public TDbDrawnInterfacesObj {
public:
    ACRX_DECLARE_MEMBERS(TDbHvacEquipment);

    TDbHvacEquipment();
    ~TDbHvacEquipment() override;
};
