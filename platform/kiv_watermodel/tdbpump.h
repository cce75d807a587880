// TDbPump: a pump (DXF "KIV_PUMP"): water equipment (TDbEquipment) of its own class.
#pragma once

#include "kiv_watermodel/tdbequipment.h"

class PLATFORM_API TDbPump : public TDbEquipment {
public:
    ACRX_DECLARE_MEMBERS(TDbPump);

    TDbPump();
    ~TDbPump() override;
};
