// Drawing-file forms of the pipework module's classes: duct and cable-tray runs, their fittings and
// HVAC equipment, each with its key/value data ("xdataMap").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/codecs/kivcodecs.h"
#include "host/drawing/drawingfields.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbefitting.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbhvacfitting.h"

namespace hostcontrol {

namespace {

// The member names of the value types, in the order of TDbXDataMap::Kind.
const char* const kValueTypes[] = {"text", "integer", "real", "point", "vector"};

// {"TYPE": value}: one member, of one of the five types.
TDbXDataMap::Value ReadValue(const DrawingFieldReader& value) {
    // A value with none of the five members is reported here, so that the last return below stands
    // only for "vector".
    if (!value.Has("text") && !value.Has("integer") && !value.Has("real") && !value.Has("point") &&
        !value.Has("vector"))
        value.Fail("value", "expected one of {\"text\": ...}, {\"integer\": ...}, {\"real\": ...}, "
                            "{\"point\": ...}, {\"vector\": ...}");
    // The tests run in a fixed order and the first match wins: a value holding both "integer" and
    // "real" is read as an integer.
    if (value.Has("text")) return value.Text("text");
    // The limits passed to Integer are those of a 32-bit int, so the cast loses nothing.
    if (value.Has("integer")) return static_cast<int>(value.Integer("integer", INT32_MIN, INT32_MAX));
    if (value.Has("real")) return value.Number("real");
    if (value.Has("point")) return value.Point("point");
    return value.Vector("vector", AcGeVector3d());
}

// Each member of "xdataMap" becomes one entry: the member's name is the key, and ReadValue picks
// the type from the object under it.
TDbXDataMap ReadMap(const DrawingFieldReader& fields) {
    TDbXDataMap map;
    fields.Members("xdataMap", [&](const std::string& key, const DrawingFieldReader& value) {
        map.SetValue(key.c_str(), ReadValue(value));
    });
    return map;
}

void WriteValue(const TDbXDataMap::Value& value, DrawingFieldWriter& fields) {
    // The variant's index serves both as the position in kValueTypes and as the Kind, so the three
    // orders must stay the same. A double has index 2, which gives the name "real" and the case
    // kReal. A new type needs a place in the array, a case here and a branch in ReadValue.
    const char* type = kValueTypes[value.index()];
    switch (static_cast<TDbXDataMap::Kind>(value.index())) {
    case TDbXDataMap::kText:
        fields.Text(type, std::get<std::string>(value));
        break;
    case TDbXDataMap::kInteger:
        fields.Integer(type, std::get<int>(value));
        break;
    case TDbXDataMap::kReal:
        fields.Number(type, std::get<double>(value));
        break;
    case TDbXDataMap::kPoint:
        fields.Point(type, std::get<AcGePoint3d>(value));
        break;
    case TDbXDataMap::kVector:
        fields.Vector(type, std::get<AcGeVector3d>(value));
        break;
    }
}

// Takes the common base class, so that runs and drawn elements write their data the same way.
void WriteMap(const TDbInterfacesObj& element, DrawingFieldWriter& fields) {
    const auto& entries = element.GetXDataMap()->Entries();
    // An element without data gets no "xdataMap" member at all, rather than an empty one.
    if (entries.empty()) return;
    // The keys are gathered in the order of the entries, because the callback is given only an
    // index: entries[i] must be the value that belongs to keys[i].
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    fields.Members("xdataMap", keys, [&](size_t i, DrawingFieldWriter& value) { WriteValue(entries[i].second, value); });
}

// ---- runs ----

template <class Run> AcDbEntity* ReadRun(const DrawingFieldReader& fields) {
    const AcGePoint3d start = fields.Point("start");
    const AcGePoint3d end = fields.Point("end");
    auto run = std::make_unique<Run>(start, end);
    // The run is still held by the unique_ptr here, so an exception thrown while the map is read
    // frees it; only release() gives it to the caller.
    run->SetXDataMap(ReadMap(fields));
    return run.release();
}

// Works through the base class of both run types, and so writes only the two end points and the
// key/value data they share.
void WriteRun(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbPipeBase& run = *TDbPipeBase::cast(&entity);
    fields.Point("start", run.GetStartPoint());
    fields.Point("end", run.GetEndPoint());
    WriteMap(run, fields);
}

// ---- fittings and equipment: their faces and ports as drawn ----

TDbDrawnShape ReadShape(const DrawingFieldReader& fields) {
    TDbDrawnShape shape;
    fields.Objects("faces", [&](const DrawingFieldReader& face) {
        // A face has three or four vertices, which is what makes v[0] to v[2] valid below without
        // a further check.
        const std::vector<AcGePoint3d> v = face.Points("vertices", 3, 4);
        // A face is stored as four corners, so a triangle repeats its last one: a, b, c is kept as
        // a, b, c, c.
        shape.faces.push_back({{v[0], v[1], v[2], v.size() == 4 ? v[3] : v[2]}});
    });
    fields.Objects("ports", [&](const DrawingFieldReader& port) {
        const AcGePoint3d position = port.Point("position");
        shape.ports.emplace_back(position, port.Vector("direction", AcGeVector3d()));
    });
    return shape;
}

// Serves fittings and equipment alike. The shape and the map are both read before the element is
// made, and it receives each as a whole.
template <class Element> AcDbEntity* ReadDrawn(const DrawingFieldReader& fields) {
    TDbDrawnShape shape = ReadShape(fields);
    TDbXDataMap map = ReadMap(fields);
    auto element = std::make_unique<Element>();
    element->SetShape(shape);
    element->SetXDataMap(map);
    return element.release();
}

void WriteDrawn(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbDrawnInterfacesObj& element = *TDbDrawnInterfacesObj::cast(&entity);
    const TDbDrawnShape& shape = element.GetShape();
    // As with the data map, an empty list of faces or ports leaves its member out.
    if (!shape.faces.empty())
        fields.Objects("faces", shape.faces.size(), [&](size_t i, DrawingFieldWriter& face) {
            const TDbFaceQuad& q = shape.faces[i];
            // All four corners are written, so a triangle read from a file goes back as a, b, c,
            // c. Reading that again gives the same four corners, so repeated saving changes
            // nothing further.
            face.Points("vertices", {q.v[0], q.v[1], q.v[2], q.v[3]});
        });
    if (!shape.ports.empty())
        fields.Objects("ports", shape.ports.size(), [&](size_t i, DrawingFieldWriter& port) {
            port.Point("position", shape.ports[i].GetPosition());
            port.Vector("direction", shape.ports[i].GetDirection());
        });
    WriteMap(element, fields);
}

} // namespace

void RegisterKivPipeModelCodecs() {
    // These codecs have no link function, unlike those of the water equipment, because their file
    // form holds no reference to another object.
    RegisterDrawingEntityCodec({TDbHvacDuct::desc()->dxfName(), ReadRun<TDbHvacDuct>, WriteRun});
    RegisterDrawingEntityCodec({TDbECabletry::desc()->dxfName(), ReadRun<TDbECabletry>, WriteRun});
    RegisterDrawingEntityCodec({TDbHvacFitting::desc()->dxfName(), ReadDrawn<TDbHvacFitting>, WriteDrawn});
    RegisterDrawingEntityCodec({TDbEFitting::desc()->dxfName(), ReadDrawn<TDbEFitting>, WriteDrawn});
    RegisterDrawingEntityCodec({TDbHvacEquipment::desc()->dxfName(), ReadDrawn<TDbHvacEquipment>, WriteDrawn});
}

} // namespace hostcontrol
