// The fields of one JSON object of a drawing, checked as they are read.
#include "host/drawing/jsonfieldreader.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "win/printabletext.h"

namespace hostcontrol {

DrawingFieldReader::~DrawingFieldReader() = default;

namespace {

// Stands for "not found" in what IndexOf returns; no real place can reach it.
constexpr size_t kNoMember = static_cast<size_t>(-1);
// The mask is one 64-bit word, and shifting it by 64 or more is undefined, so places from 64 on go
// to m_readMore at place minus 64.
constexpr size_t kMaskMembers = 64;

} // namespace

// Keeps only a reference to the object, which must outlive the reader. The reader starts without
// reference targets, so Reference fails until SetReferenceTargets is called.
JsonFieldReader::JsonFieldReader(const DrawingValue& object, std::string subject)
    : m_object(object), m_subject(std::move(subject)) {}

// Builds no text: it stores the parent and the field pointer, and Subject() puts the name together
// later. Both must therefore outlive this reader. The parent's reference targets are not passed
// on, so Reference fails inside a nested object and entity references there are checked but not
// collected.
JsonFieldReader::JsonFieldReader(const DrawingValue& object, const JsonFieldReader& parent, const char* field,
                                 const DrawingItem& item)
    : m_object(object), m_parent(&parent), m_field(field), m_item(item) {}

const std::string& JsonFieldReader::Subject() const {
    // Builds the name on first use and caches it. Nested asks the parent for its own subject, so
    // the call climbs to the outermost reader: with parent "entity 1A", field "rows" and index 2
    // the result is "entity 1A: rows[2]".
    if (m_parent != nullptr && m_subject.empty()) m_subject = m_parent->Nested(ItemName(m_field, m_item));
    return m_subject;
}

// Ends every refusal in a DrawingError, so code after a call to Fail can rely on the condition
// just checked. With subject "entity 1A", field "radius" and reason "missing", the message is
// "entity 1A: radius: missing"; an empty subject leaves out the first part.
void JsonFieldReader::Fail(const char* field, const std::string& reason) const {
    std::string message = Subject().empty() ? std::string() : Subject() + ": ";
    throw DrawingError(message + field + ": " + reason);
}

// Gives the place in iteration order, the same count that Find and RejectUnread use. The read
// marks stay right only while the object keeps its members and their order.
size_t JsonFieldReader::IndexOf(const char* field) const {
    size_t i = 0;
    for (auto it = m_object.begin(); it != m_object.end(); ++it, ++i)
        if (NameIs(it.key(), field)) return i;
    return kNoMember;
}

bool JsonFieldReader::IsRead(size_t index) const {
    if (index < kMaskMembers) return (m_readMask >> index) & 1U;
    // The list grows only as far as the highest place marked, so a place beyond its end was not
    // read.
    return index - kMaskMembers < m_readMore.size() && m_readMore[index - kMaskMembers];
}

// Marks nothing: a field that is only tested with Has is still refused by RejectUnread.
bool JsonFieldReader::Has(const char* field) const {
    return IndexOf(field) != kNoMember;
}

// The other read methods reach their field through here, directly or by Require, and this is where
// it gets marked as read. The mark is set before the caller checks the value's type. Though const,
// the method changes the mutable marks, so one reader must not be used from several threads at
// once.
const DrawingValue* JsonFieldReader::Find(const char* field) const {
    const size_t index = IndexOf(field);
    if (index == kNoMember) return nullptr;
    if (index < kMaskMembers) {
        m_readMask |= std::uint64_t{1} << index;
    } else {
        // Grows the list just enough, with the new entries false: place 70 needs entry 6, so the
        // size becomes 7.
        if (m_readMore.size() <= index - kMaskMembers) m_readMore.resize(index - kMaskMembers + 1);
        m_readMore[index - kMaskMembers] = true;
    }
    // Walks to the member again by its place; index came from IndexOf, so the walk stops before
    // the end.
    auto it = m_object.begin();
    for (size_t i = 0; i < index; ++i)
        ++it;
    // Points into the object itself, so it holds only while the object lives and is not changed.
    return &it.value();
}

const DrawingValue& JsonFieldReader::Require(const char* field) const {
    const DrawingValue* value = Find(field);
    if (value == nullptr) Fail(field, "missing");
    return *value;
}

// Must run after the last read of the object, since a field not yet asked for counts as unknown.
// ReadNested does this for nested objects; for an outermost reader its owner has to call it.
void JsonFieldReader::RejectUnread() const {
    size_t i = 0;
    for (auto it = m_object.begin(); it != m_object.end(); ++it, ++i)
        if (!IsRead(i)) Fail(platformtext::Excerpt(std::string(it.key())).c_str(), "unknown field");
}

double JsonFieldReader::Number(const char* field) const {
    const DrawingValue& value = Require(field);
    if (!value.is_number()) Fail(field, "expected a number");
    const double number = static_cast<double>(value.get<long double>());
    // Checked after narrowing to double, so the test applies to the very value that is returned.
    if (!std::isfinite(number)) Fail(field, "not a finite number");
    return number;
}

// The fallback stands in only for an absent field; one that is present with a wrong type still
// fails.
double JsonFieldReader::Number(const char* field, double fallback) const {
    return Has(field) ? Number(field) : fallback;
}

// Both bounds are inclusive, and the message quotes them.
long long JsonFieldReader::Integer(const char* field, long long min, long long max) const {
    const DrawingValue& value = Require(field);
    auto refuse = [&] {
        Fail(field, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    };
    // Unsigned values are handled first because a large one would change when read as signed:
    // 18446744073709551615 would turn into -1 and could pass a range that allows -1.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        // min is compared only when positive. Cast to unsigned, a min of -5 would become
        // 18446744073709551611 and refuse nearly every number.
        if (number > static_cast<std::uint64_t>(max) || (min > 0 && number < static_cast<std::uint64_t>(min)))
            refuse();
        return static_cast<long long>(number);
    }
    // A number stored as floating point, such as 2.5, is refused rather than rounded.
    if (!value.is_number_integer()) refuse();
    const long long number = value.get<std::int64_t>();
    if (number < min || number > max) refuse();
    return number;
}

// An empty text is accepted here; a caller that needs a name must check for that itself.
std::string JsonFieldReader::Text(const char* field) const {
    const DrawingValue& value = Require(field);
    if (!value.is_string()) Fail(field, "expected a text");
    std::string text = value.get<std::string>();
    if (HoldsNul(text)) Fail(field, kNulReason);
    return text;
}

bool JsonFieldReader::Flag(const char* field, bool fallback) const {
    const DrawingValue* value = Find(field);
    if (value == nullptr) return fallback;
    // Numbers and texts are not converted: 0 or "true" fails, even though a fallback was given.
    if (!value->is_boolean()) Fail(field, "expected true or false");
    return value->get<bool>();
}

// Shared by Point, Vector and Points. A nonzero point goes into the message, as in "point 3: not a
// finite number" for the third item of an array.
AcGePoint3d JsonFieldReader::PointOf(const char* field, const DrawingValue& value, size_t point) const {
    auto refuse = [&](const char* reason) {
        Fail(field, (point == 0 ? std::string() : "point " + std::to_string(point) + ": ") + reason);
    };
    // The size is settled before any item is read, so the loop can index 0 to 2.
    if (!value.is_array() || value.size() != 3) refuse("expected [x, y, z], three numbers");
    double xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) refuse("expected [x, y, z], three numbers");
        xyz[i] = static_cast<double>(value[i].get<long double>());
        if (!std::isfinite(xyz[i])) refuse("not a finite number");
    }
    return AcGePoint3d(xyz[0], xyz[1], xyz[2]);
}

