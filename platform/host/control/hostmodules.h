// Host control: loading and unloading modules (applications of the host), and delivering the
// host's messages to them. Not a host SDK name.
//
// LoadModule loads a module file as the host does: dlopen (the module's static objects are built),
// DllMain(handle, DLL_PROCESS_ATTACH, null) through dlsym, acrxGetApiVersion (a module built for
// another version than ACRX_API_VERSION is detached and closed again), registration with the
// dynamic linker (locked, not MDI-aware), acrxEntryPoint(kInitAppMsg, appId), and then
// kLoadDwgMsg for every open document (in the order they were opened). The module's instance
// handle (HINSTANCE) is its dlopen handle; its application id is its LoadedModule record.
// A module that answers kInitAppMsg with kRetError is detached and closed again. A path without a
// slash names a file in the working folder. Refused before dlopen, with the reason: a directory
// ("PATH: is a directory"), a file that is not a shared object ("PATH: is not a module") and a file
// that is loaded already, under this path or another one or through a link ("PATH: already loaded
// as FIRST"); a file that does not open is refused with dlopen's reason.
//
// UnloadModule refuses an application that is locked (AcRxDynamicLinker::lockApplication).
// Otherwise it sends kUnloadDwgMsg for every open document (latest first), then kUnloadAppMsg
// (the answer is not looked at), calls DllMain(handle, DLL_PROCESS_DETACH, null) and dlclose (the
// static objects are destroyed), and then looks for anything of the module the platform still
// holds: a command function or UI context, a document-manager reactor, the current resource
// handle, a CDynLinkLibrary. Each one found is reported in the result and dropped, so that the
// host never calls into unmapped code; functions the application defined (acedDefun) are dropped
// without a report.
//
// AttachApplication adds an application that lives in the calling program (no file): entry is
// called as a module's acrxEntryPoint would be, with the same messages; unloading it has no DllMain
// and no dlclose, and looks for nothing it left behind.
#pragma once

#include <string>
#include <vector>

#include "platform_api.h"
#include "rx/rxdefs.h"

class AcApDocument;

namespace hostcontrol {

struct LoadedModule;

// The loaded module, or null with the reason in *error (when error is given).
PLATFORM_API LoadedModule* LoadModule(const std::string& path, std::string* error = nullptr);
PLATFORM_API LoadedModule* AttachApplication(const std::string& name, AcRxEntryPointFunc entry);

struct PLATFORM_API UnloadResult {
    bool unloaded = false;
    // Why it was not unloaded.
    std::string error;
    // What of the module the platform still held after it was closed, one description each.
    std::vector<std::string> leftovers;
};
// After a successful unload the module record is gone.
PLATFORM_API UnloadResult UnloadModule(LoadedModule* module);
// Unloads every module that is not locked, the one loaded last first. Returns the leftovers of all
// of them.
PLATFORM_API std::vector<std::string> UnloadAllModules();

// The loaded modules in the order they were loaded.
PLATFORM_API std::vector<LoadedModule*> LoadedModules();
// The application id (the packet of kInitAppMsg).
PLATFORM_API void* ModuleAppId(const LoadedModule* module);
// The dlopen handle (also the module's instance handle); null for an attached application.
PLATFORM_API void* ModuleHandle(const LoadedModule* module);
// The file name without its folder, or the name given to AttachApplication.
PLATFORM_API std::string ModuleName(const LoadedModule* module);
// What acrxGetApiVersion answered (ACRX_API_VERSION for an attached application).
PLATFORM_API int ModuleApiVersion(const LoadedModule* module);

// Delivers one message to one application and returns its answer (kRetError for a null module).
// Any int code may be sent; the codes travel as AcRx::AppMsgCode.
PLATFORM_API AcRx::AppRetCode SendAppMessage(LoadedModule* module, AcRx::AppMsgCode msg, void* pkt);
// Delivers a message to every loaded application in the order they were loaded.
PLATFORM_API void BroadcastAppMessage(AcRx::AppMsgCode msg, void* pkt);
// Delivers kLoadDwgMsg or kUnloadDwgMsg about doc (the packet) to every loaded application; while
// it is delivered, acedDefun and acedUndef act on doc.
PLATFORM_API void BroadcastDocumentMessage(AcRx::AppMsgCode msg, AcApDocument* doc);

} // namespace hostcontrol
