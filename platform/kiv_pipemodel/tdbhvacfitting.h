// TDbHvacFitting: a duct fitting (DXF "KIV_DBHFITTING").
//
// Its shell faces and ports are those the drawing lists for it (TDbDrawnInterfacesObj).
#pragma once

#include "kiv_pipemodel/tdbfittingbase.h"

class PLATFORM_API TDbHvacFitting : public TDbFittingBase {
public:
    ACRX_DECLARE_MEMBERS(TDbHvacFitting);

    TDbHvacFitting();
    ~TDbHvacFitting() override;
};