AcGePoint3d JsonFieldReader::Point(const char* field) const {
    return PointOf(field, Require(field), 0);
}

// A vector is written like a point and checked the same way. Its length is not tested, so [0, 0,
// 0] gets through and a caller that needs a direction must refuse it.
AcGeVector3d JsonFieldReader::Vector(const char* field, const AcGeVector3d& fallback) const {
    const DrawingValue* value = Find(field);
    return value == nullptr ? fallback : PointOf(field, *value, 0).asVector();
}

std::vector<AcGePoint3d> JsonFieldReader::Points(const char* field, size_t minCount, size_t maxCount) const {
    const DrawingValue& value = Require(field);
    // Both limits are inclusive. Checking them first also keeps the reserve below within maxCount.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        const std::string count = minCount == maxCount
                                      ? std::to_string(minCount)
                                      : std::to_string(minCount) + " to " + std::to_string(maxCount);
        Fail(field, "expected an array of " + count + " points");
    }
    std::vector<AcGePoint3d> points;
    points.reserve(value.size());
    // Passes i + 1 because 0 tells PointOf that the point stands alone.
    for (size_t i = 0; i < value.size(); ++i)
        points.push_back(PointOf(field, value[i], i + 1));
    return points;
}

// Returns the name as the drawing spells it and records that same spelling. Only the lookup of
// layers and text styles ignores case.
std::string JsonFieldReader::Reference(const char* field, DrawingReferenceKind kind) const {
    const std::string name = Text(field);
    if (kind == DrawingReferenceKind::kBlock) {
        // Blocks may be defined after the entity that names one: checked once the drawing is read.
        if (m_references == nullptr) Fail(field, "no block " + platformtext::QuotedExcerpt(name) + " in the drawing");
        m_references->push_back({field, kind, name});
        return name;
    }
    // The sets hold lower case names, so the lookup needs a lowered copy. The cast to unsigned
    // char matters, as std::tolower is undefined for a negative char.
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A kind that is neither block nor layer is looked up among the text styles, so a new kind
    // needs a branch of its own.
    const bool layer = kind == DrawingReferenceKind::kLayer;
    const std::set<std::string>* names = layer ? m_layers : m_textStyles;
    if (names == nullptr || m_references == nullptr || names->count(lower) == 0)
        Fail(field, std::string(layer ? "no layer " : "no text style ") + platformtext::QuotedExcerpt(name) +
                        " in the drawing");
    // Recorded only after the name was found, so a refused layer or text style leaves no entry.
    m_references->push_back({field, kind, name});
    return name;
}

