/*
 * Ties a database's lifetime to its document and reduces the stacked locks to one mode.
 */
#include "ap/apdocument.h"

#include "ed/eddisplay.h"

#include "db/acdb.h"

AcApDocument::AcApDocument(AcDbDatabase* db, const char* fileName)
    : m_database(db), m_fileName(fileName != nullptr ? fileName : "") {}

AcApDocument::~AcApDocument() {
    delete m_database;
}

AcAp::DocLockMode AcApDocument::myLockMode() const {
    if (m_locks.empty()) return AcAp::kNotLocked;
    int mode = 0;
    // kRead with kAutoWrite gives 0x02 | 0x0C = 0x0E, a union without a named enumerator.
    for (AcAp::DocLockMode m : m_locks)
        mode |= m;
    return static_cast<AcAp::DocLockMode>(mode);
}

AcTransactionManager* AcApDocument::transactionManager() const {
    return acdbTransactionManagerOfHost();
}
