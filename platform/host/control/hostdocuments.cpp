/*
 * Opens, closes and switches documents through the document manager and tells the loaded modules
 * about it. Opening makes the document current before the message goes out, so a module that
 * handles the message finds it as the current one. Closing sends its message first, while the
 * document and its functions still exist, then drops what the host keeps for it and closes it
 * last.
 */
#include "host/control/hostdocuments.h"

#include <algorithm>
#include <vector>

#include "ads/adsselprompt.h"
#include "ap/apdochost.h"
#include "ap/apdocmanager.h"
#include "ed/eddisplay.h"
#include "ed/edhoststate.h"
#include "host/control/hostmodules.h"

namespace hostcontrol {

AcApDocument* OpenDocument(AcDbDatabase* db, const std::string& name) {
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* doc = acapHostOpenDocument(db, name.c_str());
    manager->setCurDocument(doc);
    BroadcastDocumentMessage(AcRx::kLoadDwgMsg, doc);
    return doc;
}

bool CloseDocument(AcApDocument* doc) {
    AcApDocManager* manager = acDocManagerPtr();
    if (!manager->holds(doc)) return false;
    BroadcastDocumentMessage(AcRx::kUnloadDwgMsg, doc);
    auto& fns = acedHostState().functions;
    fns.erase(std::remove_if(fns.begin(), fns.end(),
                             [&](const AcEdDefinedFunction& f) { return f.document == doc; }),
              fns.end());
    acedHostForgetPickFirst(doc);
    acedHostForgetView(doc);
    return acapHostCloseDocument(doc) == Acad::eOk;
}

void CloseAllDocuments() {
    AcApDocManager* manager = acDocManagerPtr();
    // The documents are gathered first, because closing them changes the set that the iterator
    // walks.
    std::vector<AcApDocument*> docs;
    AcApDocumentIterator* it = manager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        docs.push_back(it->document());
    delete it;
    for (auto d = docs.rbegin(); d != docs.rend(); ++d)
        CloseDocument(*d);
}

bool SetCurrentDocument(AcApDocument* doc) {
    return acDocManagerPtr()->setCurDocument(doc) == Acad::eOk;
}

} // namespace hostcontrol
