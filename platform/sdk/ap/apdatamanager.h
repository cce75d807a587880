// AcApDataManager<T>: one record of type T per open document.
//
// The manager is a document-manager reactor: it registers itself with acDocManagerPtr() when it
// is built and takes itself out when it is destroyed, and it forgets a document's record when the
// document is about to be destroyed. docData(doc) creates the record on first use (T must be
// default-constructible); a null document has a record of its own like any other key.
#pragma once

#include <map>

#include "ap/apdocmanager.h"

template <class T> class AcApDataManager : public AcApDocManagerReactor {
public:
    AcApDataManager() { acDocManagerPtr()->addReactor(this); }
    ~AcApDataManager() override { acDocManagerPtr()->removeReactor(this); }
    AcApDataManager(const AcApDataManager&) = delete;
    AcApDataManager& operator=(const AcApDataManager&) = delete;

    void documentToBeDestroyed(AcApDocument* doc) override { m_dataMap.erase(doc); }

    T& docData(AcApDocument* doc) { return m_dataMap[doc]; }
    T& docData() { return docData(acDocManagerPtr()->curDocument()); }
    int dataCount() const { return static_cast<int>(m_dataMap.size()); }
    bool hasData(AcApDocument* doc) const { return m_dataMap.find(doc) != m_dataMap.end(); }

private:
    std::map<AcApDocument*, T> m_dataMap;
};
