// Internal to the drawing files: the JSON document types and the parsed content.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/acdbdefs.h"
#include "db/dbentity.h"
#include "db/dbhandle.h"
#include "db/dbxdata.h"
#include "host/drawing/drawingfields.h"
#include "host/drawing/drawingfile.h"

namespace hostcontrol {

// Read with long double numbers, so that a coordinate like 1e400 parses and is then refused by the
// field that holds it (with the entity's handle) instead of stopping the parser without a name.
using ReadJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, long double>;
using WriteJson = nlohmann::ordered_json;

// A rejected drawing; the message is complete (without the file name).
class DrawingError : public std::runtime_error {
public:
    explicit DrawingError(const std::string& message) : std::runtime_error(message) {}
};

// A layer or text style that an entity's field names (DrawingFieldReader::Reference).
struct ParsedReference {
    std::string field;
    DrawingReferenceKind kind = DrawingReferenceKind::kLayer;
    std::string name;
};

// A reference an entity's field makes to another entity, as read: checked once the drawing is
// read, handed to its sink once the database is built.
struct PendingEntityReference {
    std::string field;
    AcDbHandle handle;
    DrawingEntityReference reference;
};

struct ParsedEntity {
    std::unique_ptr<AcDbEntity> entity;
    // The entity once the database holds it (the database owns it then).
    AcDbEntity* built = nullptr;
    std::vector<PendingEntityReference> entityReferences;
    AcDbHandle handle;
    std::string layer;
    // The block a block reference shows.
    std::string block;
    // How messages name it.
    std::string subject;
    std::vector<AcDbXDataGroup> xdata;
    std::vector<ParsedReference> references;
};

struct ParsedBlock {
    std::string name;
    AcGePoint3d origin;
    std::vector<AcDbXDataGroup> xdata;
    std::vector<ParsedEntity> entities;
    // An external reference: the drawing file it names (relative to the drawing that names it) and,
    // once read, the place of that file among the host drawing's xref files (-1: unresolved).
    std::string xref;
    int xrefFile = -1;
};

// A group of the group dictionary: its name and its entities' handles.
struct ParsedGroup {
    std::string name;
    std::vector<AcDbHandle> handles;
};

struct ParsedTextStyle {
    std::string name;
    std::string font;
};

} // namespace hostcontrol

struct hostcontrol::ParsedDrawing::Content {
    AcDb::UnitsValue units = AcDb::kUnitsMillimeters;
    double scale = 1.0;
    // "Standard" may be among them.
    std::vector<ParsedTextStyle> textStyles;
    std::vector<ParsedGroup> groups;
    // Name and colour; layer "0" may be among them.
    std::vector<std::pair<std::string, int>> layers;
    std::vector<std::string> appIds;
    std::vector<ParsedBlock> blocks;
    std::vector<ParsedEntity> modelSpace;
    std::vector<ParsedEntity> paperSpace;
    std::uint64_t largestHandle = 0;
    // The drawing's user coordinate system; the world system when there is none.
    bool hasUcs = false;
    AcGePoint3d ucsOrigin;
    AcGeVector3d ucsXAxis;
    AcGeVector3d ucsYAxis;
    // Of the host drawing only: every xref file it reaches, once each, depth-first in the order
    // they are first named, and the warnings about the references left unresolved.
    std::vector<std::unique_ptr<Content>> xrefFiles;
    std::vector<std::string> warnings;
};
