/*
 * Keeps the list of open documents, the current one and their lock stacks, and tells registered
 * reactors about openings, closings, switches and lock changes. Opening lists a document before
 * the reactors hear of it; closing tells them first, then unlists it, moves the current document
 * on if needed and deletes it. Locking, switching and closing check the pointer against the list
 * with holds, so a document no longer listed is refused without being read. makeCurrent keeps the
 * working database in step with the current document.
 */
#include "ap/apdocmanager.h"

#include <algorithm>
#include <string>

#include "ap/apdochost.h"
#include "db/acdb.h"
#include "mfc/afxextension.h"

AcApDocManagerReactor::~AcApDocManagerReactor() = default;
void AcApDocManagerReactor::documentCreated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}
void AcApDocManagerReactor::documentBecameCurrent(AcApDocument*) {}
void AcApDocManagerReactor::documentLockModeChanged(AcApDocument*, AcAp::DocLockMode, AcAp::DocLockMode) {}

bool AcApDocumentIterator::done() const {
    return m_index >= m_docs.size();
}

void AcApDocumentIterator::step() {
    if (!done()) ++m_index;
}

AcApDocument* AcApDocumentIterator::document() const {
    return done() ? nullptr : m_docs[m_index];
}

AcApDocManager* acDocManagerPtr() {
    static AcApDocManager* manager = new AcApDocManager;
    return manager;
}

// A reactor may remove itself (or another) while it is told; the copy keeps the walk valid and the
// membership check skips the removed ones.
template <typename F> void AcApDocManager::tellReactors(F&& tell) {
    // Reactors added during the walk are not in the copy and miss this event.
    const std::vector<AcApDocManagerReactor*> snapshot = m_reactors;
    for (AcApDocManagerReactor* r : snapshot)
        if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end()) tell(r);
}

bool AcApDocManager::holds(const AcApDocument* doc) const {
    return doc != nullptr && std::find(m_documents.begin(), m_documents.end(), doc) != m_documents.end();
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
    if (db == nullptr) return nullptr;
    for (AcApDocument* doc : m_documents)
        if (doc->database() == db) return doc;
    return nullptr;
}

AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() const {
    return new AcApDocumentIterator(m_documents);
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode, const char*,
                                               const char*, bool) {
    if (doc == nullptr) return Acad::eInvalidInput;
    if (!holds(doc)) return Acad::eNoDocument;
    if (mode == AcAp::kNone || mode == AcAp::kNotLocked) return Acad::eInvalidInput;
    // Locks form a stack. The mode is read on both sides of the push because reactors get the old
    // and the new one; they are told even when the two are equal.
    const AcAp::DocLockMode before = doc->myLockMode();
    doc->m_locks.push_back(mode);
    const AcAp::DocLockMode after = doc->myLockMode();
    tellReactors([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(doc, before, after); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
    if (doc == nullptr) return Acad::eInvalidInput;
    if (!holds(doc)) return Acad::eNoDocument;
    if (doc->m_locks.empty()) return Acad::eNotApplicable;
    const AcAp::DocLockMode before = doc->myLockMode();
    // Takes off the newest lock, whatever its mode, so unlocks undo locks in reverse order.
    doc->m_locks.pop_back();
    const AcAp::DocLockMode after = doc->myLockMode();
    tellReactors([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(doc, before, after); });
    return Acad::eOk;
}

void AcApDocManager::makeCurrent(AcApDocument* doc) {
    m_current = doc;
    // Set before the reactors run, so they already find the new document's database as the working
    // one. A null document clears both and is not announced.
    acdbHostApplicationServices()->setWorkingDatabase(doc != nullptr ? doc->database() : nullptr);
    if (doc != nullptr) tellReactors([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode, bool) {
    if (doc == nullptr) return Acad::eInvalidInput;
    if (!holds(doc)) return Acad::eNoDocument;
    // Choosing the current document again announces no switch. kNone has to end the call before
    // lockDocument, which refuses that mode.
    if (doc != m_current) makeCurrent(doc);
    if (mode == AcAp::kNone) return Acad::eOk;
    return lockDocument(doc, mode);
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
    if (reactor == nullptr) return;
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return;
    m_reactors.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) {
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void AcApDocManager::pushResourceHandle(HINSTANCE hNewResourceHandle) {
    // The outgoing handle is stacked, so nested pushes unwind in reverse; each push needs its pop,
    // and a surplus pop does nothing.
    m_resourceHandles.push_back(AfxGetResourceHandle());
    AfxSetResourceHandle(hNewResourceHandle);
}

void AcApDocManager::popResourceHandle() {
    if (m_resourceHandles.empty()) return;
    AfxSetResourceHandle(m_resourceHandles.back());
    m_resourceHandles.pop_back();
}

AcApDocument* AcApDocManager::openDocument(AcDbDatabase* db, const char* fileName) {
    if (db == nullptr) db = new AcDbDatabase;
    std::string name = fileName != nullptr && *fileName != '\0' ? fileName : "";
    // The counter moves only for a missing name: two untitled documents get consecutive numbers
    // however many named ones open between them.
    if (name.empty()) name = "Drawing" + std::to_string(m_nextUntitled++);
    auto* doc = new AcApDocument(db, name.c_str());
    m_documents.push_back(doc);
    tellReactors([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
    return doc;
}

Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* doc) {
    if (doc == nullptr) return Acad::eInvalidInput;
    if (!holds(doc)) return Acad::eNoDocument;
    tellReactors([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
    m_documents.erase(std::find(m_documents.begin(), m_documents.end(), doc));
    // Runs after the erase, so back() is not the closing document, and before the delete, so the
    // working database has moved on by then. With A, B, C opened in that order and B current,
    // closing B makes C current.
    if (doc == m_current) makeCurrent(m_documents.empty() ? nullptr : m_documents.back());
    delete doc;
    return Acad::eOk;
}

AcApDocument* acapHostOpenDocument(AcDbDatabase* db, const char* fileName) {
    return acDocManagerPtr()->openDocument(db, fileName);
}

Acad::ErrorStatus acapHostCloseDocument(AcApDocument* doc) {
    return acDocManagerPtr()->closeDocument(doc);
}
