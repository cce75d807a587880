/*
 * Supplies a tray's cross-section to TDbPipeBase, which builds the box. With "B" 200 and "H" 60 it
 * spans -100 to 100 across and 0 to 60 up.
 */
#include "kiv_pipemodel/tdbecabletry.h"

ACRX_DEFINE_MEMBERS_DXF(TDbECabletry, TDbPipeBase, "KIV_CABLETRY");

TDbECabletry::TDbECabletry() = default;

TDbECabletry::TDbECabletry(const AcGePoint3d& start, const AcGePoint3d& end) : TDbPipeBase(start, end) {}

TDbECabletry::~TDbECabletry() = default;

void TDbECabletry::GetSection(double& acrossMin, double& acrossMax, double& upMin, double& upMax) const {
    double width = 0.0;
    double height = 0.0;
    GetXDataMap()->GetAt("B", width);
    GetXDataMap()->GetAt("H", height);
    acrossMin = -0.5 * width;
    acrossMax = 0.5 * width;
    upMin = 0.0;
    upMax = height;
}
