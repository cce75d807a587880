/*
 * Turns each host message into a call of one virtual handler, and keeps two arrays of groups that
 * the working handlers walk in the order of adding. Command groups follow the life of the module:
 * they are registered on kInitAppMsg and removed on kUnloadAppMsg. ADS groups follow the drawings,
 * being called on every drawing load, drawing unload and function call. A command group has to be
 * added before kInitAppMsg, because the commands are registered in that one pass. The groups
 * advance the two code counters themselves, through the pointer to this object that they get when
 * added.
 */
#include "qzarxentryapp.h"

#include "qzadscmdgroup.h"
#include "qzarxcmdgroup.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"

IMPLEMENT_DYNCREATE(QZArxEntryApp, CObject)

namespace {

// Looked up afresh on each call; the callers test for null before they use the result.
AcRxDynamicLinker* DynamicLinker() {
    return AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker"));
}

// Creates an object of pClass when it is of kind pBase; anything else is deleted again.
CObject* CreateOfKind(CRuntimeClass* pClass, CRuntimeClass* pBase) {
    // A null class record gives null, which the Add functions turn into -1.
    if (pClass == nullptr) return nullptr;
    CObject* obj = pClass->CreateObject();
    // The callers cast the result with static_cast, which checks nothing, so the kind has to be
    // settled here.
    if (obj == nullptr || obj->IsKindOf(pBase)) return obj;
    delete obj;
    return nullptr;
}

} // namespace

// Both counters start at 1. Command groups of 3 and 2 commands, loaded in that order, take codes 1
// to 3 and 4 to 5.
QZArxEntryApp::QZArxEntryApp()
    : m_msg(AcRx::kNullMsg), m_pkt(nullptr), m_appId(nullptr), m_nNextCmdCode(1), m_nNextFunCode(1) {}

// The groups are deleted on kUnloadAppMsg; only the arrays' storage is left to release.
QZArxEntryApp::~QZArxEntryApp() {
    m_cmdGroups.RemoveAll();
    m_adsGroups.RemoveAll();
}

AcRx::AppRetCode QZArxEntryApp::EntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    // Kept in members because most handlers take no arguments; the next message overwrites both.
    m_msg = msg;
    m_pkt = pkt;
    switch (msg) {
    case AcRx::kNullMsg:
        return OnNull();
    case AcRx::kInitAppMsg:
        // With this message the packet is the application's id. It is stored before OnInitApp
        // runs, which passes it to the linker.
        m_appId = pkt;
        return OnInitApp();
    case AcRx::kUnloadAppMsg:
        return OnUnloadApp();
    case AcRx::kLoadDwgMsg:
        return OnLoadDwg();
    case AcRx::kUnloadDwgMsg:
        return OnUnloadDwg();
    case AcRx::kInvkSubrMsg:
        return OnInvkSubr();
    case AcRx::kCfgMsg:
        return OnCfg();
    case AcRx::kEndMsg:
        return OnEnd();
    case AcRx::kQuitMsg:
        return OnQuit();
    case AcRx::kSaveMsg:
        return OnSave();
    case AcRx::kDependencyMsg:
        return OnDependency();
    case AcRx::kNoDependencyMsg:
        return OnNoDependency();
    case AcRx::kOleUnloadAppMsg:
        return OnOleUnloadApp();
    case AcRx::kPreQuitMsg:
        return OnPreQuit();
    case AcRx::kInitDialogMsg:
        return OnInitDialog(pkt);
    case AcRx::kEndDialogMsg:
        return OnEndDialog();
    }
    // A message of a later host: nobody here handles it.
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnInitApp() {
    AcRxDynamicLinker* linker = DynamicLinker();
    if (linker != nullptr) {
        // Unlocked, the host may unload the module while it runs.
        linker->unlockApplication(m_appId);
        linker->registerAppMDIAware(m_appId);
    }
    return InitCmdGroups();
}

AcRx::AppRetCode QZArxEntryApp::InitCmdGroups() {
    for (int i = 0; i < m_cmdGroups.GetSize(); ++i)
        m_cmdGroups[i]->OnLoad();
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnLoadDwg() {
    for (int i = 0; i < m_adsGroups.GetSize(); ++i)
        m_adsGroups[i]->DefineFunctions();
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnUnloadDwg() {
    for (int i = 0; i < m_adsGroups.GetSize(); ++i)
        m_adsGroups[i]->UndefineFunctions();
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnInvkSubr() {
    // No map from code to group is kept here, so the call is offered to every group.
    for (int i = 0; i < m_adsGroups.GetSize(); ++i)
        m_adsGroups[i]->InvokeFunction();
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnInitDialog(void*) {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnEndDialog() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnNull() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnCfg() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnOleUnloadApp() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnDependency() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnNoDependency() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnReserved() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnSave() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnEnd() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnPreQuit() {
    return AcRx::kRetOK;
}

AcRx::AppRetCode QZArxEntryApp::OnQuit() {
    return AcRx::kRetOK;
}

// The arrays are emptied so that no later message reaches a deleted group.
AcRx::AppRetCode QZArxEntryApp::OnUnloadApp() {
    for (int i = 0; i < m_cmdGroups.GetSize(); ++i) {
        // OnUnload comes before the delete: it is a call on the group and asks it for its name to
        // remove the commands from the host's stack.
        m_cmdGroups[i]->OnUnload();
        delete m_cmdGroups[i];
    }
    m_cmdGroups.RemoveAll();
    for (int i = 0; i < m_adsGroups.GetSize(); ++i)
        delete m_adsGroups[i];
    m_adsGroups.RemoveAll();
    return AcRx::kRetOK;
}

int QZArxEntryApp::AddCmdGroup(CRuntimeClass* pClass) {
    auto* group = static_cast<QZArxCmdGroup*>(CreateOfKind(pClass, RUNTIME_CLASS(QZArxCmdGroup)));
    if (group == nullptr) return -1;
    // Set before the group is stored, as QZArxCmdGroup::OnLoad registers nothing while m_pApp is
    // null.
    group->m_pApp = this;
    return m_cmdGroups.Add(group);
}

int QZArxEntryApp::AddAdsCmdGroup(CRuntimeClass* pClass) {
    auto* group = static_cast<QZAdsCmdGroup*>(CreateOfKind(pClass, RUNTIME_CLASS(QZAdsCmdGroup)));
    if (group == nullptr) return -1;
    group->m_pApp = this;
    return m_adsGroups.Add(group);
}

QZArxCmdGroup* QZArxEntryApp::FindCmdGroup(CRuntimeClass* pClass) {
    // IsKindOf also accepts derived classes, so a search for QZArxCmdGroup itself returns the
    // group at index 0.
    for (int i = 0; i < m_cmdGroups.GetSize(); ++i)
        if (m_cmdGroups[i]->IsKindOf(pClass)) return m_cmdGroups[i];
    return nullptr;
}

QZAdsCmdGroup* QZArxEntryApp::FindAdsCmdGroup(CRuntimeClass* pClass) {
    for (int i = 0; i < m_adsGroups.GetSize(); ++i)
        if (m_adsGroups[i]->IsKindOf(pClass)) return m_adsGroups[i];
    return nullptr;
}

// False when there is no linker as well as when the linker refuses.
bool QZArxEntryApp::LockApplication() {
    AcRxDynamicLinker* linker = DynamicLinker();
    return linker != nullptr && linker->lockApplication(m_appId);
}

bool QZArxEntryApp::UnlockApplication() {
    AcRxDynamicLinker* linker = DynamicLinker();
    return linker != nullptr && linker->unlockApplication(m_appId);
}