std::string JsonFieldReader::Nested(const std::string& name) const {
    return Subject().empty() ? name : Subject() + ": " + name;
}

std::string JsonFieldReader::ItemName(const char* field, const DrawingItem& item) {
    // Tests the pointer, not the length: an item given by index has a default key with null data,
    // while a member whose name is empty still counts as a member.
    if (item.key.data() != nullptr)
        return std::string(field) + ": " + platformtext::Excerpt(std::string(item.key));
    return std::string(field) + "[" + std::to_string(item.index) + "]";
}

// The nested reader lives on this stack frame and points back to this one, so the callback must
// not keep it. RejectUnread follows the callback, which therefore has to ask for each field it
// accepts, optional ones too.
void JsonFieldReader::ReadNested(const DrawingValue& object, const char* field, const DrawingItem& item,
                                 const std::function<void(const DrawingFieldReader&)>& read) const {
    if (!object.is_object()) Fail(ItemName(field, item).c_str(), "expected an object");
    JsonFieldReader reader(object, *this, field, item);
    read(reader);
    reader.RejectUnread();
}

// Calls read once for each item, in array order. An absent field means no items; callbacks already
// made are not undone when a later item fails.
void JsonFieldReader::Objects(const char* field,
                              const std::function<void(const DrawingFieldReader& item)>& read) const {
    const DrawingValue* value = Find(field);
    if (value == nullptr) return;
    if (!value->is_array()) Fail(field, "expected an array");
    for (size_t i = 0; i < value->size(); ++i)
        ReadNested((*value)[i], field, {i, {}}, read);
}

void JsonFieldReader::Members(
    const char* field, const std::function<void(const std::string& name, const DrawingFieldReader& value)>& read) const {
    const DrawingValue* value = Find(field);
    if (value == nullptr) return;
    if (!value->is_object()) Fail(field, "expected an object");
    for (auto it = value->begin(); it != value->end(); ++it) {
        // The callback takes a std::string, so the key is copied once here, while the DrawingItem
        // only carries a view of it for messages.
        const std::string name(it.key());
        ReadNested(it.value(), field, {0, it.key()}, [&](const DrawingFieldReader& r) { read(name, r); });
    }
}

} // namespace hostcontrol

