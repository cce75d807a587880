// QZArxEntryApp: the module's application object.
//
// It receives every message the host sends the module (EntryPoint), owns the command groups and
// the ADS function groups, and hands out their codes from two counters that start at 1 and only
// grow. On kInitAppMsg it unlocks the module, registers it as MDI-aware and registers the commands
// of every group; on kUnloadAppMsg it removes and deletes every group. Every handler answers
// kRetOK.
#pragma once

#include "mfc/afx.h"
#include "rx/rxdefs.h"

class QZArxCmdGroup;
class QZAdsCmdGroup;

class QZArxEntryApp : public CObject {
    DECLARE_DYNCREATE(QZArxEntryApp)

public:
    QZArxEntryApp();
    ~QZArxEntryApp() override;

    virtual AcRx::AppRetCode EntryPoint(AcRx::AppMsgCode msg, void* pkt);
    virtual AcRx::AppRetCode OnInitApp();
    virtual AcRx::AppRetCode InitCmdGroups();
    virtual AcRx::AppRetCode OnLoadDwg();
    virtual AcRx::AppRetCode OnUnloadDwg();
    virtual AcRx::AppRetCode OnInvkSubr();
    virtual AcRx::AppRetCode OnInitDialog(void* pkt);
    virtual AcRx::AppRetCode OnEndDialog();
    virtual AcRx::AppRetCode OnNull();
    virtual AcRx::AppRetCode OnCfg();
    virtual AcRx::AppRetCode OnOleUnloadApp();
    virtual AcRx::AppRetCode OnDependency();
    virtual AcRx::AppRetCode OnNoDependency();
    virtual AcRx::AppRetCode OnReserved();
    virtual AcRx::AppRetCode OnSave();
    virtual AcRx::AppRetCode OnEnd();
    virtual AcRx::AppRetCode OnPreQuit();
    virtual AcRx::AppRetCode OnQuit();
    virtual AcRx::AppRetCode OnUnloadApp();

    // Creates a group through its class record and takes it over; its index, or -1 when the record
    // creates no object or one that is not a group of that kind.
    int AddCmdGroup(CRuntimeClass* pClass);
    int AddAdsCmdGroup(CRuntimeClass* pClass);
    // The first group in the order of adding that is of the class (or derived from it), or null.
    QZArxCmdGroup* FindCmdGroup(CRuntimeClass* pClass);
    QZAdsCmdGroup* FindAdsCmdGroup(CRuntimeClass* pClass);
    bool LockApplication();
    bool UnlockApplication();
    void* GetAppId() const { return m_appId; }

    int GetCmdGroupCount() const { return m_cmdGroups.GetSize(); }
    int GetAdsGroupCount() const { return m_adsGroups.GetSize(); }

private:
    friend class QZArxCmdGroup;
    friend class QZAdsCmdGroup;

    AcRx::AppMsgCode m_msg;
    void* m_pkt;
    void* m_appId;
    CTypedPtrArray<CPtrArray, QZArxCmdGroup*> m_cmdGroups;
    CTypedPtrArray<CPtrArray, QZAdsCmdGroup*> m_adsGroups;
    int m_nNextCmdCode;
    int m_nNextFunCode;
};

// The module's one application object.
QZArxEntryApp* GetArxApp();
