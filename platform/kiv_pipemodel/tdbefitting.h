// TDbEFitting: a cable-tray fitting (DXF "KIV_EFITTING").
//
// Its shell faces and ports are those the drawing lists for it (TDbDrawnInterfacesObj).
#pragma once

#include "kiv_pipemodel/tdbfittingbase.h"

class PLATFORM_API TDbEFitting : public TDbFittingBase {
public:
    ACRX_DECLARE_MEMBERS(TDbEFitting);

    TDbEFitting();
    ~TDbEFitting() override;
};
