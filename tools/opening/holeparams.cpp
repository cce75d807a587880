#include "holeparams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ads/adsdefs.h"
#include "db/dbface.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdptrlist.h"
#include "xbaseshelltool.h"
#include "xcoordhelpers.h"
#include "xshellcollisiondetec.h"
#include "xelementreaders.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_watermodel/pipeoutdiameter.h"
#include "kiv_watermodel/tdbpipe.h"

namespace {

constexpr double kEnlargement = 0.2;
constexpr int kReducer = 4;

// The element's data under a key; a key it lacks reads as 0.
resbuf ReadXData(const TDbInterfacesObj* element, const char* key) {
    resbuf value;
    std::memset(&value, 0, sizeof value);
    element->GetXDataValue(key, &value);
    return value;
}

double RealOf(const TDbInterfacesObj* element, const char* key) {
    return ReadXData(element, key).resval.rreal;
}

Adesk::Int32 IntOf(const TDbInterfacesObj* element, const char* key) {
    return ReadXData(element, key).resval.rlong;
}

// One end of a reducer: width and height, or a round end's diameter for both.
void ReducerEnd(const TDbInterfacesObj* fitting, const char* shapeKey, const char* widthKey,
                const char* heightKey, double& w, double& h, bool& round) {
    const Adesk::Int32 shape = IntOf(fitting, shapeKey);
    if (shape == 0) {
        w = RealOf(fitting, widthKey);
        h = RealOf(fitting, heightKey);
    } else if (shape == 1) {
        w = h = RealOf(fitting, widthKey);
        round = true;
    }
}

// The element's own size (not enlarged); the caller's values stay for elements without one.
void ReadElementSize(const AcDbEntity* entity, double& width, double& height, bool& round, bool& tray) {
    round = false;
    if (const TDbPipe* pipe = TDbPipe::cast(entity)) {
        width = height = GetPipeOutDByDn(GetPipeKind(pipe), GetPipeDiameter(pipe));
    } else if (const TDbECabletry* cabletry = TDbECabletry::cast(entity)) {
        width = RealOf(cabletry, "B");
        height = RealOf(cabletry, "H");
        tray = true;
    } else if (const TDbHvacDuct* duct = TDbHvacDuct::cast(entity)) {
        const Adesk::Int32 shape = IntOf(duct, "I0");
        if (shape == 0) {
            width = RealOf(duct, "R2");
            height = RealOf(duct, "R3");
        } else if (shape == 1) {
            width = height = RealOf(duct, "R2");
            round = true;
        }
    } else if (const TDbHvacFitting* fitting = TDbHvacFitting::cast(entity)) {
        if (IntOf(fitting, "Runtime") != kReducer) return;
        double w1 = 0.0, h1 = 0.0, w2 = 0.0, h2 = 0.0;
        ReducerEnd(fitting, "I0", "R5", "R6", w1, h1, round);
        ReducerEnd(fitting, "I7", "R7", "R8", w2, h2, round);
        width = std::max(w1, w2);
        height = std::max(h1, h2);
        // A round opening is a circle of the width: it must hold the larger of the two.
        if (round) width = height = std::max(width, height);
    }
}

// The single point where the side meets the flat axis; false for none or several.
bool SingleCrossing(const AcDbCurve* side, const AcDbLine& flat, AcGePoint3d& point) {
    AcGePoint3dArray points;
    side->intersectWith(&flat, AcDb::kOnBothOperands, points, 0, 0);
    if (points.length() != 1) return false;
    point = points[0];
    return true;
}

// The point of the axis at the plan position of p (the nearest in plan when p is off the axis's
// plan line). An axis without plan length gives its point nearest to p.
AcGePoint3d AxisPointAbove(const AcDbLine& axis, const AcGePoint3d& p) {
    const AcGePoint3d s = axis.startPoint(), e = axis.endPoint();
    const AcGeVector3d run = e - s;
    const double plan2 = run.x * run.x + run.y * run.y;
    if (!(plan2 > 0.0)) {
        AcGePoint3d nearest = s;
        axis.getClosestPointTo(p, nearest, false);
        return nearest;
    }
    const double t = std::clamp(((p.x - s.x) * run.x + (p.y - s.y) * run.y) / plan2, 0.0, 1.0);
    return s + run * t;
}

bool IsPositiveSize(double size) {
    return std::isfinite(size) && size > 0.0;
}

} // namespace

int CalcHoleParams(AcDbCurve* sideA, AcDbCurve* sideB, AcDbLine* axis, AcDbObjectId id, AcGePoint3d& centre,
                   AcGePoint3d& A, AcGePoint3d& B, double& width, double& height, bool& round) {
    if (axis == nullptr || sideA == nullptr || sideB == nullptr) return 0;
    AcGePoint3d s = axis->startPoint(), e = axis->endPoint();
    s.z = 0.0;
    e.z = 0.0;
    const AcDbLine flat(s, e);
    if (!SingleCrossing(sideA, flat, A) || !SingleCrossing(sideB, flat, B)) return 0;
    centre = AcGePoint3d((A.x + B.x) / 2, (A.y + B.y) / 2, (A.z + B.z) / 2);

    bool tray = false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) == Acad::eOk) {
        ReadElementSize(entity, width, height, round, tray);
        entity->close();
    }
    const double h0 = height;
    width = width + width * kEnlargement;
    height = height + height * kEnlargement;
    if (!IsPositiveSize(width) || !IsPositiveSize(height)) return 0;

    centre = AxisPointAbove(*axis, centre);
    // The tray's axis is its bottom: the opening centres on the tray's section.
    if (tray) centre.z = centre.z + (height / 2 - h0 * 0.1);
    A.z = centre.z;
    B.z = centre.z;
    // An axis reaching past the range of numbers (an end at 1e160) has no usable point above the
    // crossings: such an element is passed over like one that does not cross.
    if (!IsFinitePoint(centre) || !IsFinitePoint(A) || !IsFinitePoint(B)) return 0;
    return 1;
}

int IsPointInWallOpening(AcDbObjectId wallId, AcGePoint3d point) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, wallId, AcDb::kForRead) != Acad::eOk) return 0;
    const TDbWall* wall = TDbWall::cast(entity);
    int hit = 0;
    if (wall != nullptr) {
        const TDPtrList<AcDbSoftPointerId>& openings = wall->GetOpeningIdList();
        for (int i = 0; i < openings.Length() && hit == 0; ++i) {
            AcDbEntity* opening = nullptr;
            if (acdbOpenAcDbEntity(opening, *openings[i], AcDb::kForRead) != Acad::eOk) continue;
            XFaceList list;
            if (XBaseShellTool::BuildOpeningFaces(opening, list, 1) != 0) {
                const std::vector<AcDbFace*> faces(list.begin(), list.end());
                hit = IsPointInFaces(faces, point, TDbCornerWin::cast(opening) != nullptr);
            }
            opening->close();
            for (int k = 0; k < list.length(); ++k)
                delete list[k];
        }
    }
    entity->close();
    return hit;
}

TADSGePoint3d GetMidPoint(TADSGePoint3d a, TADSGePoint3d b) {
    return TADSGePoint3d((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2, (a.Z() + b.Z()) / 2);
}
