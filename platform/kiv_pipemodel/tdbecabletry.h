// TDbECabletry: a straight cable-tray run (DXF "KIV_CABLETRY").
//
// Its axis is the middle of the tray's bottom: the section is "B" across, centred on the axis,
// and "H" up from it (reals of the data map), as the opening tool takes a tray to stand. Missing
// sizes read as 0, which gives the run no shell.
#pragma once

#include "kiv_pipemodel/tdbpipebase.h"

class PLATFORM_API TDbECabletry : public TDbPipeBase {
public:
    ACRX_DECLARE_MEMBERS(TDbECabletry);

    TDbECabletry();
    TDbECabletry(const AcGePoint3d& start, const AcGePoint3d& end);
    ~TDbECabletry() override;

protected:
    void GetSection(double& acrossMin, double& acrossMax, double& upMin, double& upMax) const override;
};
