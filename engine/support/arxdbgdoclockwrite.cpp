/*
 * Takes a write lock on a document, can make that document current, and later takes back those
 * steps. m_didLock and m_didSwitch are set only after the host call succeeded, and both the unlock
 * calls and the destructor act on these flags. The overloads with a database go through MoveTo
 * when it is a different one. Without a document the lock calls answer eOk and do nothing, so eOk
 * alone does not prove that a lock is held.
 */
#include "arxdbgdoclockwrite.h"

#include "ap/apdocmanager.h"

// m_document stays null, so lock() has no effect until lock(db) has given the object a document.
ArxDbgDocLockWrite::ArxDbgDocLockWrite() : m_previousDocument(acDocManagerPtr()->curDocument()) {}

ArxDbgDocLockWrite::ArxDbgDocLockWrite(AcDbDatabase* db) : m_database(db) {
    if (db == nullptr) return;
    AcApDocManager* manager = acDocManagerPtr();
    m_previousDocument = manager->curDocument();
    if (m_previousDocument != nullptr) m_document = manager->document(db);
}

ArxDbgDocLockWrite::~ArxDbgDocLockWrite() {
    AcApDocManager* manager = acDocManagerPtr();
    // Both statuses are dropped, since a destructor has no way to return them.
    if (m_didLock != 0 && m_document != nullptr) manager->unlockDocument(m_document);
    if (m_didSwitch != 0 && m_previousDocument != nullptr)
        manager->setCurDocument(m_previousDocument, AcAp::kNone, false);
}

// Reads m_document without a test, so callers must rule out null first.
bool ArxDbgDocLockWrite::HoldsWriteLock() const {
    return (m_document->myLockMode() & AcAp::kWrite) != 0;
}

Acad::ErrorStatus ArxDbgDocLockWrite::MoveTo(AcDbDatabase* db) {
    // The release has to come before m_document is overwritten, because unlock() works on that
    // pointer. If it fails, the object stays on its old document.
    const Acad::ErrorStatus es = unlock();
    if (es != Acad::eOk) return es;
    m_didLock = 0;
    m_database = db;
    m_document = acDocManagerPtr()->document(db);
    return Acad::eOk;
}

Acad::ErrorStatus ArxDbgDocLockWrite::lock() {
    if (m_document == nullptr) return Acad::eOk;
    // A lock this object took itself counts too: a second lock() reports eAlreadyWriteLocked and
    // leaves m_didLock at 1.
    if (HoldsWriteLock()) return Acad::eAlreadyWriteLocked;
    const Acad::ErrorStatus es =
        acDocManagerPtr()->lockDocument(m_document, AcAp::kWrite, nullptr, nullptr, true);
    if (es == Acad::eOk) m_didLock = 1;
    return es;
}

Acad::ErrorStatus ArxDbgDocLockWrite::lock(AcDbDatabase* db) {
    if (db == nullptr || db == m_database) return lock();
    const Acad::ErrorStatus es = MoveTo(db);
    return es != Acad::eOk ? es : lock();
}

Acad::ErrorStatus ArxDbgDocLockWrite::lockAndSetCurrent() {
    if (m_document == nullptr) return Acad::eOk;
    AcApDocManager* manager = acDocManagerPtr();
    // This path can return eAlreadyWriteLocked from lock(), while the path below accepts an
    // existing write lock and goes on to the switch.
    if (m_document == manager->curDocument()) return lock();
    if (!HoldsWriteLock()) {
        const Acad::ErrorStatus es = manager->lockDocument(m_document, AcAp::kWrite, nullptr, nullptr, true);
        if (es != Acad::eOk) return es;
        m_didLock = 1;
    }
    // An object built without a database never looked up the current document; it is taken now,
    // so that the switch can be undone.
    if (m_previousDocument == nullptr) m_previousDocument = manager->curDocument();
    const Acad::ErrorStatus es = manager->setCurDocument(m_document, AcAp::kNone, false);
    // After a failed switch the new lock is still held; m_didLock is set, so unlock() or the
    // destructor releases it.
    if (es != Acad::eOk) return es;
    m_didSwitch = 1;
    return Acad::eOk;
}

Acad::ErrorStatus ArxDbgDocLockWrite::lockAndSetCurrent(AcDbDatabase* db) {
    if (db == nullptr || db == m_database) return lockAndSetCurrent();
    const Acad::ErrorStatus es = MoveTo(db);
    return es != Acad::eOk ? es : lockAndSetCurrent();
}

Acad::ErrorStatus ArxDbgDocLockWrite::unlock() {
    if (m_document == nullptr || m_didLock == 0) return Acad::eOk;
    const Acad::ErrorStatus es = acDocManagerPtr()->unlockDocument(m_document);
    // On failure the flag stays set, so the destructor tries the release again.
    if (es == Acad::eOk) m_didLock = 0;
    return es;
}

Acad::ErrorStatus ArxDbgDocLockWrite::unlockAndRestoreCurrent() {
    if (m_document == nullptr) return Acad::eOk;
    Acad::ErrorStatus es = Acad::eOk;
    if (m_didLock != 0) {
        es = unlock();
        if (es != Acad::eOk) return es;
    }
    // Reached only when no own lock is left; a failed unlock has already returned without
    // switching back.
    if (m_didSwitch == 0) return es;
    es = acDocManagerPtr()->setCurDocument(m_previousDocument, AcAp::kNone, false);
    if (es == Acad::eOk) m_didSwitch = 0;
    return es;
}
