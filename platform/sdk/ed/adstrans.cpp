/*
 * Converts a point or displacement between two coordinate systems by way of world coordinates, and
 * measures the angle of a direction. FrameOf turns each system code into a Frame, then acedTrans
 * combines the input with the source axes and projects the sum on the target axes. Those dot
 * products undo the target frame only while its axes are perpendicular and of unit length. Nothing
 * is kept between calls: the user system is read from the current document's database each time.
 */
#include "ed/adstrans.h"

#include <cmath>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "ap/apdocmanager.h"
#include "ap/apdocument.h"
#include "db/dbarc.h"
#include "db/dbblockref.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbgeomutil.h"
#include "db/dbidtable.h"
#include "db/dbpolyline.h"

namespace {

// A coordinate system as its axes and origin in world coordinates.
struct Frame {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
};

bool WorldFrame(Frame& frame) {
    frame = {AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
    return true;
}

bool UserFrame(Frame& frame) {
    AcApDocument* document = acDocManagerPtr()->curDocument();
    if (document == nullptr || document->database() == nullptr) return false;
    const AcDbDatabase* db = document->database();
    const AcGeVector3d x = db->ucsxdir();
    const AcGeVector3d y = db->ucsydir();
    // Z is derived from the stored X and Y, which makes the frame right-handed; the two directions
    // are used as stored, without normalising.
    frame = {db->ucsorg(), x, y, x.crossProduct(y)};
    return true;
}

// The length of the normal doesn't matter, but it must be finite and non-zero before unit()
// divides it out. By the axis rule, normal (0,0,-1) gives X = (-1,0,0) and Y = (0,1,0).
bool ObjectFrame(const double* normal, Frame& frame) {
    const AcGeVector3d n(normal[0], normal[1], normal[2]);
    if (!AcDbGeomUtil::isFinite(n) || n.isZeroLength()) return false;
    const AcGeVector3d z = AcDbGeomUtil::unit(n);
    const AcGeVector3d x = AcDbGeomUtil::arbitraryXAxis(z);
    frame = {AcGePoint3d::kOrigin, x, z.crossProduct(x), z};
    return true;
}

// The normal of an entity that has one (its extrusion direction); world Z for the others.
AcGeVector3d NormalOf(const AcDbEntity* entity) {
    if (const auto* polyline = AcDbPolyline::cast(entity)) return polyline->normal();
    if (const auto* arc = AcDbArc::cast(entity)) return arc->normal();
    if (const auto* circle = AcDbCircle::cast(entity)) return circle->normal();
    if (const auto* reference = AcDbBlockReference::cast(entity)) return reference->normal();
    return AcGeVector3d::kZAxis;
}

bool EntityFrame(const ads_name name, Frame& frame) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return false;
    const AcDbEntity* entity = AcDbEntity::cast(AcDbIdTable::find(id));
    if (entity == nullptr) return false;
    const AcGeVector3d n = NormalOf(entity);
    const double normal[3] = {n.x, n.y, n.z};
    return ObjectFrame(normal, frame);
}

bool FrameOf(const resbuf* system, Frame& frame) {
    if (system == nullptr) return false;
    switch (system->restype) {
    case RTSHORT:
    case RTLONG: {
        const long code = system->restype == RTSHORT ? system->resval.rint : system->resval.rlong;
        if (code == 0) return WorldFrame(frame);
        if (code == 1) return UserFrame(frame);
        return false;
    }
    case RT3DPOINT:
    case RTPOINT:
        return ObjectFrame(system->resval.rpoint, frame);
    case RTENAME:
        return EntityFrame(system->resval.rlname, frame);
    default:
        return false;
    }
}

} // namespace

int acedTrans(const ads_point pt, const struct resbuf* from, const struct resbuf* to, int disp,
              ads_point result) {
    if (pt == nullptr || result == nullptr) return RTERROR;
    Frame source, target;
    if (!FrameOf(from, source) || !FrameOf(to, target)) return RTERROR;
    if (!std::isfinite(pt[0]) || !std::isfinite(pt[1]) || !std::isfinite(pt[2])) return RTERROR;
    // Into world coordinates, then into the target system.
    AcGeVector3d world = source.x * pt[0] + source.y * pt[1] + source.z * pt[2];
    // Only points feel the origins. From world to a user system at (10,0,0) with parallel axes,
    // the point (12,3,0) becomes (2,3,0), while the displacement (12,3,0) stays as it is.
    if (disp == 0) world += source.origin.asVector() - target.origin.asVector();
    const double out[3] = {world.dotProduct(target.x), world.dotProduct(target.y),
                           world.dotProduct(target.z)};
    // pt has been read in full by now, so writing here is correct even when result is the same
    // array.
    for (int i = 0; i < 3; ++i)
        result[i] = out[i];
    return RTNORM;
}

ads_real acutAngle(const ads_point pt1, const ads_point pt2) {
    if (pt1 == nullptr || pt2 == nullptr) return 0.0;
    const double dx = pt2[0] - pt1[0];
    const double dy = pt2[1] - pt1[1];
    if (dx == 0.0 && dy == 0.0) return 0.0;
    // atan2 answers from -pi to pi, so a direction straight down comes as -pi/2 and is normalised
    // to 3*pi/2.
    const double a = AcDbGeomUtil::normalizeAngle(std::atan2(dy, dx));
    return std::isfinite(a) ? a : 0.0;
}
