// TDbHvacDuct: a straight duct run (DXF "KIV_DBHVACDUCT").
//
// Its section is centred on the axis: "R2" across, "R3" towards "Normal" (reals of the data map);
// a round duct ("I0" 1) is boxed by its diameter "R2" both ways. Missing sizes read as 0, which
// gives the run no shell.
#pragma once

#include "kiv_pipemodel/tdbpipebase.h"

class PLATFORM_API TDbHvacDuct : public TDbPipeBase {
public:
    ACRX_DECLARE_MEMBERS(TDbHvacDuct);

    TDbHvacDuct();
    TDbHvacDuct(const AcGePoint3d& start, const AcGePoint3d& end);
    ~TDbHvacDuct() override;

protected:
    void GetSection(double& acrossMin, double& acrossMax, double& upMin, double& upMax) const override;
};
