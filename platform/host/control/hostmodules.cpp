/*
 * Keeps one heap record per running application in a process-wide list, and that record's address
 * doubles as the application id. Loading checks the file, opens it, fills the record and hands it
 * to Start, which puts it in the list once the application has accepted initialisation. Messages
 * go out through Deliver, which marks the receiving application in the shared host state for the
 * length of the call. Unloading runs the other way: farewell messages, closing the file, a sweep
 * by address range and handle for what the platform still holds, and last Forget, which frees the
 * record.
 */
#include "host/control/hostmodules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>

#include "ap/apdocmanager.h"
#include "ed/edcommandstack.h"
#include "ed/edhoststate.h"
#include "mfc/afxextension.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"
#include "win/wintypes.h"

namespace hostcontrol {

using DllMainFunc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using ApiVersionFunc = int (*)();

// The record's address is handed out as the application id, so a record must stay where it is for
// as long as the application runs; the list therefore holds pointers, not records.
struct LoadedModule {
    std::string name;
    // The path it was loaded from, as given, and the file's identity; none for an attached application.
    std::string path;
    // Tells a real device and inode pair from the zeros an attached application keeps, so that
    // CheckModuleFile compares files only with files.
    bool hasFile = false;
    dev_t device = 0;
    ino_t inode = 0;
    void* handle = nullptr;
    // Stays null when the file exports no DllMain; each call tests it first.
    DllMainFunc dllMain = nullptr;
    AcRxEntryPointFunc entry = nullptr;
    int apiVersion = ACRX_API_VERSION;
    // The addresses the module's file is mapped at, [low, high); empty for an attached application.
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

namespace {

// The vector is allocated once and never deleted, so it can still be used while other static
// objects are being destroyed at exit.
std::vector<LoadedModule*>& Modules() {
    static auto* modules = new std::vector<LoadedModule*>;
    return *modules;
}

// Looked up afresh at each call. The result can be null, so callers test it before use.
AcRxDynamicLinker* Linker() {
    return AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker"));
}

AcEdCommandStack* CommandStack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

// Compares pointer values only and never reads through module, so it can be asked about a record
// that has been deleted already.
bool Holds(const LoadedModule* module) {
    const auto& all = Modules();
    return module != nullptr && std::find(all.begin(), all.end(), module) != all.end();
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Formats the address alone; the object behind it may be unmapped by the time its description is
// written.
std::string Hex(const void* p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

// Finds the loaded object that contains probe and the span of all its loaded segments.
struct RangeSearch {
    std::uintptr_t probe = 0;
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

// Callback of dl_iterate_phdr, called once per loaded object; returning 0 goes on to the next
// object and 1 ends the walk. With a load address of 0x10000 and segments at 0x0 (size 0x800) and
// 0x2000 (size 0x500), the span becomes [0x10000, 0x12500).
int FindRange(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<RangeSearch*>(data);
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    bool contains = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t end = begin + ph.p_memsz;
        low = std::min(low, begin);
        high = std::max(high, end);
        // The probe has to lie in a segment itself, not in a gap between two, although the span
        // reported afterwards covers the gaps too.
        if (search->probe >= begin && search->probe < end) contains = true;
    }
    if (!contains) return 0;
    search->low = low;
    search->high = high;
    return 1;
}

// An attached application has low and high both 0, so the first test makes the answer false for
// every address.
bool InModule(const LoadedModule* module, const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return module->high > module->low && a >= module->low && a < module->high;
}

// The previous id is put back rather than cleared, because deliveries nest: when A's handler sends
// a message to B, the id goes from A to B and back to A, and the rest of A's handler still runs
// under its own id.
AcRx::AppRetCode Deliver(LoadedModule* module, AcRx::AppMsgCode msg, void* pkt) {
    AcEdHostState& state = acedHostState();
    void* const previous = state.deliveringAppId;
    state.deliveringAppId = module;
    const AcRx::AppRetCode ret = module->entry(msg, pkt);
    state.deliveringAppId = previous;
    return ret;
}

// The document is both the packet and the current delivery document in the host state, and is
// saved and restored in the same way as the id in Deliver.
void DeliverAboutDocument(LoadedModule* module, AcRx::AppMsgCode msg, AcApDocument* doc) {
    AcEdHostState& state = acedHostState();
    AcApDocument* const previous = state.deliveringDocument;
    state.deliveringDocument = doc;
    Deliver(module, msg, doc);
    state.deliveringDocument = previous;
}

// Returns a copied list, so the iterator is finished and freed before a message goes out and a
// handler can run.
std::vector<AcApDocument*> OpenDocuments() {
    std::vector<AcApDocument*> docs;
    AcApDocumentIterator* it = acDocManagerPtr()->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        docs.push_back(it->document());
    delete it;
    return docs;
}

// Matches by application id, not by address, so it works for attached applications as well.
void DropDefinedFunctions(const LoadedModule* module) {
    auto& fns = acedHostState().functions;
    fns.erase(std::remove_if(fns.begin(), fns.end(),
                             [&](const AcEdDefinedFunction& f) { return f.appId == module; }),
              fns.end());
}

// Reactors whose virtual table lies in the module: read while the module is still mapped, so that
// a reactor object living on the heap is recognised as the module's too.
std::set<AcApDocManagerReactor*> ReactorsOfModule(const LoadedModule* module) {
    std::set<AcApDocManagerReactor*> found;
    for (AcApDocManagerReactor* r : acDocManagerPtr()->reactors()) {
        // Reads the first word of the object, where the platform's C++ ABI keeps the virtual table
        // pointer. This touches the reactor's memory, so it has to happen before dlclose.
        const void* vtable = *reinterpret_cast<void* const*>(r);
        if (InModule(module, r) || InModule(module, vtable)) found.insert(r);
    }
    return found;
}

void CollectCommandLeftovers(const LoadedModule* module, std::vector<std::string>& leftovers) {
    AcEdCommandStack* stack = CommandStack();
    // Names are copied out first and the commands removed after the iterator is gone, since
    // removal changes the stack being walked.
    std::vector<std::pair<std::string, std::string>> dead;
    AcEdCommandIterator* it = stack->iterator();
    for (; !it->done(); it->next()) {
        const AcEdCommand* cmd = it->command();
        // Both addresses are only compared, never called or read, which matters because the module
        // is already unmapped here.
        if (!InModule(module, reinterpret_cast<const void*>(cmd->functionAddr())) &&
            !InModule(module, cmd->UIContext()))
            continue;
        dead.emplace_back(it->commandGroup(), cmd->globalName());
    }
    delete it;
    for (const auto& d : dead) {
        leftovers.push_back("command " + d.first + " " + d.second);
        stack->removeCmd(d.first.c_str(), d.second.c_str());
    }
}

void CollectReactorLeftovers(const LoadedModule* module, const std::set<AcApDocManagerReactor*>& flagged,
                             std::vector<std::string>& leftovers) {
    AcApDocManager* manager = acDocManagerPtr();
    // Works on a copy, as removeReactor changes the manager's own list.
    const std::vector<AcApDocManagerReactor*> reactors = manager->reactors();
    for (AcApDocManagerReactor* r : reactors) {
        // A reactor among the module's static objects is caught by its own address; one on the
        // heap is caught by the set gathered before dlclose. Neither test reads the reactor.
        if (!InModule(module, r) && flagged.count(r) == 0) continue;
        leftovers.push_back("document reactor " + Hex(r));
        manager->removeReactor(r);
    }
}

void CollectResourceLeftovers(const LoadedModule* module, std::vector<std::string>& leftovers) {
    // The handle serves purely as a value to compare with; dlclose has already run on it.
    const auto hModule = static_cast<HINSTANCE>(module->handle);
    if (AfxGetResourceHandle() == hModule) {
        leftovers.push_back("current resource handle");
        AfxSetResourceHandle(nullptr);
    }
    for (HINSTANCE kept : acDocManagerPtr()->resourceHandles())
        if (kept == hModule) leftovers.push_back("kept resource handle");
    // Collected before deleting, because a CDynLinkLibrary takes itself off the chain when it is
    // destroyed.
    std::vector<CDynLinkLibrary*> libraries;
    for (CDynLinkLibrary* lib : CDynLinkLibrary::Chain())
        if (lib->m_hModule == hModule) libraries.push_back(lib);
    for (CDynLinkLibrary* lib : libraries) {
        leftovers.push_back("MFC library record");
        delete lib;
    }
}

// The record's address is the key for the functions, the linker and the list, so it is deleted
// last.
void Forget(LoadedModule* module) {
    DropDefinedFunctions(module);
    if (AcRxDynamicLinker* linker = Linker()) linker->forgetApplication(module);
    auto& all = Modules();
    all.erase(std::remove(all.begin(), all.end(), module), all.end());
    delete module;
}

// Detaches and closes a module whose load did not complete.
void Abandon(LoadedModule* module) {
    // DllMain lives in the module's own code and so must run before dlclose. The list is not
    // touched, since a module that gets here was never added to it.
    if (module->dllMain != nullptr)
        module->dllMain(static_cast<HINSTANCE>(module->handle), DLL_PROCESS_DETACH, nullptr);
    dlclose(module->handle);
    if (AcRxDynamicLinker* linker = Linker()) linker->forgetApplication(module);
    DropDefinedFunctions(module);
    delete module;
}

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
}

// Registers the application, sends kInitAppMsg and, once it is accepted, kLoadDwgMsg for every open
// document. False when the application refused to initialise.
bool Start(LoadedModule* module) {
    if (AcRxDynamicLinker* linker = Linker()) linker->registerApplication(module, module->name.c_str());
    // The application is not in the list yet, so while it handles kInitAppMsg broadcasts pass it
    // over and UnloadModule answers "no such module". On refusal the caller still owns the record
    // and has to undo the registration.
    if (Deliver(module, AcRx::kInitAppMsg, module) == AcRx::kRetError) return false;
    Modules().push_back(module);
    for (AcApDocument* doc : OpenDocuments())
        DeliverAboutDocument(module, AcRx::kLoadDwgMsg, doc);
    return true;
}

// The file a module path names: one without a slash is taken from the working folder, where the
// user sees it (dlopen would search the library path for it instead).
std::string ModuleFile(const std::string& path) {
    // "tool.so" becomes "./tool.so", while "sub/tool.so" and "/opt/tool.so" stay as they are.
    return path.find('/') == std::string::npos ? "./" + path : path;
}

bool HasElfMagic(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char magic[4] = {};
    // A file shorter than four bytes gives a short read and counts as no module.
    const bool elf = ::read(fd, magic, sizeof magic) == 4 && magic[0] == 0x7F && magic[1] == 'E' &&
                     magic[2] == 'L' && magic[3] == 'F';
    ::close(fd);
    return elf;
}

// Refuses, before dlopen, a file that is no module or one that is loaded already (through another
// path or a link: dlopen would hand out the loaded copy, and the module would be started twice).
// A file that does not exist is left to dlopen, which names the reason.
bool CheckModuleFile(const std::string& path, const std::string& file, LoadedModule& module,
                     std::string* error) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return true;
    if (S_ISDIR(status.st_mode)) {
        SetError(error, path + ": is a directory");
        return false;
    }
    // stat follows symbolic links, and hard links share an inode, so device and inode together
    // recognise the same file under another name.
    for (const LoadedModule* loaded : Modules())
        if (loaded->hasFile && loaded->device == status.st_dev && loaded->inode == status.st_ino) {
            SetError(error, path + ": already loaded as " + loaded->path);
            return false;
        }
    if (!S_ISREG(status.st_mode) || !HasElfMagic(file)) {
        SetError(error, path + ": is not a module");
        return false;
    }
    // The identity is filled in only once every test has passed; LoadModule then copies it into
    // the lasting record.
    module.path = path;
    module.hasFile = true;
    module.device = status.st_dev;
    module.inode = status.st_ino;
    return true;
}

} // namespace

LoadedModule* LoadModule(const std::string& path, std::string* error) {
    LoadedModule identity;
    const std::string file = ModuleFile(path);
    if (!CheckModuleFile(path, file, identity, error)) return nullptr;
    // RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL
    // keeps the module's symbols from resolving references in libraries loaded after it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        SetError(error, reason != nullptr ? reason : "cannot open " + path);
        return nullptr;
    }
    auto* module = new LoadedModule(identity);
    module->name = BaseName(path);
    module->handle = handle;
    module->dllMain = reinterpret_cast<DllMainFunc>(dlsym(handle, "DllMain"));
    module->entry = reinterpret_cast<AcRxEntryPointFunc>(dlsym(handle, "acrxEntryPoint"));
    auto apiVersion = reinterpret_cast<ApiVersionFunc>(dlsym(handle, "acrxGetApiVersion"));
    if (module->entry == nullptr || apiVersion == nullptr) {
        SetError(error, path + ": not a module of this host (acrxEntryPoint or acrxGetApiVersion missing)");
        // DllMain has not been called yet, so the file is simply closed; Abandon would send a
        // detach without an attach.
        dlclose(handle);
        delete module;
        return nullptr;
    }
    RangeSearch search;
    // The entry point serves as the probe that picks this module out of all loaded objects.
    search.probe = reinterpret_cast<std::uintptr_t>(module->entry);
    dl_iterate_phdr(&FindRange, &search);
    module->low = search.low;
    module->high = search.high;

