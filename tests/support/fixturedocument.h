// Test helpers: a drawing file of the tests (a path below tests/, such as
// "engine/shell/fixtures/elements.kdwg.json") loaded with its external references through the host
// control as the current document, and its entities found by handle.
#pragma once

#include <cstdlib>
#include <string>

#include "ap/apdocument.h"
#include "db/acdb.h"
#include "host/codecs/kivcodecs.h"
#include "host/control/hostdocuments.h"
#include "host/drawing/drawingfile.h"

class FixtureDocument {
public:
    explicit FixtureDocument(const std::string& name) {
        hostcontrol::RegisterKivCodecs();
        const char* root = std::getenv("KIV_SOURCE_DIR");
        const std::string path = std::string(root != nullptr ? root : ".") + "/tests/" + name;
        auto parsed = hostcontrol::ReadDrawingFile(path, &m_error);
        AcDbDatabase* db = parsed ? hostcontrol::BuildDatabase(*parsed, &m_error) : nullptr;
        if (db != nullptr) m_doc = hostcontrol::OpenDocument(db, name);
    }
    ~FixtureDocument() {
        if (m_doc != nullptr) hostcontrol::CloseDocument(m_doc);
    }
    FixtureDocument(const FixtureDocument&) = delete;
    FixtureDocument& operator=(const FixtureDocument&) = delete;

    bool Loaded() const { return m_doc != nullptr; }
    const std::string& Error() const { return m_error; }
    AcDbDatabase* Db() const { return m_doc->database(); }

    AcDbObjectId Id(const char* handle, AcDbDatabase* db = nullptr) const {
        AcDbObjectId id;
        (db != nullptr ? db : Db())->getAcDbObjectId(id, false, AcDbHandle(handle));
        return id;
    }

private:
    std::string m_error;
    AcApDocument* m_doc = nullptr;
};
