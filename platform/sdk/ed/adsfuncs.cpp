/*
 * Records which functions an application has defined, per document, in one host state shared by
 * the whole process. Defining and undefining both use acedHostFunctionDocument, so they act on the
 * same document when called in the same context.
 */
#include "ed/adsfuncs.h"

#include "ap/apdocmanager.h"
#include "ed/edhoststate.h"

AcEdHostState& acedHostState() {
    // The state is allocated once and never deleted, so it stays usable while other static objects
    // are destroyed at exit.
    static AcEdHostState* state = new AcEdHostState;
    return *state;
}

AcApDocument* acedHostFunctionDocument() {
    AcEdHostState& state = acedHostState();
    // The document a call is being delivered to takes precedence over the current one.
    return state.deliveringDocument != nullptr ? state.deliveringDocument : acDocManagerPtr()->curDocument();
}

int acedGetFunCode() {
    return acedHostState().funCode;
}

int acedDefun(const char* name, short funcNumber) {
    if (name == nullptr || *name == '\0') return RTERROR;
    AcEdHostState& state = acedHostState();
    AcApDocument* doc = acedHostFunctionDocument();
    for (AcEdDefinedFunction& f : state.functions) {
        // A name defined again in the same document updates its entry, code and application id,
        // instead of adding a second. The same name in another document is a separate entry.
        if (f.name != name || f.document != doc) continue;
        f.code = funcNumber;
        f.appId = state.deliveringAppId;
        return RTNORM;
    }
    AcEdDefinedFunction f;
    f.name = name;
    f.code = funcNumber;
    f.document = doc;
    f.appId = state.deliveringAppId;
    state.functions.push_back(f);
    return RTNORM;
}

int acedUndef(const char* name, short funcNumber) {
    if (name == nullptr) return RTERROR;
    AcApDocument* doc = acedHostFunctionDocument();
    auto& fns = acedHostState().functions;
    for (auto it = fns.begin(); it != fns.end(); ++it) {
        // Name, code and document must all match, so an old code cannot remove a function since
        // redefined with a new one.
        if (it->name != name || it->code != funcNumber || it->document != doc) continue;
        fns.erase(it);
        return RTNORM;
    }
    return RTERROR;
}

int acedRetVoid() {
    acedHostState().returnedVoid = true;
    return RTNORM;
}