    if (module->dllMain != nullptr)
        module->dllMain(static_cast<HINSTANCE>(handle), DLL_PROCESS_ATTACH, nullptr);
    module->apiVersion = apiVersion();
    if (module->apiVersion != ACRX_API_VERSION) {
        // The message is built before Abandon, which deletes the record it reads from.
        SetError(error, path + ": built for API version " + std::to_string(module->apiVersion) +
                            ", the host is " + std::to_string(ACRX_API_VERSION));
        Abandon(module);
        return nullptr;
    }
    if (!Start(module)) {
        SetError(error, path + ": the module refused to initialise");
        Abandon(module);
        return nullptr;
    }
    return module;
}

// Without a file there is no handle to close, so a refusal is undone here instead of through
// Abandon.
LoadedModule* AttachApplication(const std::string& name, AcRxEntryPointFunc entry) {
    if (entry == nullptr) return nullptr;
    auto* module = new LoadedModule;
    module->name = name;
    module->entry = entry;
    if (Start(module)) return module;
    if (AcRxDynamicLinker* linker = Linker()) linker->forgetApplication(module);
    DropDefinedFunctions(module);
    delete module;
    return nullptr;
}

UnloadResult UnloadModule(LoadedModule* module) {
    UnloadResult result;
    // Has to come first: the tests below read the record, and a stale pointer must be turned away
    // before that.
    if (!Holds(module)) {
        result.error = "no such module";
        return result;
    }
    AcRxDynamicLinker* linker = Linker();
    if (linker != nullptr && linker->isApplicationLocked(module)) {
        result.error = module->name + " is locked";
        return result;
    }
    std::vector<AcApDocument*> docs = OpenDocuments();
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        DeliverAboutDocument(module, AcRx::kUnloadDwgMsg, *it);
    Deliver(module, AcRx::kUnloadAppMsg, module);

    // The order inside is fixed: DllMain and the reactor scan need the module mapped, while the
    // sweeps come after dlclose so that whatever the static destructors took back is not reported
    // as left over.
    if (module->handle != nullptr) {
        if (module->dllMain != nullptr)
            module->dllMain(static_cast<HINSTANCE>(module->handle), DLL_PROCESS_DETACH, nullptr);
        const std::set<AcApDocManagerReactor*> flagged = ReactorsOfModule(module);
        // The module's static objects are destroyed here; a reactor among them takes itself out.
        dlclose(module->handle);
        CollectCommandLeftovers(module, result.leftovers);
        CollectReactorLeftovers(module, flagged, result.leftovers);
        CollectResourceLeftovers(module, result.leftovers);
    }
    Forget(module);
    result.unloaded = true;
    return result;
}

std::vector<std::string> UnloadAllModules() {
    std::vector<std::string> leftovers;
    // Iterates over a copy because each successful unload erases from the list. A locked module
    // stays loaded, and its error text is dropped.
    const std::vector<LoadedModule*> modules = Modules();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        UnloadResult r = UnloadModule(*it);
        leftovers.insert(leftovers.end(), r.leftovers.begin(), r.leftovers.end());
    }
    return leftovers;
}

