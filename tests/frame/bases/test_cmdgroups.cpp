// The command-group and ADS-group bases with the application object, driven through the host as
// an application of its own (no module file).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ap/apdocmanager.h"
#include "ed/adsfuncs.h"
#include "ed/edcommandstack.h"
#include "ed/edhoststate.h"
#include "host/control/hostcommands.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostmodules.h"
#include "qzarxentryapp.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"
#include "testgroups.h"

namespace {

// The host calls a plain function that carries no object, so the application under test is reached
// through this pointer. It has to be set before Attach and stay set until the module is unloaded.
QZArxEntryApp* gApp = nullptr;

AcRx::AppRetCode ForwardToApp(AcRx::AppMsgCode msg, void* pkt) {
    return gApp->EntryPoint(msg, pkt);
}

AcEdCommandStack* Stack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

// Gives the handler names in the order they ran, ready to compare with a list.
std::vector<std::string> Handlers() {
    std::vector<std::string> names;
    for (const HandlerCall& c : gCalls)
        names.push_back(c.handler);
    return names;
}

// Gives each test a fresh application, one open drawing and clean tables. Tests add their groups
// first and then call Attach, so that the groups are in place when the init and drawing messages
// arrive.
class CmdGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration writes group names and codes into the static tables, so leftovers from an
        // earlier test have to go.
        ResetTestTables();
        gCalls.clear();
        gGroupsDeleted = 0;
        m_app.reset(new QZArxEntryApp);
        gApp = m_app.get();
        m_doc = hostcontrol::OpenDocument();
    }
    void TearDown() override {
        // Unloading comes first, while gApp still points to a live application, since the host's
        // messages pass through ForwardToApp. The command groups are removed afterwards because a
        // test may have put commands there itself, as the one with the refused command does.
        if (m_module != nullptr) hostcontrol::UnloadModule(m_module);
        hostcontrol::CloseAllDocuments();
        for (const char* g : {"TESTA", "TESTB"})
            Stack()->removeGroup(g);
        gApp = nullptr;
    }
    // The host sends kInitAppMsg (and kLoadDwgMsg for the open document).
    void Attach() {
        m_module = hostcontrol::AttachApplication("test-app", &ForwardToApp);
        // A failed ASSERT only leaves this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE(m_module, nullptr);
    }
    void Detach() {
        ASSERT_TRUE(hostcontrol::UnloadModule(m_module).unloaded);
        // Cleared so that TearDown does not unload the module again.
        m_module = nullptr;
    }
    // Plays the host's part by hand: it finds the function shared by the commands of a group, puts
    // the code into the host state and calls the function. That makes it possible to pass a code
    // that does not belong to the named command.
    void CallDispatcher(const char* command, int code) {
        const AcRxFunctionPtr dispatcher = Stack()->lookupGlobalCmd(command)->functionAddr();
        acedHostState().funCode = code;
        dispatcher();
        acedHostState().funCode = -1;
    }

    std::unique_ptr<QZArxEntryApp> m_app;
    AcApDocument* m_doc = nullptr;
    hostcontrol::LoadedModule* m_module = nullptr;
};

} // namespace

// One counter runs on over the groups in the order they were added: the three entries of TESTA
// take 1 to 3, so TESTB starts at 4.
TEST_F(CmdGroupTest, CommandsAreNumberedFromOneInTableOrderAcrossGroups) {
    EXPECT_EQ(m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA)), 0);
    EXPECT_EQ(m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupB)), 1);
    ASSERT_NO_FATAL_FAILURE(Attach());

    struct Row {
        const char* group;
        const char* global;
        const char* local;
        int flags;
        int code;
    };
    const Row rows[] = {
        {"TESTA", "alpha", "alpha", 0, 1},     {"TESTA", "beta", "beta_local", 1, 2},
        {"TESTA", "gamma", "gamma", 2, 3},     {"TESTB", "delta", "delta_local", 0, 4},
        {"TESTB", "epsilon", "epsilon", 0, 5},
    };
    for (const Row& row : rows) {
        const AcEdCommand* cmd = Stack()->lookupCmd(row.group, row.global);
        ASSERT_NE(cmd, nullptr) << row.global;
        EXPECT_STREQ(cmd->localName(), row.local);
        EXPECT_EQ(cmd->commandFlags(), row.flags) << row.global;
        EXPECT_EQ(cmd->functionCode(), row.code) << row.global;
    }
    // The group name and the code are also written back into the table entries.
    EXPECT_STREQ(gTestTableA[2].m_pszGroupName, "TESTA");
    EXPECT_EQ(gTestTableA[2].m_nCode, 3);
    EXPECT_STREQ(gTestTableB[0].m_pszGroupName, "TESTB");
    EXPECT_EQ(gTestTableB[1].m_nCode, 5);
}

