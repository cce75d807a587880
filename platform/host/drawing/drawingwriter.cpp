// Writing drawing files: every live layer, application, block and entity of a database, in table
// and block order, laid out one entity per line.
#include <cmath>

#include "ads/adsrb.h"
#include "db/acdb.h"
#include "host/drawing/drawinginternal.h"
#include "win/filetext.h"

namespace hostcontrol {

namespace {

// Values that are not listed end up at "none" too, so the "units" member is present in every
// drawing written.
const char* UnitsName(AcDb::UnitsValue units) {
    switch (units) {
    case AcDb::kUnitsInches:
        return "in";
    case AcDb::kUnitsFeet:
        return "ft";
    case AcDb::kUnitsMillimeters:
        return "mm";
    case AcDb::kUnitsCentimeters:
        return "cm";
    case AcDb::kUnitsMeters:
        return "m";
    case AcDb::kUnitsUndefined:
        break;
    }
    return "none";
}

WriteJson PointJson(const AcGePoint3d& p) {
    return WriteJson::array({p.x, p.y, p.z});
}

// Fills one JSON object, field by field, for an entity codec or for the writer itself. The subject
// says whose fields they are and starts each error message, as in "entity 2A: radius: not a finite
// number". Lists and nested objects are built in a local value and moved into the object once
// complete.
class JsonFieldWriter : public DrawingFieldWriter {
public:
    JsonFieldWriter(WriteJson& object, std::string subject)
        : m_object(object), m_subject(std::move(subject)) {}

    // The check comes before the store because JSON has no notation for infinity or NaN.
    void Number(const char* field, double value) override {
        Finite(field, value);
        m_object[field] = value;
    }
    void Integer(const char* field, long long value) override { m_object[field] = value; }
    void Text(const char* field, const std::string& value) override { m_object[field] = value; }
    void Flag(const char* field, bool value) override { m_object[field] = value; }
    void Point(const char* field, const AcGePoint3d& point) override {
        Finite(field, point);
        m_object[field] = PointJson(point);
    }
    // Written as the point the vector reaches from the origin, so it shares the finite check and
    // the [x, y, z] form of Point.
    void Vector(const char* field, const AcGeVector3d& vector) override {
        Point(field, AcGePoint3d::kOrigin + vector);
    }
    void Points(const char* field, const std::vector<AcGePoint3d>& points) override {
        WriteJson list = WriteJson::array();
        for (const AcGePoint3d& p : points) {
            Finite(field, p);
            list.push_back(PointJson(p));
        }
        m_object[field] = std::move(list);
    }
    // Each item gets its own writer over a fresh object, and its subject grows by the field and a
    // zero-based index: the second item of "rows" in entity 2A reports as "entity 2A: rows[1]".
    // The writer passed to the callback lives for that one call only, so the callback must not
    // keep it.
    void Objects(const char* field, size_t count,
                 const std::function<void(size_t i, DrawingFieldWriter& item)>& write) override {
        WriteJson list = WriteJson::array();
        for (size_t i = 0; i < count; ++i) {
            WriteJson item = WriteJson::object();
            JsonFieldWriter writer(item, m_subject + ": " + field + "[" + std::to_string(i) + "]");
            write(i, writer);
            list.push_back(std::move(item));
        }
        m_object[field] = std::move(list);
    }
    // Pairs names[i] with whatever write(i) fills in, giving an object keyed by name instead of an
    // array. The names have to be distinct: a repeated name replaces the value stored under it
    // before.
    void Members(const char* field, const std::vector<std::string>& names,
                 const std::function<void(size_t i, DrawingFieldWriter& value)>& write) override {
        WriteJson members = WriteJson::object();
        for (size_t i = 0; i < names.size(); ++i) {
            WriteJson value = WriteJson::object();
            JsonFieldWriter writer(value, m_subject + ": " + field + ": " + names[i]);
            write(i, writer);
            members[names[i]] = std::move(value);
        }
        m_object[field] = std::move(members);
    }

    // Defined further down, because it needs ReadOpen and NameOf, which are declared after this
    // class.
    void Reference(const char* field, AcDbObjectId id) override;

