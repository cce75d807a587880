// The table of entity classes that drawing files know, with the platform's own classes.
#include <deque>
#include <vector>

#include "db/acdb.h"
#include "host/drawing/drawingfields.h"

namespace hostcontrol {

namespace {

// ---- LINE ----

AcDbEntity* ReadLine(const DrawingFieldReader& f) {
    return new AcDbLine(f.Point("start"), f.Point("end"));
}

// The cast is unchecked, here and in the other writers: the caller must pick the codec that
// belongs to the entity's class.
void WriteLine(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& line = static_cast<const AcDbLine&>(e);
    f.Point("start", line.startPoint());
    f.Point("end", line.endPoint());
}

// ---- CIRCLE and ARC ----

double ReadRadius(const DrawingFieldReader& f) {
    const double radius = f.Number("radius");
    // Zero is accepted here, unlike for the sphere in ReadSolid.
    if (radius < 0.0) f.Fail("radius", "must not be negative");
    return radius;
}

AcGeVector3d ReadNormal(const DrawingFieldReader& f) {
    // The field may be left out and then means the Z axis. A zero vector is refused because it
    // gives no direction.
    const AcGeVector3d normal = f.Vector("normal", AcGeVector3d::kZAxis);
    if (normal.isZeroLength()) f.Fail("normal", "must not be of zero length");
    return normal;
}

// Every field is read before the entity is made: a field that fails leaves nothing to free.
AcDbEntity* ReadCircle(const DrawingFieldReader& f) {
    const AcGePoint3d center = f.Point("center");
    const double radius = ReadRadius(f);
    return new AcDbCircle(center, ReadNormal(f), radius);
}

void WriteCircle(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& circle = static_cast<const AcDbCircle&>(e);
    f.Point("center", circle.center());
    f.Number("radius", circle.radius());
    f.Vector("normal", circle.normal());
}

AcDbEntity* ReadArc(const DrawingFieldReader& f) {
    const AcGePoint3d center = f.Point("center");
    const double radius = ReadRadius(f);
    const AcGeVector3d normal = ReadNormal(f);
    const double start = f.Number("startAngle");
    // The angles are passed on as read; nothing here orders them or brings them into one turn.
    return new AcDbArc(center, normal, radius, start, f.Number("endAngle"));
}

void WriteArc(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& arc = static_cast<const AcDbArc&>(e);
    f.Point("center", arc.center());
    f.Number("radius", arc.radius());
    f.Vector("normal", arc.normal());
    f.Number("startAngle", arc.startAngle());
    f.Number("endAngle", arc.endAngle());
}

// ---- 3DFACE ----

AcDbEntity* ReadFace(const DrawingFieldReader& f) {
    // The bounds 3 and 4 are what makes the indexing below valid.
    const std::vector<AcGePoint3d> v = f.Points("vertices", 3, 4);
    return v.size() == 3 ? new AcDbFace(v[0], v[1], v[2]) : new AcDbFace(v[0], v[1], v[2], v[3]);
}

void WriteFace(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& face = static_cast<const AcDbFace&>(e);
    // Four vertices are written every time, so a face read from three comes back out with four.
    std::vector<AcGePoint3d> vertices(4);
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face.getVertexAt(i, vertices[i]);
    f.Points("vertices", vertices);
}

// ---- LWPOLYLINE: vertices in the polyline's own system, each [x, y, bulge] ----

constexpr size_t kMaxPolylineVertices = 1000000;

// The points are only carriers: x and y are the vertex and z is its bulge, the tangent of a
// quarter of the arc's angle. [10, 0, 1] is the vertex (10, 0) followed by a half circle, since
// tan(180/4 degrees) is 1; a bulge of 0 is a straight segment.
AcDbEntity* ReadPolyline(const DrawingFieldReader& f) {
    const std::vector<AcGePoint3d> vertices = f.Points("vertices", 1, kMaxPolylineVertices);
    const bool closed = f.Flag("closed", false);
    const double elevation = f.Number("elevation", 0.0);
    const AcGeVector3d normal = ReadNormal(f);
    auto* polyline = new AcDbPolyline;
    // Inserting at numVerts() appends, so the file's order is kept.
    for (const AcGePoint3d& v : vertices)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(v.x, v.y), v.z);
    polyline->setClosed(closed);
    polyline->setElevation(elevation);
    polyline->setNormal(normal);
    return polyline;
}

void WritePolyline(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& polyline = static_cast<const AcDbPolyline&>(e);
    std::vector<AcGePoint3d> vertices;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0.0;
        polyline.getPointAt(i, p);
        polyline.getBulgeAt(i, bulge);
        vertices.emplace_back(p.x, p.y, bulge);
    }
    // ReadPolyline asks for at least one vertex, so an empty polyline could not be read back.
    if (vertices.empty()) f.Fail("vertices", "a polyline without vertices has no drawing file form");
    f.Points("vertices", vertices);
    // Closed and elevation are written only when they differ from the defaults ReadPolyline
    // assumes, false and 0.0; a change to a default must be made on both sides.
    if (polyline.isClosed()) f.Flag("closed", true);
    if (polyline.elevation() != 0.0) f.Number("elevation", polyline.elevation());
    f.Vector("normal", polyline.normal());
}

// ---- 3DSOLID: the spheres of the collision markers ----