TEST_F(CmdGroupTest, ATypedCommandRunsItsEntrysHandler) {
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA));
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupB));
    ASSERT_NO_FATAL_FAILURE(Attach());
    // Typed names match without regard to case, and a command answers to its local name too.
    ASSERT_TRUE(hostcontrol::RunCommand("ALPHA"));
    ASSERT_TRUE(hostcontrol::RunCommand("beta_local"));
    ASSERT_TRUE(hostcontrol::RunCommand("epsilon"));
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"alpha", "beta", "epsilon"}));
    EXPECT_EQ(gCalls[0].code, 1);
    // alpha has flags 0 and runs with the document locked for writing; beta has flags 1 and runs
    // with no lock.
    EXPECT_NE(gCalls[0].lockMode & AcAp::kWrite, 0);
    EXPECT_EQ(gCalls[1].lockMode, AcAp::kNotLocked);
    EXPECT_EQ(gCalls[2].code, 5);
}

TEST_F(CmdGroupTest, ACodeOutsideTheGroupsOwnRunsNothing) {
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA));
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupB));
    ASSERT_NO_FATAL_FAILURE(Attach());
    // 4 and 5 are valid codes, but they belong to TESTB, so alpha's function must ignore them just
    // as it ignores codes that no group has.
    for (int code : {0, 4, 5, 99, -1})
        CallDispatcher("alpha", code);
    CallDispatcher("delta", 3);
    EXPECT_TRUE(gCalls.empty());
    // The code decides, not the name: alpha's function called with 3 runs gamma.
    CallDispatcher("alpha", 3);
    CallDispatcher("delta", 4);
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"gamma", "delta"}));
}

TEST_F(CmdGroupTest, ARefusedCommandStillConsumesItsCode) {
    // Occupies the name beforehand, so that registering the table's own beta is refused.
    ASSERT_EQ(Stack()->addCommand(
                  "TESTA", "beta", "beta", 0, [] {}, nullptr, 77),
              Acad::eOk);
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA));
    ASSERT_NO_FATAL_FAILURE(Attach());
    EXPECT_EQ(Stack()->lookupCmd("TESTA", "beta")->functionCode(), 77);
    EXPECT_EQ(gTestTableA[1].m_nCode, 2);
    // Had the refused entry not used up 2, gamma would get it and the codes would fall out of step
    // with the table positions.
    EXPECT_EQ(Stack()->lookupCmd("TESTA", "gamma")->functionCode(), 3);
}

TEST_F(CmdGroupTest, UnloadRemovesAndDeletesEveryGroup) {
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA));
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupB));
    m_app->AddAdsCmdGroup(RUNTIME_CLASS(TTestAdsGroup));
    ASSERT_NO_FATAL_FAILURE(Attach());
    ASSERT_NO_FATAL_FAILURE(Detach());
    EXPECT_FALSE(Stack()->hasGroup("TESTA"));
    EXPECT_FALSE(Stack()->hasGroup("TESTB"));
    // Two command groups and one ADS group.
    EXPECT_EQ(gGroupsDeleted, 3);
    EXPECT_EQ(m_app->GetCmdGroupCount(), 0);
    EXPECT_EQ(m_app->GetAdsGroupCount(), 0);
    // A later drawing message reaches no deleted group.
    EXPECT_EQ(m_app->EntryPoint(AcRx::kLoadDwgMsg, m_doc), AcRx::kRetOK);
    // The module is gone by now, so both messages go straight to the application.
    EXPECT_EQ(m_app->EntryPoint(AcRx::kInvkSubrMsg, nullptr), AcRx::kRetOK);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(CmdGroupTest, InitUnlocksTheApplicationAndMakesItMdiAware) {
    ASSERT_NO_FATAL_FAILURE(Attach());
    AcRxDynamicLinker* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker"));
    void* appId = hostcontrol::ModuleAppId(m_module);
    // The id arrives as the packet of the init message.
    EXPECT_EQ(m_app->GetAppId(), appId);
    EXPECT_FALSE(linker->isApplicationLocked(appId));
    EXPECT_TRUE(linker->isAppMDIAware(appId));
    EXPECT_TRUE(m_app->LockApplication());
    EXPECT_TRUE(linker->isApplicationLocked(appId));
    EXPECT_TRUE(m_app->UnlockApplication());
    EXPECT_FALSE(linker->isApplicationLocked(appId));
}