    void Polygon(const char* field, const DrawingPolygon& polygon) override {
        m_object[field] = PolygonJson(field, polygon);
    }
    void Polygons(const char* field, const std::vector<DrawingPolygon>& polygons) override {
        WriteJson list = WriteJson::array();
        for (const DrawingPolygon& polygon : polygons)
            list.push_back(PolygonJson(field, polygon));
        m_object[field] = std::move(list);
    }
    // An id that is null or does not open leaves the field out altogether, so a reader must take
    // an absent field as no reference.
    void EntityReference(const char* field, const AcDbObjectId& id) override {
        const std::string handle = HandleOf(id);
        if (!handle.empty()) m_object[field] = handle;
    }
    // Ids without a handle are dropped, so the list can be shorter than ids and positions in the
    // two need not match. The field is written even when no handle is left.
    void EntityReferences(const char* field, const std::vector<AcDbObjectId>& ids) override {
        WriteJson list = WriteJson::array();
        for (const AcDbObjectId& id : ids) {
            const std::string handle = HandleOf(id);
            if (!handle.empty()) list.push_back(handle);
        }
        m_object[field] = std::move(list);
    }

    // Does not return. A codec that calls it ends the writing of the whole drawing, as the
    // exception travels up to WriteDrawing.
    void Fail(const char* field, const std::string& reason) override {
        throw DrawingError(m_subject + ": " + field + ": " + reason);
    }

private:
    // {"closed": false (only when open), "nodes": [[x, y, z, angle], ...]}.
    WriteJson PolygonJson(const char* field, const DrawingPolygon& polygon) const {
        WriteJson item = WriteJson::object();
        if (!polygon.closed) item["closed"] = false;
        WriteJson nodes = WriteJson::array();
        // Point and angle share one flat array of four numbers, the same form that
        // JsonFieldReader::PolygonOf expects back.
        for (const DrawingNode& node : polygon.nodes) {
            Finite(field, node.point);
            Finite(field, node.angle);
            nodes.push_back(WriteJson::array({node.point.x, node.point.y, node.point.z, node.angle}));
        }
        item["nodes"] = std::move(nodes);
        return item;
    }
    // The handle text of the object an id names; empty when there is none.
    static std::string HandleOf(const AcDbObjectId& id) {
        // A null id and a failed open both give an empty text, which the callers take as nothing
        // to write.
        if (id.isNull()) return std::string();
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return std::string();
        AcDbHandle handle;
        object->getAcDbHandle(handle);
        // The handle has been copied into a local by now, so the object can be closed before the
        // text is made.
        object->close();
        return handle.text();
    }

    void Finite(const char* field, double value) const {
        if (!std::isfinite(value)) throw DrawingError(m_subject + ": " + field + ": not a finite number");
    }
    void Finite(const char* field, const AcGePoint3d& p) const {
        Finite(field, p.x);
        Finite(field, p.y);
        Finite(field, p.z);
    }

