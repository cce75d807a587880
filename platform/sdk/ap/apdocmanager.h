// AcApDocManager: the host's open documents, the current one, document locks, reactors and the
// resource-handle stack.
//
// acDocManagerPtr() is created on first use and never destroyed. Documents are opened and closed by
// the host control through the host-side calls of ap/apdochost.h; they tell the reactors.
//
// Choices where callers leave it open:
// - lockDocument refuses a null document (eInvalidInput), one the manager does not hold
//   (eNoDocument) and the modes kNone and kNotLocked (eInvalidInput). Otherwise the lock is pushed on
//   the document's lock stack and eOk is returned: with one calling context, locks nest and never
//   conflict. The command names and the prompt flag are accepted and not used.
// - unlockDocument pops the lock taken last; a document without a lock gives eNotApplicable.
// - setCurDocument makes the document current and the working database its database; a mode
//   other than kNone then also locks it as lockDocument does. activate is accepted and not used
//   (there are no windows to bring up).
// - Reactors are told in the order they were added. A reactor added twice is kept once; one that
//   is removed while the reactors are told is not told any more.
// - pushResourceHandle keeps the current resource handle (mfc/afxextension.h) and sets the new one;
//   popResourceHandle sets the kept one back; a pop without a push does nothing.
#pragma once

#include <vector>

#include "adesk.h"
#include "ap/apdocument.h"
#include "platform_api.h"
#include "win/wintypes.h"

class PLATFORM_API AcApDocManagerReactor {
public:
    virtual ~AcApDocManagerReactor();
    virtual void documentCreated(AcApDocument* doc);
    virtual void documentToBeDestroyed(AcApDocument* doc);
    virtual void documentBecameCurrent(AcApDocument* doc);
    virtual void documentLockModeChanged(AcApDocument* doc, AcAp::DocLockMode previousMode,
                                         AcAp::DocLockMode currentMode);
};

// Walks the open documents in the order they were opened. Opening or closing a document while an
// iterator is alive invalidates it.
class PLATFORM_API AcApDocumentIterator {
public:
    bool done() const;
    void step();
    AcApDocument* document() const;

private:
    friend class AcApDocManager;
    explicit AcApDocumentIterator(const std::vector<AcApDocument*>& docs) : m_docs(docs) {}
    std::vector<AcApDocument*> m_docs;
    size_t m_index = 0;
};

class PLATFORM_API AcApDocManager {
public:
    AcApDocManager(const AcApDocManager&) = delete;
    AcApDocManager& operator=(const AcApDocManager&) = delete;

    AcApDocument* curDocument() const { return m_current; }
    AcApDocument* mdiActiveDocument() const { return m_current; }
    // The document whose database is db, or null.
    AcApDocument* document(const AcDbDatabase* db) const;
    int documentCount() const { return static_cast<int>(m_documents.size()); }
    // The caller deletes the iterator.
    AcApDocumentIterator* newAcApDocumentIterator() const;

    Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const char* globalCmdName = nullptr, const char* localCmdName = nullptr,
                                   bool prompt = true);
    Acad::ErrorStatus unlockDocument(AcApDocument* doc);
    Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                     bool activate = false);

    void addReactor(AcApDocManagerReactor* reactor);
    void removeReactor(AcApDocManagerReactor* reactor);

    void pushResourceHandle(HINSTANCE hNewResourceHandle);
    void popResourceHandle();

    // Host side (opening and closing: ap/apdochost.h). Whether the manager holds the document.
    bool holds(const AcApDocument* doc) const;
    const std::vector<AcApDocManagerReactor*>& reactors() const { return m_reactors; }
    // The kept resource handles, the one pushed first at the front.
    const std::vector<HINSTANCE>& resourceHandles() const { return m_resourceHandles; }

private:
    friend PLATFORM_API AcApDocManager* acDocManagerPtr();
    friend AcApDocument* acapHostOpenDocument(AcDbDatabase* db, const char* fileName);
    friend Acad::ErrorStatus acapHostCloseDocument(AcApDocument* doc);
    AcApDocManager() = default;

    AcApDocument* openDocument(AcDbDatabase* db, const char* fileName);
    Acad::ErrorStatus closeDocument(AcApDocument* doc);

    template <typename F> void tellReactors(F&& tell);
    void makeCurrent(AcApDocument* doc);

    std::vector<AcApDocument*> m_documents;
    AcApDocument* m_current = nullptr;
    std::vector<AcApDocManagerReactor*> m_reactors;
    std::vector<HINSTANCE> m_resourceHandles;
    int m_nextUntitled = 1;
};

PLATFORM_API AcApDocManager* acDocManagerPtr();
