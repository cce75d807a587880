/*
 * Answers questions about the current document: its data record, the command running in it and
 * whether it is drawn in metres. Records are made on demand, keyed by document pointer.
 */
#include "kiv_core/kivdocdata.h"

#include <map>
#include <memory>

#include "ap/apdocmanager.h"
#include "ap/apdocument.h"
#include "db/dbdatabase.h"
#include "ed/edhoststate.h"

namespace {

// One record per document, kept for the process (documents are few).
std::map<AcApDocument*, std::unique_ptr<PelmPerDocData>>& Records() {
    // Allocated and never freed, so no static destructor takes the records away at process exit.
    static auto* records = new std::map<AcApDocument*, std::unique_ptr<PelmPerDocData>>;
    return *records;
}

} // namespace

const char* PelmPerDocData::GetCurCommand() {
    m_command = acDocManagerPtr()->curDocument() == m_document ? acedHostState().runningCommand : std::string();
    return m_command.c_str();
}

PelmPerDocData* GetCurDocData() {
    AcApDocument* document = acDocManagerPtr()->curDocument();
    if (document == nullptr) return nullptr;
    // The lookup inserts an empty slot for a new document, which is filled right after.
    std::unique_ptr<PelmPerDocData>& record = Records()[document];
    if (!record) record = std::make_unique<PelmPerDocData>(document);
    return record.get();
}

int DocGetCurMeterUnitDraw() {
    AcApDocument* document = acDocManagerPtr()->curDocument();
    if (document == nullptr || document->database() == nullptr) return 0;
    return document->database()->insunits() == AcDb::kUnitsMeters ? 1 : 0;
}