    // A reference, not a copy: the JSON object must stay alive and in place for as long as its
    // writer is used.
    WriteJson& m_object;
    std::string m_subject;
};

// Opens an object for read for the length of a scope.
template <class T> class ReadOpen {
public:
    // Does not throw when the open fails. Callers test get() for null and choose for themselves
    // between skipping the object and ending the write.
    explicit ReadOpen(AcDbObjectId id) { m_status = acdbOpenObject(m_object, id, AcDb::kForRead); }
    ~ReadOpen() {
        if (m_object != nullptr) m_object->close();
    }
    // A copy would hold the same pointer and close the object a second time.
    ReadOpen(const ReadOpen&) = delete;
    ReadOpen& operator=(const ReadOpen&) = delete;

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    Acad::ErrorStatus status() const { return m_status; }

private:
    T* m_object = nullptr;
    Acad::ErrorStatus m_status = Acad::eOk;
};

// The object's extended data as [code, value] pairs; null when it has none.
WriteJson XDataJson(const AcDbObject* object) {
    // The chain belongs to this function, which releases it at the end. Null tells the callers to
    // leave out the "xdata" member, while an empty array would be written.
    resbuf* chain = object->xData();
    if (chain == nullptr) return nullptr;
    WriteJson pairs = WriteJson::array();
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
        // Starts as JSON null and stays so for a code of kind kNone, which gives a pair such as
        // [code, null] and keeps the place of the item in the list.
        WriteJson value;
        switch (acdbXDataKind(rb->restype)) {
        case AcDbXDataKind::kText:
            // A text item without a string is written as an empty text, since a std::string cannot
            // be made from a null pointer.
            value = rb->resval.rstring != nullptr ? rb->resval.rstring : "";
            break;
        case AcDbXDataKind::kPoint:
            value = WriteJson::array({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
            break;
        case AcDbXDataKind::kReal:
            value = rb->resval.rreal;
            break;
        case AcDbXDataKind::kShort:
            value = rb->resval.rint;
            break;
        case AcDbXDataKind::kLong:
            value = rb->resval.rlong;
            break;
        case AcDbXDataKind::kNone:
            break;
        }
        pairs.push_back(WriteJson::array({rb->restype, value}));
    }
    // The pairs hold copies of the texts and numbers, so nothing points into the chain when it
    // goes.
    acutRelRb(chain);
    return pairs;
}

// For an object the caller already has open; JsonFieldWriter::HandleOf starts from an id and does
// the opening itself.
std::string HandleText(const AcDbObject* object) {
    AcDbHandle handle;
    object->getAcDbHandle(handle);
    return handle.text();
}

// The name is copied into a std::string, so the result stays valid after the record is closed. A
// missing name becomes an empty text.
std::string NameOf(const AcDbSymbolTableRecord* record) {
    const char* name = nullptr;
    record->getName(name);
    return name != nullptr ? name : "";
}

// The ids of a table's live records, in order.
template <class Table> std::vector<AcDbObjectId> RecordIds(AcDbObjectId tableId) {
    // The ids are copied out and the table is closed on return, so callers open the records one by
    // one without holding the table.
    std::vector<AcDbObjectId> ids;
    ReadOpen<Table> table(tableId);
    if (table.get() == nullptr) throw DrawingError("a table of the drawing does not open");
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        ids.push_back(id);
    }
    // The iterator belongs to the caller of newIterator and is deleted while the table is still
    // open, as ReadOpen closes it only at the end of the function.
    delete it;
    return ids;
}

// Stores a record by its name instead of its handle. JsonFieldReader::Reference is the other half,
// which looks the name up again.
void JsonFieldWriter::Reference(const char* field, AcDbObjectId id) {
    ReadOpen<AcDbSymbolTableRecord> record(id);
    // The block table also holds the records of the layouts. Blocks writes no entry for those, so
    // a reference to one would name something that is not in the file.
    const bool named = AcDbLayerTableRecord::cast(record.get()) != nullptr ||
                       AcDbTextStyleTableRecord::cast(record.get()) != nullptr ||
                       (AcDbBlockTableRecord::cast(record.get()) != nullptr &&
                        !AcDbBlockTableRecord::cast(record.get())->isLayout());
    if (!named) Fail(field, "names no layer, text style or block");
    Text(field, NameOf(record.get()));
}

// Turns one database into one JSON value, opening everything for read. Write calls the section
// methods in turn; Blocks and the two space members share Entities, which calls Entity for each
// id. A DrawingError from any of them ends the whole run, so no partly filled drawing is returned.
class Writer {
public:
    explicit Writer(const AcDbDatabase& db) : m_db(db) {}
    WriteJson Write();

private:
    WriteJson Layers();
    WriteJson TextStyles();
    WriteJson Groups();
    WriteJson Blocks();
    WriteJson Entities(AcDbObjectId blockId);
    WriteJson Entity(AcDbObjectId id);

