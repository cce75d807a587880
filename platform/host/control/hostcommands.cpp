/*
 * Runs commands and LISP functions by name, by way of the host state that holds the running code
 * and name. A command is looked up on the command stack and its function is called directly, with
 * the current document locked around a modal one. A LISP function is looked up in the host state
 * and reached by a message to the module that defined it. Both paths set the code and name through
 * RunningScope, so one call may run inside another.
 */
#include "host/control/hostcommands.h"

#include <sstream>
#include <vector>

#include "ads/adsselprompt.h"
#include "ap/apdocmanager.h"
#include "ed/edcommandstack.h"
#include "ed/edhoststate.h"
#include "host/control/hostmodules.h"
#include "host/control/transcript.h"
#include "rx/rxdictionary.h"

namespace hostcontrol {

namespace {

AcEdCommandStack* CommandStack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

// The running code and name for the length of one call; what ran before comes back afterwards.
class RunningScope {
public:
    // Each scope keeps its own copy of the previous values, so nested scopes unwind like a stack:
    // if code 7 runs inside code 3, the state goes 3, 7, 3. The destructor restores them also when
    // the call ends in an exception.
    RunningScope(int code, const std::string& name) {
        AcEdHostState& state = acedHostState();
        m_code = state.funCode;
        m_name = state.runningCommand;
        state.funCode = code;
        state.runningCommand = name;
    }
    ~RunningScope() {
        AcEdHostState& state = acedHostState();
        state.funCode = m_code;
        state.runningCommand = m_name;
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    int m_code;
    std::string m_name;
};

// The name must match exactly, including case, and the function must belong to the current
// document. The pointer leads into the host state's list, so it should not be kept across anything
// that may change that list.
const AcEdDefinedFunction* FindFunction(const std::string& name) {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    for (const AcEdDefinedFunction& f : acedHostState().functions)
        if (f.name == name && f.document == doc) return &f;
    return nullptr;
}

LoadedModule* ModuleOf(const void* appId) {
    for (LoadedModule* module : LoadedModules())
        if (ModuleAppId(module) == appId) return module;
    return nullptr;
}

} // namespace

bool RunCommand(const std::string& name) {
    AcEdCommandStack* stack = CommandStack();
    AcEdCommand* cmd = stack->lookupGlobalCmd(name.c_str());
    if (cmd == nullptr) cmd = stack->lookupLocalCmd(name.c_str());
    if (cmd == nullptr) {
        AppendToTranscript("\nUnknown command \"" + name + "\".");
        return false;
    }
    // Copied now: the command may remove itself (and its group) while it runs.
    const AcRxFunctionPtr function = cmd->functionAddr();
    const int code = cmd->functionCode();
    const std::string globalName = cmd->globalName();
    const std::string localName = cmd->localName();
    const bool modal = !cmd->isTransparent();
    // Only a command that uses the pick-first set finds it.
    if ((cmd->commandFlags() & ACRX_CMD_USEPICKSET) == 0) acedHostSetPickFirst({});

    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* doc = modal ? manager->curDocument() : nullptr;
    // Stays false when there is no document or the lock is not granted. The command runs in those
    // cases too, but the unlock below is skipped, so that each unlock answers a lock taken here.
    const bool locked = doc != nullptr && manager->lockDocument(doc, AcAp::kWrite, globalName.c_str(),
                                                                localName.c_str()) == Acad::eOk;
    {
        // The inner block ends this scope before the document is unlocked, so the previous code
        // and name are already back by then.
        RunningScope running(code, globalName);
        function();
    }
    // The command may have closed the document, so the manager is asked whether it still holds doc
    // before the pointer is used.
    if (locked && manager->holds(doc)) manager->unlockDocument(doc);
    return true;
}

std::string RunningCommand() {
    return acedHostState().runningCommand;
}

std::string CommandListing() {
    std::ostringstream out;
    std::string group;
    AcEdCommandIterator* it = CommandStack()->iterator();
    for (; !it->done(); it->next()) {
        const AcEdCommand* cmd = it->command();
        // The group's name is printed only when it changes, which relies on the iterator giving
        // the commands of a group one after another.
        if (group != it->commandGroup()) {
            group = it->commandGroup();
            out << group << "\n";
        }
        out << "  " << cmd->globalName() << " " << cmd->localName() << " flags=" << cmd->commandFlags()
            << " code=" << cmd->functionCode() << "\n";
    }
    delete it;
    return out.str();
}

bool InvokeFunction(const std::string& name, bool* returnedVoid) {
    if (returnedVoid != nullptr) *returnedVoid = false;
    const AcEdDefinedFunction* f = FindFunction(name);
    if (f == nullptr) return false;
    LoadedModule* module = ModuleOf(f->appId);
    if (module == nullptr) return false;
    AcEdHostState& state = acedHostState();
    // Cleared before the call, so that an answer left by an earlier function is not reported for
    // this one.
    state.returnedVoid = false;
    {
        // The code is copied before the message goes out, since the module may change the function
        // list while it answers. The running command's name is passed on unchanged: a function
        // called during a command has its own code but the command's name.
        const int code = f->code;
        RunningScope running(code, state.runningCommand);
        SendAppMessage(module, AcRx::kInvkSubrMsg, nullptr);
    }
    if (returnedVoid != nullptr) *returnedVoid = state.returnedVoid;
    return true;
}

int FunctionCode(const std::string& name) {
    const AcEdDefinedFunction* f = FindFunction(name);
    return f != nullptr ? f->code : -1;
}

} // namespace hostcontrol
