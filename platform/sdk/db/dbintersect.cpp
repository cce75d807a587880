// Intersections of the database stand-in's entities: AcDbEntity::intersectWith for lines, arcs and
// 3D faces, and AcDbFace::intersectWith of a ray. The rules are written down in dbentity.h and
// dbface.h; the curved cases are in dbarcmeet.h.
#include "db/dbarc.h"
#include "db/dbarcmeet.h"
#include "db/dbentity.h"
#include "db/dbface.h"
#include "db/dbgeomutil.h"
#include "db/dbline.h"
#include "ge/linearent3d.h"

namespace {

// One piece of an entity: a segment (a whole line for an extended AcDbLine), or an arc (its whole
// circle for an extended AcDbArc).
struct Piece {
    AcGePoint3d start;
    AcGePoint3d end;
    bool infinite = false;
    bool curved = false;
    AcDbArcGeom arc;

    AcDbArcMeet::Straight straight() const { return {start, end, infinite}; }
};

// Where the points of one call go: appended after what the array already held.
class PointSink {
public:
    explicit PointSink(AcGePoint3dArray& points) : m_points(points) {}
    void add(const AcGePoint3d& p) { m_points.append(p); }
    AcGePoint3dArray& points() { return m_points; }

private:
    AcGePoint3dArray& m_points;
};

// p, or the first of the given ends that lies within the equal-point tolerance of it.
AcGePoint3d snapToEnds(const AcGePoint3d& p, const AcGePoint3d* ends, int count) {
    for (int i = 0; i < count; ++i)
        if (p.isEqualTo(ends[i])) return ends[i];
    return p;
}

// Adds the end points of `from` that lie on `on` (colinear pieces).
void addEndsOn(const AcGeLinearEnt3d& from, const AcGeLinearEnt3d& on, PointSink& sink) {
    AcGePoint3d p;
    if (from.hasStartPoint(p) && on.isOn(p)) sink.add(p);
    if (from.hasEndPoint(p) && on.isOn(p)) sink.add(p);
}

// Meets two linear entities. ends holds the bounded ends that a crossing snaps to. With
// firstEndsOnly, colinear entities give only the ends of a that lie on b.
void meet(const AcGeLinearEnt3d& a, const AcGeLinearEnt3d& b, const AcGePoint3d* ends, int endCount,
          bool firstEndsOnly, PointSink& sink) {
    if (!a.isValid() || !b.isValid()) return;
    if (a.isDegenerate() || b.isDegenerate()) {
        const AcGePoint3d p = a.isDegenerate() ? a.pointOnLine() : b.pointOnLine();
        const AcGeLinearEnt3d& other = a.isDegenerate() ? b : a;
        if (other.isOn(p)) sink.add(p);
        return;
    }
    if (a.isParallelTo(b)) {
        if (!a.isColinearTo(b)) return;
        addEndsOn(a, b, sink);
        if (!firstEndsOnly) addEndsOn(b, a, sink);
        return;
    }
    AcGePoint3d p;
    if (a.intersectWith(b, p)) sink.add(snapToEnds(p, ends, endCount));
}

// The straight pieces of a line or a face; false for any other class.
bool piecesOf(const AcDbEntity* ent, bool extend, Piece pieces[4], int& count) {
    if (const AcDbLine* line = AcDbLine::cast(ent)) {
        pieces[0] = Piece();
        pieces[0].start = line->startPoint();
        pieces[0].end = line->endPoint();
        pieces[0].infinite = extend;
        count = 1;
        return true;
    }
    if (const AcDbArc* arc = AcDbArc::cast(ent)) {
        pieces[0] = Piece();
        pieces[0].curved = true;
        pieces[0].arc = arc->geom();
        if (extend) pieces[0].arc.sweep = AcDbGeomUtil::kTwoPi;
        count = 1;
        return true;
    }
    if (const AcDbFace* face = AcDbFace::cast(ent)) {
        AcGePoint3d v[4];
        for (Adesk::UInt16 i = 0; i < 4; ++i)
            face->getVertexAt(i, v[i]);
        for (int i = 0; i < 4; ++i) {
            pieces[i] = Piece();
            pieces[i].start = v[i];
            pieces[i].end = v[(i + 1) % 4];
        }
        count = 4;
        return true;
    }
    return false;
}

// Meets two pieces as segments, lines, arcs or circles.
void meetPieces(const Piece& a, const Piece& b, PointSink& sink) {
    if (a.curved && b.curved) return AcDbArcMeet::arcWithArc(a.arc, b.arc, sink.points());
    if (a.curved) return AcDbArcMeet::arcWithStraight(a.arc, b.straight(), sink.points());
    if (b.curved) return AcDbArcMeet::straightWithArc(a.straight(), b.arc, sink.points());
    AcGePoint3d ends[4];
    int endCount = 0;
    if (!a.infinite) {
        ends[endCount++] = a.start;
        ends[endCount++] = a.end;
    }
    if (!b.infinite) {
        ends[endCount++] = b.start;
        ends[endCount++] = b.end;
    }
    const AcGeLineSeg3d segA(a.start, a.end), segB(b.start, b.end);
    const AcGeLine3d lineA(a.start, a.end), lineB(b.start, b.end);
    const AcGeLinearEnt3d& entA = a.infinite ? static_cast<const AcGeLinearEnt3d&>(lineA) : segA;
    const AcGeLinearEnt3d& entB = b.infinite ? static_cast<const AcGeLinearEnt3d&>(lineB) : segB;
    meet(entA, entB, ends, endCount, false, sink);
}

} // namespace

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker,
                                            Adesk::GsMarker) const {
    if (ent == nullptr) return Acad::eInvalidInput;
    const bool extendThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    const bool extendArg = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    Piece mine[4], theirs[4];
    int myCount = 0, theirCount = 0;
    if (!piecesOf(this, extendThis, mine, myCount) || !piecesOf(ent, extendArg, theirs, theirCount))
        return Acad::eNotImplementedYet;
    PointSink sink(points);
    for (int i = 0; i < myCount; ++i)
        for (int j = 0; j < theirCount; ++j)
            meetPieces(mine[i], theirs[j], sink);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::intersectWith(const AcGeRay3d& ray, AcGePoint3dArray& points) const {
    if (!ray.isValid() || ray.isDegenerate()) return Acad::eInvalidInput;
    PointSink sink(points);
    for (int i = 0; i < 4; ++i) {
        const AcGePoint3d ends[2] = {m_vertices[i], m_vertices[(i + 1) % 4]};
        meet(AcGeLineSeg3d(ends[0], ends[1]), ray, ends, 2, true, sink);
    }
    return Acad::eOk;
}