TEST_F(CmdGroupTest, OnlyGroupsOfTheRightKindAreAdded) {
    EXPECT_EQ(m_app->AddCmdGroup(RUNTIME_CLASS(TNotAGroup)), -1);
    // The base class itself is refused too, not only classes of another kind.
    EXPECT_EQ(m_app->AddCmdGroup(RUNTIME_CLASS(QZArxCmdGroup)), -1);
    EXPECT_EQ(m_app->AddCmdGroup(RUNTIME_CLASS(TTestAdsGroup)), -1);
    EXPECT_EQ(m_app->AddAdsCmdGroup(RUNTIME_CLASS(TTestCmdGroupA)), -1);
    EXPECT_EQ(m_app->AddCmdGroup(nullptr), -1);
    EXPECT_EQ(m_app->GetCmdGroupCount(), 0);
    EXPECT_EQ(m_app->GetAdsGroupCount(), 0);
    // The ones created and refused are deleted again.
    EXPECT_EQ(gGroupsDeleted, 2);

    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA));
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupB));
    m_app->AddAdsCmdGroup(RUNTIME_CLASS(TTestAdsGroup));
    QZArxCmdGroup* b = m_app->FindCmdGroup(RUNTIME_CLASS(TTestCmdGroupB));
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->GetGroupName(), "TESTB");
    // A search by the base class accepts a derived group and gives the first one added.
    EXPECT_STREQ(m_app->FindCmdGroup(RUNTIME_CLASS(QZArxCmdGroup))->GetGroupName(), "TESTA");
    EXPECT_NE(m_app->FindAdsCmdGroup(RUNTIME_CLASS(QZAdsCmdGroup)), nullptr);
    EXPECT_EQ(m_app->FindAdsCmdGroup(RUNTIME_CLASS(TNotAGroup)), nullptr);
    // Nothing was attached, so TearDown unloads nothing; this message lets the application delete
    // its groups.
    m_app->EntryPoint(AcRx::kUnloadAppMsg, nullptr);
}

TEST_F(CmdGroupTest, FunctionsAreDefinedPerDrawingWithCodesOfTheirOwnCounter) {
    m_app->AddCmdGroup(RUNTIME_CLASS(TTestCmdGroupA));
    m_app->AddAdsCmdGroup(RUNTIME_CLASS(TTestAdsGroup));
    ASSERT_NO_FATAL_FAILURE(Attach());
    // Commands and functions count separately, both from 1.
    EXPECT_EQ(Stack()->lookupGlobalCmd("alpha")->functionCode(), 1);
    EXPECT_EQ(hostcontrol::FunctionCode("fa"), 1);
    EXPECT_EQ(hostcontrol::FunctionCode("fb"), 2);

    bool returnedVoid = false;
    ASSERT_TRUE(hostcontrol::InvokeFunction("fa", &returnedVoid));
    EXPECT_TRUE(returnedVoid);
    ASSERT_TRUE(hostcontrol::InvokeFunction("fb", &returnedVoid));
    EXPECT_FALSE(returnedVoid);
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"fa", "fb"}));
    EXPECT_EQ(gCalls[0].code, 1);

    // A second drawing gets new codes; the first one's functions still reach their handlers.
    AcApDocument* second = hostcontrol::OpenDocument();
    // The counter runs on: the first drawing took 1 and 2, so the second starts at 3.
    EXPECT_EQ(hostcontrol::FunctionCode("fa"), 3);
    ASSERT_TRUE(hostcontrol::SetCurrentDocument(m_doc));
    gCalls.clear();
    // In the first drawing fb carries code 2, so older codes have to stay mapped to their handlers
    // after newer ones exist.
    ASSERT_TRUE(hostcontrol::InvokeFunction("fb", &returnedVoid));
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"fb"}));

    // Closing the second drawing undefines its functions, not the first one's.
    ASSERT_TRUE(hostcontrol::CloseDocument(second));
    EXPECT_EQ(hostcontrol::FunctionCode("fa"), 1);
    EXPECT_FALSE(hostcontrol::InvokeFunction("nosuch"));
}

