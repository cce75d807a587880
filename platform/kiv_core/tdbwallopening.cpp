// The walls' part in openings made by tools: the place of an opening along the wall, whether it
// fits, and adding it to the wall (rules in tdbwall.h).
#include <algorithm>
#include <cmath>

#include "ge/getol.h"
#include "kiv_core/kivpolygeom.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdptrlist.h"

using namespace KivPolyGeom;

namespace {

// The wall's axis in plan, measured by the distance along it from its start.
class PlanAxis {
public:
    explicit PlanAxis(const TWallData& wall) {
        m_start = AcGePoint3d(wall.GetStartPoint().X(), wall.GetStartPoint().Y(), 0.0);
        const AcGePoint3d end(wall.GetEndPoint().X(), wall.GetEndPoint().Y(), 0.0);
        m_plane.origin = m_start;
        m_isArc = wall.Is(QZGeCurveSegment::kArc) &&
                  ArcOf(m_plane, m_start, end, wall.GetArcAngle(), QZGePoly2D::kNodeTolerance, m_arc);
        m_direction = end - m_start;
        m_length = m_isArc ? std::fabs(m_arc.sweep) * m_arc.radius : m_direction.length();
        if (m_length > 0.0 && !m_isArc) m_direction /= m_length;
        m_magnitude =
            std::max({std::fabs(m_start.x), std::fabs(m_start.y), std::fabs(end.x), std::fabs(end.y)});
    }

    double Length() const { return m_length; }

    // How far two lengths of about that size may differ and still count as equal: the global
    // equal-point tolerance, scaled to the size, and never below the rounding noise of places
    // measured from points far from the origin. Sizes read from outlines carry such noise (a round
    // outline of 40 arcs is a few units in the last place wider than its diameter), and it must
    // decide neither an overlap nor a fit.
    double Slack(double size) const {
        return std::max(AcGeContext::gTol.equalPoint() * std::max(1.0, std::fabs(size)), 1e-14 * m_magnitude);
    }

    // The distance along the axis of the axis point nearest to p (negative before the start).
    double PlaceOf(const TADSGePoint3d& p) const {
        const AcGePoint3d q(p.X(), p.Y(), 0.0);
        if (!m_isArc) return (q - m_start).dotProduct(m_direction);
        double turn = std::atan2(m_plane.V(q) - m_arc.cv, m_plane.U(q) - m_arc.cu) - m_arc.start;
        if (m_arc.sweep < 0.0) turn = -turn;
        // Measured from the start, the far side of the circle split evenly before and after the arc.
        const double mid = std::fabs(m_arc.sweep) / 2;
        turn = std::remainder(turn - mid, kTwoPi) + mid;
        return turn * m_arc.radius;
    }

    // The axis point at that distance, at height z.
    AcGePoint3d PointAt(double place, double z) const {
        if (!m_isArc) return m_start + m_direction * place + AcGeVector3d(0, 0, z);
        const double a = m_arc.start + (m_arc.sweep < 0.0 ? -1.0 : 1.0) * place / m_arc.radius;
        return AcGePoint3d(m_start.x + m_arc.cu + m_arc.radius * std::cos(a),
                           m_start.y + m_arc.cv + m_arc.radius * std::sin(a), z);
    }