    const AcDbDatabase& m_db;
};

// Units, layers, blocks and entities are written for every drawing, even as empty lists. The other
// members appear only when they differ from the plain case: a scale other than 1.0, a moved or
// turned ucs, or a list that is not empty.
WriteJson Writer::Write() {
    WriteJson root = WriteJson::object();
    root["units"] = UnitsName(m_db.insunits());
    if (m_db.dimscale() != 1.0) root["scale"] = m_db.dimscale();
    // One differing part is enough to write all three, so the "ucs" member is complete whenever it
    // is there.
    if (m_db.ucsorg() != AcGePoint3d::kOrigin || m_db.ucsxdir() != AcGeVector3d::kXAxis ||
        m_db.ucsydir() != AcGeVector3d::kYAxis) {
        WriteJson ucs = WriteJson::object();
        JsonFieldWriter fields(ucs, "ucs");
        fields.Point("origin", m_db.ucsorg());
        fields.Vector("xAxis", m_db.ucsxdir());
        fields.Vector("yAxis", m_db.ucsydir());
        root["ucs"] = std::move(ucs);
    }
    root["layers"] = Layers();
    WriteJson styles = TextStyles();
    if (!styles.empty()) root["textStyles"] = std::move(styles);
    WriteJson appIds = WriteJson::array();
    for (const AcDbObjectId id : RecordIds<AcDbRegAppTable>(m_db.regAppTableId())) {
        ReadOpen<AcDbRegAppTableRecord> record(id);
        // An application record that does not open is skipped, unlike a layer, text style or
        // block, which ends the write.
        if (record.get() != nullptr) appIds.push_back(NameOf(record.get()));
    }
    if (!appIds.empty()) root["appids"] = std::move(appIds);
    root["blocks"] = Blocks();
    root["entities"] = Entities(m_db.modelSpaceId());
    WriteJson paper = Entities(m_db.paperSpaceId());
    if (!paper.empty()) root["paperSpace"] = std::move(paper);
    WriteJson groups = Groups();
    if (!groups.empty()) root["groups"] = std::move(groups);
    return root;
}

// Every style but a "Standard" that keeps the font of a new drawing.
WriteJson Writer::TextStyles() {
    WriteJson styles = WriteJson::array();
    for (const AcDbObjectId id : RecordIds<AcDbTextStyleTable>(m_db.textStyleTableId())) {
        ReadOpen<AcDbTextStyleTableRecord> style(id);
        if (style.get() == nullptr) throw DrawingError("a text style does not open");
        const char* font = nullptr;
        style->fileName(font);
        // The standard style is recognised by its id, not by its name, and is left out only while
        // it keeps the default font. With another font it is written, as is any other style that
        // uses the default font.
        if (id == m_db.textStyleStandard() && std::string(font) == AcDbTextStyleTableRecord::kDefaultFileName) continue;
        WriteJson item = WriteJson::object();
        item["name"] = NameOf(style.get());
        item["font"] = font;
        styles.push_back(std::move(item));
    }
    return styles;
}

// The groups of the group dictionary in its order, each with its live members' handles.
WriteJson Writer::Groups() {
    WriteJson groups = WriteJson::array();
    // The ids are gathered in a scope of their own, so the dictionary is closed before the first
    // group is opened.
    std::vector<AcDbObjectId> ids;
    {
        ReadOpen<AcDbDictionary> dictionary(m_db.groupDictionaryId());
        if (dictionary.get() == nullptr) throw DrawingError("the group dictionary does not open");
        AcDbDictionaryIterator* it = dictionary->newIterator();
        for (; !it->done(); it->next())
            ids.push_back(it->objectId());
        delete it;
    }
    for (const AcDbObjectId id : ids) {
        ReadOpen<AcDbGroup> group(id);
        // A group that does not open is passed over, and the write goes on.
        if (group.get() == nullptr) continue;
        AcDbObjectIdArray members;
        group->allEntityIds(members);
        WriteJson handles = WriteJson::array();
        for (const AcDbObjectId member : members) {
            ReadOpen<AcDbEntity> entity(member);
            // Members that do not open are left out one by one. A group that loses all of them is
            // still written, with an empty "entities" list.
            if (entity.get() != nullptr) handles.push_back(HandleText(entity.get()));
        }
        WriteJson item = WriteJson::object();
        item["name"] = group->name();
        item["entities"] = std::move(handles);
        groups.push_back(std::move(item));
    }
    return groups;
}

// One object per layer in table order, holding its name and color index. A layer that does not
// open ends the write, because entities refer to layers by name.
WriteJson Writer::Layers() {
    WriteJson layers = WriteJson::array();
    for (const AcDbObjectId id : RecordIds<AcDbLayerTable>(m_db.layerTableId())) {
        ReadOpen<AcDbLayerTableRecord> layer(id);
        if (layer.get() == nullptr) throw DrawingError("a layer does not open");
        WriteJson item = WriteJson::object();
        item["name"] = NameOf(layer.get());
        item["color"] = layer->colorIndex();
        layers.push_back(std::move(item));
    }
    return layers;
}

WriteJson Writer::Blocks() {
    WriteJson blocks = WriteJson::array();
    for (const AcDbObjectId id : RecordIds<AcDbBlockTable>(m_db.blockTableId())) {
        WriteJson item = WriteJson::object();
        // Carries the path out of the inner scope. The block is closed there before Entities opens
        // the same record again by its id.
        std::string xref;
        {
            ReadOpen<AcDbBlockTableRecord> block(id);
            if (block.get() == nullptr) throw DrawingError("a block does not open");
            // Layout records are no blocks of the file: Write puts the contents of model and paper
            // space into "entities" and "paperSpace". The continue still closes the record,
            // through the destructor of ReadOpen.
            if (block->isLayout()) continue;
            item["name"] = NameOf(block.get());
            // A writer made for this one field, so that a bad origin is reported with the name of
            // its block.
            JsonFieldWriter(item, "block \"" + NameOf(block.get()) + "\"").Point("origin", block->origin());
            WriteJson xdata = XDataJson(block.get());
            if (!xdata.is_null()) item["xdata"] = std::move(xdata);
            xref = block->pathName();
        }
        // An xref block keeps the file it names; that file's content is not this drawing's.
        if (!xref.empty())
            item["xref"] = xref;
        else
            item["entities"] = Entities(id);
        blocks.push_back(std::move(item));
    }
    return blocks;
}

// Serves model space, paper space and ordinary blocks alike. The ids are collected first and the
// block is closed before any entity is opened; a block without entities gives an empty array.
WriteJson Writer::Entities(AcDbObjectId blockId) {
    std::vector<AcDbObjectId> ids;
    {
        ReadOpen<AcDbBlockTableRecord> block(blockId);
        if (block.get() == nullptr) throw DrawingError("a block does not open");
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        delete it;
    }
    WriteJson entities = WriteJson::array();
    for (const AcDbObjectId id : ids)
        entities.push_back(Entity(id));
    return entities;
}

// Writes the members that all entities share, then lets the codec of the type add its own, then
// the extended data. An entity that cannot be written ends the write instead of being dropped, so
// a finished file lacks none of the entities listed in its blocks and spaces.
WriteJson Writer::Entity(AcDbObjectId id) {
    ReadOpen<AcDbEntity> entity(id);
    // The handle can be read only from an open entity, so this message has to use the number of
    // the id.
    if (entity.get() == nullptr)
        throw DrawingError("entity " + std::to_string(id.asOldId()) + " does not open for read");
    const std::string handle = HandleText(entity.get());
    const std::string subject = "entity " + handle;
    const std::string type = entity->isA()->dxfName();
    // The codec is found by the same DXF name that is stored as "type". A new kind of entity needs
    // a codec under that name before drawings that hold it can be written.
    const DrawingEntityCodec* codec = FindDrawingEntityCodec(type);
    if (codec == nullptr)
        throw DrawingError(subject + ": no drawing file form for class " + entity->isA()->name());

    WriteJson item = WriteJson::object();
    item["handle"] = handle;
    item["type"] = type;
    item["layer"] = entity->layer();
    item["color"] = entity->colorIndex();
    // Written only for an invisible entity, so an absent "visible" means visible.
    if (entity->visibility() == AcDb::kInvisible) item["visible"] = false;
    // The block name is written here, for block references only. A layout is refused as target
    // because Blocks writes no entry for it.
    if (const auto* ref = AcDbBlockReference::cast(entity.get())) {
        ReadOpen<AcDbBlockTableRecord> block(ref->blockTableRecord());
        if (block.get() == nullptr || block->isLayout()) throw DrawingError(subject + ": block: not a block");
        item["block"] = NameOf(block.get());
    }
    // The codec writes into the same object as the members above, so a codec field called
    // "handle", "type", "layer" or "color" would replace the shared one.
    JsonFieldWriter fields(item, subject);
    codec->write(*entity.get(), fields);
    WriteJson xdata = XDataJson(entity.get());
    if (!xdata.is_null()) item["xdata"] = std::move(xdata);
    return item;
}

// ---- layout ----

bool HoldsObjects(const WriteJson& value) {
    // Walking an object visits its member values, walking an array its items; arrays inside are
    // searched in turn. [[1, 2], [3, 4]] gives false and [[{"a": 1}]] gives true. The value itself
    // is not counted, so an object with only numbers in it gives false.
    for (const WriteJson& item : value)
        if (item.is_object() || (item.is_array() && HoldsObjects(item))) return true;
    return false;
}

// Scalars and plain arrays on one line, with a space after each separator.
void PrintCompact(const WriteJson& value, std::string& out) {
    if (value.is_object()) {
        out += "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += first ? "" : ", ";
            first = false;
            // The key is wrapped in a JSON value so that dump adds the quotes and escapes it like
            // any other text.
            out += WriteJson(it.key()).dump() + ": ";
            PrintCompact(it.value(), out);
        }
        out += "}";
    } else if (value.is_array()) {
        out += "[";
        for (size_t i = 0; i < value.size(); ++i) {
            out += i == 0 ? "" : ", ";
            PrintCompact(value[i], out);
        }
        out += "]";
    } else {
        out += value.dump();
    }
}

// An entity list: one entity per line, each compact with whatever it nests.
void PrintEntityList(const WriteJson& list, const std::string& indent, std::string& out) {
    // Called for lists that IsEntityList has accepted, so there is at least one item. Entities go
    // to PrintCompact and not to Print, which keeps each on its line even when it holds objects of
    // its own.
    const std::string inner = indent + "  ";
    out += "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        out += inner;
        PrintCompact(list[i], out);
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    out += indent + "]";
}

// An empty list is turned down and goes through Print, which gives "[]" on the same line. The
// handle lists of groups share the key "entities", but a group holds no objects and is printed
// compact before this test is reached.
bool IsEntityList(const std::string& key, const WriteJson& value) {
    return (key == "entities" || key == "paperSpace") && value.is_array() && !value.empty();
}

// Containers that hold objects (and the drawing itself) are spread over lines, one member per line;
// the rest is compact.
void Print(const WriteJson& value, const std::string& indent, std::string& out, bool spread = false) {
    // Only the first call, for the drawing itself, passes spread; the nested calls decide by
    // content. The "layers" array holds objects and is spread, while each layer in it holds only a
    // text and a number and so takes one line. A block with entities is spread again, with its
    // entities one per line.
    if (!spread && (!(value.is_structured() && HoldsObjects(value)) || value.empty())) {
        PrintCompact(value, out);
        return;
    }
    const std::string inner = indent + "  ";
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    // Counts along with the iterator, only to leave out the comma after the last member.
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        out += inner;
        if (object) out += WriteJson(it.key()).dump() + ": ";
        if (object && IsEntityList(it.key(), it.value()))
            PrintEntityList(it.value(), inner, out);
        else
            Print(it.value(), inner, out);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += indent + (object ? "}" : "]");
}

} // namespace

