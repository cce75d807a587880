// TDbFittingBase: a fitting between runs (no DXF name of its own): an elbow, reducer,
// tee, cross, flange or offset, by the "Runtime" of its data.
//
// Its shell faces and ports are those the drawing lists for it (TDbDrawnInterfacesObj).
#pragma once

#include "kiv_pipemodel/tdbdrawninterfacesobj.h"

class PLATFORM_API TDbFittingBase : public TDbDrawnInterfacesObj {
public:
    ACRX_DECLARE_MEMBERS(TDbFittingBase);

    ~TDbFittingBase() override;

protected:
    TDbFittingBase();
};