std::vector<LoadedModule*> LoadedModules() {
    return Modules();
}

void* ModuleAppId(const LoadedModule* module) {
    return const_cast<LoadedModule*>(module);
}

// Like the name and version queries below, accepts null but does not consult the list, so any
// other pointer must be to a live record.
void* ModuleHandle(const LoadedModule* module) {
    return module != nullptr ? module->handle : nullptr;
}

std::string ModuleName(const LoadedModule* module) {
    return module != nullptr ? module->name : std::string();
}

int ModuleApiVersion(const LoadedModule* module) {
    return module != nullptr ? module->apiVersion : 0;
}

AcRx::AppRetCode SendAppMessage(LoadedModule* module, AcRx::AppMsgCode msg, void* pkt) {
    if (!Holds(module)) return AcRx::kRetError;
    return Deliver(module, msg, pkt);
}

void BroadcastAppMessage(AcRx::AppMsgCode msg, void* pkt) {
    // A handler may load or unload applications, so the loop walks a copy and checks each record
    // again. With A, B and C loaded, if A's handler unloads B, then B is skipped and C still gets
    // the message; one loaded meanwhile does not.
    const std::vector<LoadedModule*> modules = Modules();
    for (LoadedModule* module : modules)
        if (Holds(module)) Deliver(module, msg, pkt);
}

void BroadcastDocumentMessage(AcRx::AppMsgCode msg, AcApDocument* doc) {
    const std::vector<LoadedModule*> modules = Modules();
    for (LoadedModule* module : modules)
        if (Holds(module)) DeliverAboutDocument(module, msg, doc);
}

} // namespace hostcontrol
