// Host control: the fields of one entity in a drawing file, as an entity class reads and writes
// them, and the table of entity classes the drawing files know. Not a host SDK name.
//
// Each entity class that a drawing file can hold has a codec: its DXF class name (the "type" of
// the entity in the file), a function that makes a new entity (in no database) from the class's
// own fields, and one that writes those fields. The fields every entity has (handle, type, layer,
// colour, visibility, extended data, and the block of a block reference) are the drawing reader's
// and writer's own; a codec sees only the rest. The platform registers the codecs of its own
// classes (LINE, CIRCLE, ARC, LWPOLYLINE, 3DFACE, 3DSOLID, INSERT, TEXT); a library with classes of its own
// registers theirs before drawings are read.
//
// A reader's getters check what they read and call Fail (which does not return) on a missing
// field, a value of the wrong type or a number that is not finite; a field that the codec does not
// read is an error of the reader (an unknown field). The writer keeps the order of the calls.
//
// References to the drawing's layers, text styles and block definitions are written by name. The
// reader checks that the drawing has the record (layers and text styles where the field is read,
// as they come before any entity; blocks once the whole drawing is read, and a block that would
// hold itself through such a reference is refused as through an insertion); its id exists only
// once the database is built, when the codec's link function gets it, after the entity is in the
// database.
//
// Nested values: Objects reads an array of objects and Members an object whose members are objects
// (keyed data), each item through a reader of its own that names it in messages ("FIELD[I]",
// "FIELD: NAME") and refuses the fields nobody read once the codec's function returns. An absent
// field holds no items. The writer's Objects and Members write the same forms back.
//
// Polygons: {"closed": true or false, "nodes": [[x, y, z, angle], ...]}: each node a point and the
// included angle in radians of the arc to the next node (0 straight; finite, below a full turn in
// size); "closed" may be left out and is then true.
//
// Entity references are the handles (texts of 1 to 16 hexadecimal digits) of other entities of the
// same drawing. The reader checks the text where it stands and, once the whole drawing is read,
// that the handle names an entity of one of the reference's classes (or of a class derived from
// one); when the database is built, after every entity is in it, it hands the referred entity's id
// to the reference's sink, with the entity that holds the reference (closed) and the reference's
// slot. A reference may ask to be named back: the referred entity must then name the holder among
// its own references of the field named (an opening and the wall that lists it), or, where a
// referred entity that names nothing there is taken, must name nothing else there; a drawing in
// which the two disagree is refused, naming both entities. The writer writes the handle of the
// object an id names; a null id (or one whose object no longer opens) writes nothing, and an array
// leaves such ids out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/dbobjectid.h"
#include "ge/point3d.h"
#include "platform_api.h"

class AcDbEntity;
class AcRxClass;

namespace hostcontrol {

enum class DrawingReferenceKind { kLayer, kTextStyle, kBlock };

struct PLATFORM_API DrawingNode {
    AcGePoint3d point;
    double angle = 0.0;
};

struct PLATFORM_API DrawingPolygon {
    bool closed = true;
    std::vector<DrawingNode> nodes;
};

// Receives the id of a referred entity: the entity that holds the reference, the reference's slot
// (the codec's number for the member), the id.
using DrawingReferenceSink = void (*)(AcDbEntity& holder, int slot, const AcDbObjectId& id);

struct PLATFORM_API DrawingEntityReference {
    // The classes the referred entity may be of; messages name them by their DXF names.
    std::vector<const AcRxClass*> classes;
    int slot = 0;
    DrawingReferenceSink sink = nullptr;
    // The field of the referred entity that must name the holder back (null: none), and whether a
    // referred entity that names nothing in it is taken as it is.
    const char* back = nullptr;
    bool backOptional = false;
};

class PLATFORM_API DrawingFieldReader {
public:
    virtual ~DrawingFieldReader();

