// Internal to the drawing files: the fields of one JSON object of a drawing, read as
// DrawingFieldReader says. The reader remembers which fields were read, so that the drawing reader
// can refuse the first field nobody asked for (an unknown field).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/drawing/drawingfields.h"
#include "host/drawing/drawinginternal.h"
#include "host/drawing/drawingvalue.h"

namespace hostcontrol {

// A text that holds U+0000 is refused: the names and texts of a database end at the first NUL, so
// it would be cut short silently.
constexpr const char* kNulReason = "holds U+0000 (NUL)";

inline bool HoldsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

class JsonFieldReader : public DrawingFieldReader {
public:
    // subject names the object in messages ("entity 1A", "layers[2]"; empty for the drawing).
    JsonFieldReader(const DrawingValue& object, std::string subject);

    void SetSubject(const std::string& subject) {
        m_subject = subject;
        m_parent = nullptr;
    }
    const std::string& Subject() const;

    bool Has(const char* field) const override;
    double Number(const char* field) const override;
    double Number(const char* field, double fallback) const override;
    long long Integer(const char* field, long long min, long long max) const override;
    std::string Text(const char* field) const override;
    bool Flag(const char* field, bool fallback) const override;
    AcGePoint3d Point(const char* field) const override;
    AcGeVector3d Vector(const char* field, const AcGeVector3d& fallback) const override;
    std::vector<AcGePoint3d> Points(const char* field, size_t minCount, size_t maxCount) const override;
    std::string Reference(const char* field, DrawingReferenceKind kind) const override;
    void Objects(const char* field, const std::function<void(const DrawingFieldReader& item)>& read) const override;
    void Members(const char* field,
                 const std::function<void(const std::string& name, const DrawingFieldReader& value)>& read)
        const override;
    DrawingPolygon Polygon(const char* field, size_t minNodes, size_t maxNodes) const override;
    std::vector<DrawingPolygon> Polygons(const char* field, size_t minCount, size_t maxCount, size_t minNodes,
                                         size_t maxNodes) const override;
    void EntityReference(const char* field, bool required, const DrawingEntityReference& reference) const override;
    void EntityReferences(const char* field, const DrawingEntityReference& reference) const override;
    [[noreturn]] void Fail(const char* field, const std::string& reason) const override;

    // The field's value (marked as read), or null when absent.
    const DrawingValue* Find(const char* field) const;
    // The same; a missing field fails.
    const DrawingValue& Require(const char* field) const;
    // Fails on the first field that nobody read (its name as an excerpt).
    void RejectUnread() const;

    // The names Reference accepts (lower case) and where it records what it read; without them
    // every reference fails.
    void SetReferenceTargets(const std::set<std::string>* layers, const std::set<std::string>* textStyles,
                             std::vector<ParsedReference>* references) {
        m_layers = layers;
        m_textStyles = textStyles;
        m_references = references;
    }

    // Where the entity references read go (none are taken without).
    void CollectEntityReferences(std::vector<PendingEntityReference>* references) { m_entityReferences = references; }

private:
    // Which item of a field a nested object is: the member of that name (key), or the index-th item.
    struct DrawingItem {
        size_t index = 0;
        std::string_view key;
    };
    DrawingPolygon PolygonOf(const char* field, const DrawingValue& value, size_t minNodes, size_t maxNodes,
                             const std::string& item) const;
    void EntityReferenceOf(const char* field, const DrawingValue& value,
                           const DrawingEntityReference& reference, const std::string& item) const;
    // Reads one nested object (an item of field) through a reader of its own, refusing what it
    // leaves unread.
    void ReadNested(const DrawingValue& object, const char* field, const DrawingItem& item,
                    const std::function<void(const DrawingFieldReader&)>& read) const;
    // A reader of a nested object, named in messages by its parent's subject and item; the name is
    // made only when a message needs it.
    JsonFieldReader(const DrawingValue& object, const JsonFieldReader& parent, const char* field,
                    const DrawingItem& item);
    // "FIELD[I]" or "FIELD: NAME".
    static std::string ItemName(const char* field, const DrawingItem& item);
    std::string Nested(const std::string& name) const;
    // The place of the member named field among the object's members, or npos.
    size_t IndexOf(const char* field) const;
    bool IsRead(size_t index) const;

    // point: the place (from 1) of the point in an array of points, 0 for a point on its own.
    AcGePoint3d PointOf(const char* field, const DrawingValue& value, size_t point) const;

    const DrawingValue& m_object;
    mutable std::string m_subject;
    const JsonFieldReader* m_parent = nullptr;
    const char* m_field = nullptr;
    DrawingItem m_item;
    // Which members were read, by place: the first 64 in a mask, the others in a list.
    mutable std::uint64_t m_readMask = 0;
    mutable std::vector<bool> m_readMore;
    const std::set<std::string>* m_layers = nullptr;
    const std::set<std::string>* m_textStyles = nullptr;
    std::vector<ParsedReference>* m_references = nullptr;
    std::vector<PendingEntityReference>* m_entityReferences = nullptr;
};

} // namespace hostcontrol