namespace {

// Records which handler a message reached.
class TRecordingApp : public QZArxEntryApp {
public:
    std::vector<std::string> seen;
    void* dialogPacket = nullptr;

    // Notes the name and reports success. The overrides below call nothing else, so the base
    // class's own handling does not run.
    AcRx::AppRetCode Note(const char* name) {
        seen.push_back(name);
        return AcRx::kRetOK;
    }
    AcRx::AppRetCode OnInitApp() override { return Note("OnInitApp"); }
    AcRx::AppRetCode OnLoadDwg() override { return Note("OnLoadDwg"); }
    AcRx::AppRetCode OnUnloadDwg() override { return Note("OnUnloadDwg"); }
    AcRx::AppRetCode OnInvkSubr() override { return Note("OnInvkSubr"); }
    AcRx::AppRetCode OnInitDialog(void* pkt) override {
        dialogPacket = pkt;
        return Note("OnInitDialog");
    }
    AcRx::AppRetCode OnEndDialog() override { return Note("OnEndDialog"); }
    AcRx::AppRetCode OnNull() override { return Note("OnNull"); }
    AcRx::AppRetCode OnCfg() override { return Note("OnCfg"); }
    AcRx::AppRetCode OnOleUnloadApp() override { return Note("OnOleUnloadApp"); }
    AcRx::AppRetCode OnDependency() override { return Note("OnDependency"); }
    AcRx::AppRetCode OnNoDependency() override { return Note("OnNoDependency"); }
    // No code from 0 to 15 leads here, as the table of expected handlers shows.
    AcRx::AppRetCode OnReserved() override { return Note("OnReserved"); }
    AcRx::AppRetCode OnSave() override { return Note("OnSave"); }
    AcRx::AppRetCode OnEnd() override { return Note("OnEnd"); }
    AcRx::AppRetCode OnPreQuit() override { return Note("OnPreQuit"); }
    AcRx::AppRetCode OnQuit() override { return Note("OnQuit"); }
    AcRx::AppRetCode OnUnloadApp() override { return Note("OnUnloadApp"); }
};

} // namespace

// The position in the table is the message code, so code 1 must reach OnInitApp. Comparing the
// whole list, with a new application for each code, also catches a message that reaches two
// handlers.
TEST(EntryApp, EveryMessageCodeReachesItsHandler) {
    const char* const expected[] = {"OnNull",         "OnInitApp",  "OnUnloadApp",  "OnLoadDwg",
                                    "OnUnloadDwg",    "OnInvkSubr", "OnCfg",        "OnEnd",
                                    "OnQuit",         "OnSave",     "OnDependency", "OnNoDependency",
                                    "OnOleUnloadApp", "OnPreQuit",  "OnInitDialog", "OnEndDialog"};
    for (int code = 0; code <= 15; ++code) {
        TRecordingApp app;
        // Only its address matters: it shows whether the packet was passed on unchanged.
        int packet = 0;
        EXPECT_EQ(app.EntryPoint(static_cast<AcRx::AppMsgCode>(code), &packet), AcRx::kRetOK);
        EXPECT_EQ(app.seen, (std::vector<std::string>{expected[code]})) << code;
        // Only kInitAppMsg keeps its packet as the application id.
        EXPECT_EQ(app.GetAppId(), code == AcRx::kInitAppMsg ? &packet : nullptr) << code;
        EXPECT_EQ(app.dialogPacket, code == AcRx::kInitDialogMsg ? &packet : nullptr) << code;
    }
}

TEST(EntryApp, AMessageAboveFifteenReachesNoHandler) {
    // Unknown codes are still answered with kRetOK, and -1 covers the side below 0.
    for (int code : {16, 17, 255, -1}) {
        TRecordingApp app;
        EXPECT_EQ(app.EntryPoint(static_cast<AcRx::AppMsgCode>(code), nullptr), AcRx::kRetOK);
        EXPECT_TRUE(app.seen.empty()) << code;
    }
}