// On failure the result is false, text keeps its old content and error, if given, says why. A null
// database is such a failure and not an exception.
bool WriteDrawing(const AcDbDatabase* database, std::string& text, std::string* error) {
    if (database == nullptr) {
        if (error != nullptr) *error = "no drawing";
        return false;
    }
    try {
        const WriteJson root = Writer(*database).Write();
        std::string out;
        Print(root, "", out, true);
        // Assigned only after everything has been printed, so an exception on the way cannot leave
        // half a drawing in text.
        text = out + "\n";
        return true;
    } catch (const DrawingError& e) {
        if (error != nullptr) *error = e.what();
    } catch (const std::exception& e) {
        // For errors other than DrawingError, whose messages do not say what was being done; hence
        // the added lead.
        if (error != nullptr) *error = std::string("cannot write the drawing: ") + e.what();
    }
    return false;
}

// The whole text is made in memory first. If that fails, the function returns before touching the
// disk, and a file already at the path stays as it was.
bool SaveDrawingFile(const AcDbDatabase* database, const std::string& path, std::string* error) {
    std::string text;
    std::string reason;
    if (!WriteDrawing(database, text, &reason)) {
        if (error != nullptr) *error = path + ": " + reason;
        return false;
    }
    return SaveDrawingText(text, path, error);
}

// Puts the path in front of the reason, in the same form as SaveDrawingFile, which passes this
// message on unchanged. The error text is left alone on success.
bool SaveDrawingText(const std::string& text, const std::string& path, std::string* error) {
    std::string reason;
    if (platformfile::ReplaceFileText(path, text, reason)) return true;
    if (error != nullptr) *error = path + ": " + reason;
    return false;
}

} // namespace hostcontrol