    // The running direction at that distance, a unit vector in plan.
    AcGeVector3d DirectionAt(double place) const {
        if (!m_isArc) return m_direction;
        const double a = m_arc.start + (m_arc.sweep < 0.0 ? -1.0 : 1.0) * place / m_arc.radius;
        const double sense = m_arc.sweep < 0.0 ? -1.0 : 1.0;
        return AcGeVector3d(-std::sin(a) * sense, std::cos(a) * sense, 0.0);
    }

private:
    AcGePoint3d m_start;
    Plane m_plane;
    Arc m_arc;
    bool m_isArc = false;
    AcGeVector3d m_direction;
    double m_length = 0.0;
    double m_magnitude = 0.0;
};

struct Span {
    double from;
    double to;
};

// Spans whose ends meet within the slack only touch.
bool Overlap(const Span& a, const Span& b, const PlanAxis& axis) {
    const double slack =
        axis.Slack(std::max({std::fabs(a.from), std::fabs(a.to), std::fabs(b.from), std::fabs(b.to)}));
    return a.from < b.to - slack && b.from < a.to - slack;
}

void Widen(Span& span, double place) {
    span.from = std::min(span.from, place);
    span.to = std::max(span.to, place);
}

// The span along the axis that an opening or corner window takes; false for other objects.
bool SpanOf(const AcDbEntity* entity, const PlanAxis& axis, Span& span) {
    if (const TDbOpening* opening = TDbOpening::cast(entity)) {
        const double place = axis.PlaceOf(opening->GetPosition());
        span = {place - opening->GetWidth() / 2, place + opening->GetWidth() / 2};
        return true;
    }
    const TDbCornerWin* window = TDbCornerWin::cast(entity);
    if (window == nullptr) return false;
    QZGePoly2D outlines[4];
    window->GetOutlines(outlines[0], outlines[1], outlines[2], outlines[3]);
    span = {HUGE_VAL, -HUGE_VAL};
    for (const QZGePoly2D& outline : outlines)
        for (int i = 0; i < outline.Length(); ++i)
            Widen(span, axis.PlaceOf(*outline[i]));
    return span.from <= span.to;
}

bool IsPositiveSize(double size) {
    return std::isfinite(size) && size > 0.0;
}

} // namespace

double TWallData::GetDirectionAngle(const TADSGePoint3d& point) const {
    const PlanAxis axis(*this);
    const AcGeVector3d d = axis.DirectionAt(axis.PlaceOf(point));
    const double a = std::atan2(d.y, d.x);
    if (!std::isfinite(a)) return 0.0;
    return a < 0.0 ? a + kTwoPi : a;
}

int TDbWall::GetOpeningLocation(const TADSGePoint3d& point, int, double width,
                                TADSGePoint3d& location) const {
    const PlanAxis axis(*this);
    const double place = axis.PlaceOf(point);
    const Span wanted{place - width / 2, place + width / 2};
    if (!std::isfinite(wanted.from) || !std::isfinite(wanted.to)) return 0;
    const TDPtrList<AcDbSoftPointerId>& ids = GetOpeningIdList();
    for (int i = 0; i < ids.Length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, *ids[i], AcDb::kForRead) != Acad::eOk) continue;
        Span taken{0.0, 0.0};
        const bool clash = SpanOf(entity, axis, taken) && Overlap(wanted, taken, axis);
        entity->close();
        if (clash) return 0;
    }
    location = TADSGePoint3d(axis.PointAt(place, point.Z()));
    return 1;
}

int TDbWall::CanInsertOpening(const TOpeningData& data) const {
    const double w = data.GetWidth(), h = data.GetHeight();
    if (!IsPositiveSize(w) || !IsPositiveSize(h)) return 0;
    const PlanAxis axis(*this);
    const bool widthFits = w <= axis.Length() + axis.Slack(axis.Length());
    const bool heightFits = h <= GetHeight() + axis.Slack(GetHeight());
    return widthFits && heightFits ? 1 : 0;
}

int TDbWall::InsertOpening(TDbOpening* opening) {
    if (opening == nullptr || !isWriteEnabled() || !opening->isWriteEnabled()) return 0;
    const AcDbObjectId id = opening->objectId();
    if (id.isNull() || opening->database() != database()) return 0;
    const TDPtrList<AcDbSoftPointerId>& ids = GetOpeningIdList();
    for (int i = 0; i < ids.Length(); ++i)
        if (*ids[i] == id) return 0;
    const PlanAxis axis(*this);
    opening->SetWallId(objectId());
    opening->SetDirection(axis.DirectionAt(axis.PlaceOf(opening->GetPosition())));
    AddOpeningId(id);
    return 1;
}
