// AcApDocument: one open drawing of the host, with its database and its document locks.
//
// Lock modes are bit flags; every mode that lets its holder write carries the kWrite bit, so
// "the lock held contains kWrite" is true for each of them:
//   kNone               0x00  no lock (as an argument: change no lock)
//   kNotLocked          0x01  what myLockMode() reports when no lock is held
//   kRead               0x02  shared read
//   kWrite              0x04  write
//   kAutoWrite          0x0C  write taken for the running command (0x08 | kWrite)
//   kProtectedAutoWrite 0x1C  kAutoWrite that a nested lock may not lower (0x10 | kAutoWrite)
//   kXWrite             0x24  exclusive write (0x20 | kWrite)
//
// The host runs everything on one thread, so there is one calling context: the locks of a document
// form a stack (a lock taken inside a command sits on top of the command's lock), and myLockMode()
// is the union of the modes on that stack, or kNotLocked when it is empty. Documents are created
// and destroyed only by the document manager (ap/apdocmanager.h); a document owns its database.
#pragma once

#include <string>
#include <vector>

#include "platform_api.h"

class AcDbDatabase;
class AcTransactionManager;

namespace AcAp {
enum DocLockMode : int {
    kNone = 0x00,
    kNotLocked = 0x01,
    kRead = 0x02,
    kWrite = 0x04,
    kAutoWrite = 0x0C,
    kProtectedAutoWrite = 0x1C,
    kXWrite = 0x24,
};
} // namespace AcAp

class PLATFORM_API AcApDocument {
public:
    AcApDocument(const AcApDocument&) = delete;
    AcApDocument& operator=(const AcApDocument&) = delete;

    AcDbDatabase* database() const { return m_database; }
    // The host's transaction manager (ed/eddisplay.h), one for every document.
    AcTransactionManager* transactionManager() const;
    // The name the host opened the document under (a drawing file, or "Drawing<n>").
    const char* fileName() const { return m_fileName.c_str(); }
    AcAp::DocLockMode myLockMode() const;
    AcAp::DocLockMode lockMode() const { return myLockMode(); }
    // Number of locks held (the depth of the lock stack).
    int lockCount() const { return static_cast<int>(m_locks.size()); }

private:
    friend class AcApDocManager;
    AcApDocument(AcDbDatabase* db, const char* fileName);
    ~AcApDocument();

    AcDbDatabase* m_database;
    std::string m_fileName;
    std::vector<AcAp::DocLockMode> m_locks;
};