    virtual bool Has(const char* field) const = 0;
    // A finite number.
    virtual double Number(const char* field) const = 0;
    // The same, fallback when the field is absent.
    virtual double Number(const char* field, double fallback) const = 0;
    // A whole number (no fraction, no exponent) from min to max.
    virtual long long Integer(const char* field, long long min, long long max) const = 0;
    virtual std::string Text(const char* field) const = 0;
    // true or false; fallback when the field is absent.
    virtual bool Flag(const char* field, bool fallback) const = 0;
    // [x, y, z]: three finite numbers.
    virtual AcGePoint3d Point(const char* field) const = 0;
    // [x, y, z]; fallback when the field is absent.
    virtual AcGeVector3d Vector(const char* field, const AcGeVector3d& fallback) const = 0;
    // An array of minCount to maxCount points.
    virtual std::vector<AcGePoint3d> Points(const char* field, size_t minCount, size_t maxCount) const = 0;
    // The name of a layer, text style or block of the drawing; the codec's link gets its id for the field.
    virtual std::string Reference(const char* field, DrawingReferenceKind kind) const = 0;
    // Each object of an array of objects, in order (none when the field is absent).
    virtual void Objects(const char* field, const std::function<void(const DrawingFieldReader& item)>& read) const = 0;
    // Each member of an object whose members are objects, in file order (none when absent).
    virtual void Members(const char* field,
                         const std::function<void(const std::string& name, const DrawingFieldReader& value)>& read)
        const = 0;
    // A polygon of minNodes to maxNodes nodes.
    virtual DrawingPolygon Polygon(const char* field, size_t minNodes, size_t maxNodes) const = 0;
    // An array of minCount to maxCount polygons, each of minNodes to maxNodes nodes.
    virtual std::vector<DrawingPolygon> Polygons(const char* field, size_t minCount, size_t maxCount,
                                                 size_t minNodes, size_t maxNodes) const = 0;
    // An entity reference (a handle text); an absent field is refused when required, else none.
    virtual void EntityReference(const char* field, bool required, const DrawingEntityReference& reference) const = 0;
    // An array of entity references, each given to the sink in array order; absent: none.
    virtual void EntityReferences(const char* field, const DrawingEntityReference& reference) const = 0;
    // Rejects the entity: the message names the entity, the field and the reason.
    [[noreturn]] virtual void Fail(const char* field, const std::string& reason) const = 0;
};

class PLATFORM_API DrawingFieldWriter {
public:
    virtual ~DrawingFieldWriter();

    // Every number must be finite; the writer fails the save otherwise.
    virtual void Number(const char* field, double value) = 0;
    virtual void Integer(const char* field, long long value) = 0;
    virtual void Text(const char* field, const std::string& value) = 0;
    virtual void Flag(const char* field, bool value) = 0;
    virtual void Point(const char* field, const AcGePoint3d& point) = 0;
    virtual void Vector(const char* field, const AcGeVector3d& vector) = 0;
    virtual void Points(const char* field, const std::vector<AcGePoint3d>& points) = 0;
    // The name of the layer or text style record that id names in the entity's drawing (Fail when
    // it names none).
    virtual void Reference(const char* field, AcDbObjectId id) = 0;
    // An array of count objects, item i written by write(i, item).
    virtual void Objects(const char* field, size_t count,
                         const std::function<void(size_t i, DrawingFieldWriter& item)>& write) = 0;
    // An object with a member per name, each an object written by write(i, value) for names[i].
    virtual void Members(const char* field, const std::vector<std::string>& names,
                         const std::function<void(size_t i, DrawingFieldWriter& value)>& write) = 0;
    virtual void Polygon(const char* field, const DrawingPolygon& polygon) = 0;
    virtual void Polygons(const char* field, const std::vector<DrawingPolygon>& polygons) = 0;
    virtual void EntityReference(const char* field, const AcDbObjectId& id) = 0;
    virtual void EntityReferences(const char* field, const std::vector<AcDbObjectId>& ids) = 0;
    // Refuses to write the entity (the save fails): the message names the entity, field and reason.
    [[noreturn]] virtual void Fail(const char* field, const std::string& reason) = 0;
};

struct PLATFORM_API DrawingEntityCodec {
    // The DXF class name: the entity's "type" in the file and the class record's dxfName().
    std::string type;
    // A new entity of the class from its fields (never null: Fail on bad input).
    AcDbEntity* (*read)(const DrawingFieldReader& fields) = nullptr;
    // The class's fields of an entity whose class record has that DXF name.
    void (*write)(const AcDbEntity& entity, DrawingFieldWriter& fields) = nullptr;
    // Sets what a field read with DrawingFieldReader::Reference names, once the entity is in the
    // database; may be null for a class that reads no reference.
    void (*link)(AcDbEntity& entity, const char* field, AcDbObjectId id) = nullptr;
};

// Adds a codec; false (and nothing changes) when its type is empty or taken or a function is null.
PLATFORM_API bool RegisterDrawingEntityCodec(const DrawingEntityCodec& codec);
// The codec of a type, or null.
PLATFORM_API const DrawingEntityCodec* FindDrawingEntityCodec(const std::string& type);

} // namespace hostcontrol
