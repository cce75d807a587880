// Internal to the drawing files: the JSON document types, the parsed content and the field reader.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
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

struct ParsedEntity {
    std::unique_ptr<AcDbEntity> entity;
    AcDbHandle handle;
    std::string layer;
    // The block a block reference shows.
    std::string block;
    // How messages name it.
    std::string subject;
    std::vector<AcDbXDataGroup> xdata;
};

struct ParsedBlock {
    std::string name;
    AcGePoint3d origin;
    std::vector<AcDbXDataGroup> xdata;
    std::vector<ParsedEntity> entities;
};

} // namespace hostcontrol

struct hostcontrol::ParsedDrawing::Content {
    AcDb::UnitsValue units = AcDb::kUnitsMillimeters;
    // Name and colour; layer "0" may be among them.
    std::vector<std::pair<std::string, int>> layers;
    std::vector<std::string> appIds;
    std::vector<ParsedBlock> blocks;
    std::vector<ParsedEntity> modelSpace;
    std::vector<ParsedEntity> paperSpace;
    std::uint64_t largestHandle = 0;
};

namespace hostcontrol {

// The fields of one JSON object, read as DrawingFieldReader says; remembers which were read.
class JsonFieldReader : public DrawingFieldReader {
public:
    // subject names the object in messages ("entity 1A", "layers[2]"; empty for the drawing).
    JsonFieldReader(const ReadJson& object, std::string subject);

    void SetSubject(const std::string& subject) { m_subject = subject; }
    const std::string& Subject() const { return m_subject; }

    bool Has(const char* field) const override;
    double Number(const char* field) const override;
    double Number(const char* field, double fallback) const override;
    long long Integer(const char* field, long long min, long long max) const override;
    std::string Text(const char* field) const override;
    bool Flag(const char* field, bool fallback) const override;
    AcGePoint3d Point(const char* field) const override;
    AcGeVector3d Vector(const char* field, const AcGeVector3d& fallback) const override;
    std::vector<AcGePoint3d> Points(const char* field, size_t minCount, size_t maxCount) const override;
    [[noreturn]] void Fail(const char* field, const std::string& reason) const override;

    // The field's value (marked as read), or null when absent.
    const ReadJson* Find(const char* field) const;
    // The same; a missing field fails.
    const ReadJson& Require(const char* field) const;
    // Fails on the first field that nobody read.
    void RejectUnread() const;

private:
    AcGePoint3d PointOf(const char* field, const ReadJson& value, const std::string& item) const;

    const ReadJson& m_object;
    std::string m_subject;
    mutable std::set<std::string> m_read;
};

} // namespace hostcontrol