AcDbEntity* ReadSolid(const DrawingFieldReader& f) {
    const AcGePoint3d center = f.Point("center");
    const double radius = f.Number("radius");
    // Written as a negation so that a NaN, which compares false with everything, is refused along
    // with zero and negatives.
    if (!(radius > 0.0)) f.Fail("radius", "must be above 0");
    auto* solid = new AcDb3dSolid;
    // createSphere builds the body around the origin, so the translation afterwards puts it in
    // place: centre (5, 0, 2) moves it by exactly that vector.
    solid->createSphere(radius);
    solid->transformBy(AcGeMatrix3d::translation(center.asVector()));
    return solid;
}

void WriteSolid(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& solid = static_cast<const AcDb3dSolid&>(e);
    // Comes before the centre and radius are asked for, as a solid without a body has neither.
    if (solid.isNull()) f.Fail("radius", "a solid without a body has no drawing file form");
    f.Point("center", solid.sphereCenter());
    f.Number("radius", solid.sphereRadius());
}

// ---- INSERT (the block itself is the reader's and writer's own field) ----

AcDbEntity* ReadBlockReference(const DrawingFieldReader& f) {
    const AcGePoint3d position = f.Point("position");
    const AcGeVector3d scale = f.Vector("scale", AcGeVector3d(1.0, 1.0, 1.0));
    // Only an exact 0 is refused. A negative factor passes and mirrors the block along that axis,
    // so (1, -1, 1) is accepted and (1, 0, 1) is not.
    if (scale.x == 0.0 || scale.y == 0.0 || scale.z == 0.0) f.Fail("scale", "a scale factor of 0");
    const double rotation = f.Number("rotation", 0.0);
    const AcGeVector3d normal = ReadNormal(f);
    auto* ref = new AcDbBlockReference;
    ref->setPosition(position);
    ref->setScaleFactors(AcGeScale3d(scale.x, scale.y, scale.z));
    ref->setRotation(rotation);
    ref->setNormal(normal);
    return ref;
}

void WriteBlockReference(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& ref = static_cast<const AcDbBlockReference&>(e);
    f.Point("position", ref.position());
    // The scale is carried as a plain vector, one factor per axis, matching what
    // ReadBlockReference takes apart.
    const AcGeScale3d scale = ref.scaleFactors();
    f.Vector("scale", AcGeVector3d(scale.sx, scale.sy, scale.sz));
    f.Number("rotation", ref.rotation());
    f.Vector("normal", ref.normal());
}

// ---- TEXT ----

AcDbEntity* ReadText(const DrawingFieldReader& f) {
    const AcGePoint3d position = f.Point("position");
    const std::string text = f.Text("text");
    const double height = f.Number("height");
    if (!(height > 0.0)) f.Fail("height", "must be above 0");
    const double rotation = f.Number("rotation", 0.0);
    const double widthFactor = f.Number("widthFactor", 1.0);
    if (!(widthFactor > 0.0)) f.Fail("widthFactor", "must be above 0");
    // The result is not used here: the text is made with a null style id, and LinkText sets the
    // style once there is an id for it.
    f.Reference("style", DrawingReferenceKind::kTextStyle);
    auto* entity = new AcDbText(position, text.c_str(), AcDbObjectId::kNull, height, rotation);
    entity->setWidthFactor(widthFactor);
    return entity;
}

void WriteText(const AcDbEntity& e, DrawingFieldWriter& f) {
    const auto& text = static_cast<const AcDbText&>(e);
    f.Point("position", text.position());
    f.Text("text", text.textString());
    f.Number("height", text.height());
    f.Number("rotation", text.rotation());
    f.Number("widthFactor", text.widthFactor());
    f.Reference("style", text.textStyle());
}

// The field name is ignored because the style is the only reference ReadText asks for.
void LinkText(AcDbEntity& e, const char*, AcDbObjectId id) {
    static_cast<AcDbText&>(e).setTextStyle(id);
}

// A deque, so that a codec found stays where it is while others are added.
std::deque<DrawingEntityCodec>& Codecs() {
    // Allocated once and never deleted. TEXT alone has a fourth function, as it is the one type
    // here with a reference to link.
    static auto* codecs = new std::deque<DrawingEntityCodec>{
        {"LINE", &ReadLine, &WriteLine},
        {"CIRCLE", &ReadCircle, &WriteCircle},
        {"ARC", &ReadArc, &WriteArc},
        {"3DFACE", &ReadFace, &WriteFace},
        {"LWPOLYLINE", &ReadPolyline, &WritePolyline},
        {"3DSOLID", &ReadSolid, &WriteSolid},
        {"INSERT", &ReadBlockReference, &WriteBlockReference},
        {"TEXT", &ReadText, &WriteText, &LinkText},
    };
    return *codecs;
}

} // namespace

DrawingFieldWriter::~DrawingFieldWriter() = default;

// The link function is not checked, since a type without references has none. The first codec for
// a type stays: registering another "LINE" returns false and leaves the built-in one in place.
bool RegisterDrawingEntityCodec(const DrawingEntityCodec& codec) {
    if (codec.type.empty() || codec.read == nullptr || codec.write == nullptr) return false;
    if (FindDrawingEntityCodec(codec.type) != nullptr) return false;
    Codecs().push_back(codec);
    return true;
}

// The match is exact, so "line" does not find "LINE". The pointer remains valid through later
// registrations, because push_back on a deque does not move its elements and nothing here removes
// one.
const DrawingEntityCodec* FindDrawingEntityCodec(const std::string& type) {
    for (const DrawingEntityCodec& codec : Codecs())
        if (codec.type == type) return &codec;
    return nullptr;
}

} // namespace hostcontrol
