// The kernel's per-document data and drawing unit.
//
// GetCurDocData() gives the current document's PelmPerDocData (made on first use, kept until the
// process ends; one per document), null when there is no current document. Its running-command
// text is the global name of the command the host runs in that document right now (the command
// stack's), empty when none runs; GetCurCommand gives its characters (not a copy, valid until the
// next call).
//
// DocGetCurMeterUnitDraw() is non-zero when the current document's drawing unit is the metre
// (AcDbDatabase::insunits), 0 otherwise and with no current document.
#pragma once

#include <string>

#include "platform_api.h"

class AcApDocument;

class PLATFORM_API PelmPerDocData {
public:
    explicit PelmPerDocData(AcApDocument* document) : m_document(document) {}

    AcApDocument* GetDocument() const { return m_document; }
    const char* GetCurCommand();

private:
    AcApDocument* m_document;
    std::string m_command;
};

PLATFORM_API PelmPerDocData* GetCurDocData();
PLATFORM_API int DocGetCurMeterUnitDraw();
