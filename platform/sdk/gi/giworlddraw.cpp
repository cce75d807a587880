/*
 * Records drawing calls as a list of primitives instead of showing them. drawEntity puts the
 * entity's colour into the shared traits and passes this context to worldDraw; the entity then
 * reaches the geometry object, whose calls append to the owner's list, each stamped with the
 * traits' colour at that moment.
 */
#include "gi/giworlddraw.h"

#include "db/dbentity.h"
#include "gi/girecorder.h"

AcGiSubEntityTraits::~AcGiSubEntityTraits() = default;
AcGiWorldGeometry::~AcGiWorldGeometry() = default;
AcGiWorldDraw::~AcGiWorldDraw() = default;

// Geometry only stores the reference here, which matters because m_primitives is declared later
// and is not yet constructed.
AcGiRecordingWorldDraw::AcGiRecordingWorldDraw() : m_geometry(*this) {}

AcGiRecordingWorldDraw::~AcGiRecordingWorldDraw() = default;

AcGiSubEntityTraits& AcGiRecordingWorldDraw::subEntityTraits() const {
    // m_traits is mutable, so this const method can hand out a reference that callers may modify.
    return m_traits;
}

AcGiWorldGeometry& AcGiRecordingWorldDraw::geometry() const {
    return m_geometry;
}

Adesk::Boolean AcGiRecordingWorldDraw::drawEntity(AcDbEntity* entity) {
    if (entity == nullptr) return false;
    m_traits.setColor(entity->colorIndex());
    return entity->worldDraw(this);
}

Adesk::Boolean AcGiRecordingWorldDraw::Geometry::polyline(Adesk::UInt32 nbPoints,
                                                          const AcGePoint3d* pVertexList) {
    // One point makes no segment, so nothing is recorded.
    if (nbPoints < 2 || pVertexList == nullptr) return false;
    AcGiRecordedPrimitive primitive;
    primitive.kind = AcGiRecordedPrimitive::kPolyline;
    primitive.color = m_owner.m_traits.color();
    // Copies the vertices, so the caller's array need not outlive the call.
    primitive.points.assign(pVertexList, pVertexList + nbPoints);
    m_owner.m_primitives.push_back(primitive);
    return true;
}

Adesk::Boolean AcGiRecordingWorldDraw::Geometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                                      const AcGeVector3d& direction, double height,
                                                      double width, double oblique, const char* pMsg) {
    AcGiRecordedPrimitive primitive;
    primitive.kind = AcGiRecordedPrimitive::kText;
    primitive.color = m_owner.m_traits.color();
    primitive.position = position;
    primitive.normal = normal;
    primitive.direction = direction;
    primitive.height = height;
    primitive.widthFactor = width;
    primitive.oblique = oblique;
    // Constructing a std::string from null is undefined, so a null message is recorded as empty
    // text.
    primitive.text = pMsg != nullptr ? pMsg : "";
    m_owner.m_primitives.push_back(primitive);
    return true;
}
