/*
 * Supplies a duct's cross-section, centred on the axis, to TDbPipeBase, which builds the box.
 */
#include "kiv_pipemodel/tdbhvacduct.h"

ACRX_DEFINE_MEMBERS_DXF(TDbHvacDuct, TDbPipeBase, "KIV_DBHVACDUCT");

TDbHvacDuct::TDbHvacDuct() = default;

TDbHvacDuct::TDbHvacDuct(const AcGePoint3d& start, const AcGePoint3d& end) : TDbPipeBase(start, end) {}

TDbHvacDuct::~TDbHvacDuct() = default;

void TDbHvacDuct::GetSection(double& acrossMin, double& acrossMax, double& upMin, double& upMax) const {
    double width = 0.0;
    double height = 0.0;
    int shape = 0;
    const TDbXDataMap* map = GetXDataMap();
    map->GetAt("R2", width);
    map->GetAt("R3", height);
    map->GetAt("I0", shape);
    // A round duct ignores "R3": with "R2" 300 the section runs from -150 to 150 both ways.
    if (shape == 1) height = width;
    acrossMin = -0.5 * width;
    acrossMax = 0.5 * width;
    upMin = -0.5 * height;
    upMax = 0.5 * height;
}
