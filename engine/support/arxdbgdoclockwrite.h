// ArxDbgDocLockWrite: a scoped write lock on the document that owns a drawing database.
//
// The result dialog is modeless, so its handlers run outside any command; every change they make to
// the drawing happens while such an object holds the write lock of the working drawing's document.
// The object remembers what it did itself (a lock it took, a switch of the current document) and
// undoes exactly that when it is destroyed: a document that was already write-locked for the caller
// is left to its holder. Every result is a host error status, 0 meaning success; 325
// (Acad::eAlreadyWriteLocked) from lock() says the caller already holds the write lock.
#pragma once

#include "adesk.h"

class AcApDocument;
class AcDbDatabase;

class ArxDbgDocLockWrite {
public:
    // Remembers the current document; locks nothing yet.
    ArxDbgDocLockWrite();
    // The document of db, looked up only when db is given and a document is current.
    explicit ArxDbgDocLockWrite(AcDbDatabase* db);
    virtual ~ArxDbgDocLockWrite();
    ArxDbgDocLockWrite(const ArxDbgDocLockWrite&) = delete;
    ArxDbgDocLockWrite& operator=(const ArxDbgDocLockWrite&) = delete;

    // Moves to the document of db first (releasing a lock this object took on the one before).
    virtual Acad::ErrorStatus lock(AcDbDatabase* db);
    virtual Acad::ErrorStatus lock();
    virtual Acad::ErrorStatus lockAndSetCurrent(AcDbDatabase* db);
    // Write-locks the document unless the caller holds its write lock, then makes it current.
    virtual Acad::ErrorStatus lockAndSetCurrent();
    // Releases the lock this object took; nothing when it took none.
    virtual Acad::ErrorStatus unlock();
    // unlock(), then makes the document current again that was current before the switch.
    virtual Acad::ErrorStatus unlockAndRestoreCurrent();

private:
    bool HoldsWriteLock() const;
    // Moves the object to the document of db; the status of releasing its own lock first.
    Acad::ErrorStatus MoveTo(AcDbDatabase* db);

    int m_didLock = 0;
    int m_didSwitch = 0;
    AcDbDatabase* m_database = nullptr;
    AcApDocument* m_document = nullptr;
    AcApDocument* m_previousDocument = nullptr;
};