namespace hostcontrol {

namespace {

// Two pi: arc angles are in radians.
constexpr double kFullTurn = 6.283185307179586476925286766559;

// The largest size_t as maxCount means no upper limit: 2 and that value give "2 or more", 2 and 5
// give "2 to 5", and 3 and 3 give "3".
std::string CountText(size_t minCount, size_t maxCount) {
    if (minCount == maxCount) return std::to_string(minCount);
    if (maxCount == static_cast<size_t>(-1)) return std::to_string(minCount) + " or more";
    return std::to_string(minCount) + " to " + std::to_string(maxCount);
}

} // namespace

// Checks the polygon by hand instead of through a nested reader, so it has to refuse unknown
// fields itself. item is put before each reason, as in "polygon 2: nodes: missing", and is empty
// for a polygon on its own.
DrawingPolygon JsonFieldReader::PolygonOf(const char* field, const DrawingValue& value, size_t minNodes,
                                          size_t maxNodes, const std::string& item) const {
    if (!value.is_object())
        Fail(field, item + "expected {\"closed\": true or false, \"nodes\": [[x, y, z, angle], ...]}");
    DrawingPolygon polygon;
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "closed" && it.key() != "nodes")
            Fail(field, item + platformtext::Excerpt(std::string(it.key())) + ": unknown field");
    // Optional: without it the polygon keeps the default that DrawingPolygon gives closed.
    const auto closed = value.find("closed");
    if (closed != value.end()) {
        if (!closed->is_boolean()) Fail(field, item + "closed: expected true or false");
        polygon.closed = closed->get<bool>();
    }
    const auto nodes = value.find("nodes");
    if (nodes == value.end()) Fail(field, item + "nodes: missing");
    if (!nodes->is_array() || nodes->size() < minNodes || nodes->size() > maxNodes)
        Fail(field, item + "nodes: expected an array of " + CountText(minNodes, maxNodes) + " nodes");
    for (size_t i = 0; i < nodes->size(); ++i) {
        const DrawingValue& node = (*nodes)[i];
        auto refuse = [&](const char* reason) {
            // Nodes are counted from 1 in messages, like points and polygons.
            Fail(field, item + "node " + std::to_string(i + 1) + ": " + reason);
        };
        if (!node.is_array() || node.size() != 4) refuse("expected [x, y, z, angle], four numbers");
        double values[4];
        for (size_t k = 0; k < 4; ++k) {
            if (!node[k].is_number()) refuse("expected [x, y, z, angle], four numbers");
            values[k] = static_cast<double>(node[k].get<long double>());
            if (!std::isfinite(values[k])) refuse("not a finite number");
        }
        // The sign is free but the size must stay below a full turn: 6.28 and -6.28 pass, 6.2832
        // does not.
        if (std::fabs(values[3]) >= kFullTurn) refuse("an arc angle of a full turn or more");
        polygon.nodes.push_back({AcGePoint3d(values[0], values[1], values[2]), values[3]});
    }
    return polygon;
}

DrawingPolygon JsonFieldReader::Polygon(const char* field, size_t minNodes, size_t maxNodes) const {
    return PolygonOf(field, Require(field), minNodes, maxNodes, "");
}

// The count limits apply to the array and the node limits to each polygon in it; the first bad
// polygon ends the read.
std::vector<DrawingPolygon> JsonFieldReader::Polygons(const char* field, size_t minCount, size_t maxCount,
                                                      size_t minNodes, size_t maxNodes) const {
    const DrawingValue& value = Require(field);
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        Fail(field, "expected an array of " + CountText(minCount, maxCount) + " polygons");
    std::vector<DrawingPolygon> polygons;
    for (size_t i = 0; i < value.size(); ++i)
        polygons.push_back(PolygonOf(field, value[i], minNodes, maxNodes, "polygon " + std::to_string(i + 1) + ": "));
    return polygons;
}

void JsonFieldReader::EntityReferenceOf(const char* field, const DrawingValue& value,
                                        const DrawingEntityReference& reference,
                                        const std::string& item) const {
    const std::string expected = "expected a handle, a text of 1 to 16 hexadecimal digits";
    if (!value.is_string()) Fail(field, item + expected);
    const std::string text = value.get<std::string>();
    // Has to come before c_str(), which the handle would read only up to the first NUL: "1A", a
    // NUL and "FF" would pass for the handle 1A.
    if (HoldsNul(text)) Fail(field, item + kNulReason);
    const AcDbHandle handle(text.c_str());
    if (handle.isNull()) Fail(field, item + expected + ", not 0");
    // The value is checked in full even when nobody collects references, so a bad handle fails
    // either way. Whether the entity exists is not checked here.
    if (m_entityReferences != nullptr) m_entityReferences->push_back({field, handle, reference});
}

void JsonFieldReader::EntityReference(const char* field, bool required,
                                      const DrawingEntityReference& reference) const {
    // Only an absent field depends on required; a field that is present must hold a valid handle
    // in both cases.
    const DrawingValue* value = required ? &Require(field) : Find(field);
    if (value != nullptr) EntityReferenceOf(field, *value, reference, "");
}

// An absent field and an empty array both give no references. Messages count the items from 1, as
// in "item 2: ".
void JsonFieldReader::EntityReferences(const char* field, const DrawingEntityReference& reference) const {
    const DrawingValue* value = Find(field);
    if (value == nullptr) return;
    if (!value->is_array()) Fail(field, "expected an array of handles");
    for (size_t i = 0; i < value->size(); ++i)
        EntityReferenceOf(field, (*value)[i], reference, "item " + std::to_string(i + 1) + ": ");
}

} // namespace hostcontrol
