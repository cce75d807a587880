// The module kiv_collision.arx, loaded as the host loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "mfc/afxwindows.h"

#include <string>

#include "ap/apdocmanager.h"
#include "ed/edcommandstack.h"
#include "ed/edhoststate.h"
#include "host/control/hostcommands.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostmodules.h"
#include "mfc/acuidll.h"
#include "mfc/afxextension.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"

namespace {

const char* const kModulePath = KIV_COLLISION_MODULE;

// What the module is expected to register for one command.
struct CommandRow {
    const char* name;
    int flags;
    int code;
};

// The codes follow the order of the rows, so "ssid" in the sixth row has code 6. A new command
// needs a row here, a text in SaidBy and a higher count in the tests that expect 8.
const CommandRow kCommands[] = {
    {"3wpz", 3, 1}, {"test_clear", 2, 2}, {"tface", 2, 3}, {"tpt", 2, 4},
    {"tmxj", 2, 5}, {"ssid", 2, 6},       {"mxxj", 2, 7},  {"qtkd", 2, 8},
};

// What a command says when it runs without input: "test_clear" and "3wpz" work without a word, the
// commands that ask write their first prompt (and are cancelled).
std::string SaidBy(const std::string& name) {
    if (name == "test_clear" || name == "3wpz") return "";
    if (name == "qtkd") return "\n请选择墙体或梁<退出>";
    if (name == "tface") return "\n选择要显示面积的实体<退出>:";
    if (name == "tpt") return "\n选择实体:";
    if (name == "tmxj") return "\n选择面<退出>:";
    if (name == "ssid") return "\n请输入要查找的ID<退出>:";
    if (name == "mxxj") return "\n选择线:";
    // None of the names in kCommands gets this far, so a row added without its own text is
    // expected to answer with this line.
    return "\n" + name + ": not available yet";
}

AcEdCommandStack* Stack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

AcRxDynamicLinker* Linker() {
    return AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker"));
}

bool IsMapped(const char* path) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does
    // not load it. A handle that is found counts as one more reference, and without the dlclose
    // the module would stay mapped after its unload.
    void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (h == nullptr) return false;
    dlclose(h);
    return true;
}

// Finds the library whose mapped image holds the address. This works for functions and static
// objects of the module; an object on the heap would give false, even if the module had created
// it.
bool LiesInModule(const void* p) {
    Dl_info info;
    if (dladdr(p, &info) == 0 || info.dli_fname == nullptr) return false;
    return std::string(info.dli_fname).find("kiv_collision.arx") != std::string::npos;
}

// Gives each test an empty transcript and one open document. Loading is left to the test, so that
// it can note the state of the platform beforehand.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostcontrol::ClearTranscript();
        m_doc = hostcontrol::OpenDocument();
    }
    void TearDown() override {
        // Covers tests that end with the module still loaded, also after a failed assertion. The
        // module goes first, while the documents are still open.
        if (m_module != nullptr) hostcontrol::UnloadModule(m_module);
        hostcontrol::CloseAllDocuments();
    }
    // A failed ASSERT leaves only this function, not the test that called it. Callers therefore
    // wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on with a null module.
    void Load() {
        std::string error;
        m_module = hostcontrol::LoadModule(kModulePath, &error);
        ASSERT_NE(m_module, nullptr) << error;
    }
    hostcontrol::UnloadResult Unload() {
        hostcontrol::UnloadResult r = hostcontrol::UnloadModule(m_module);
        // After a refused unload the pointer is kept, so TearDown tries once more; after a
        // successful one it must not be used again.
        if (r.unloaded) m_module = nullptr;
        return r;
    }

    AcApDocument* m_doc = nullptr;
    hostcontrol::LoadedModule* m_module = nullptr;
};

} // namespace

TEST_F(ModuleTest, RegistersTheEightCommandsOfItsGroupWithCodesOneToEight) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // The exact count catches a command too many, which the loop over the expected rows would not
    // notice.
    ASSERT_EQ(Stack()->commandCount("QOMCMD"), 8);
    for (const CommandRow& row : kCommands) {
        const AcEdCommand* cmd = Stack()->lookupCmd("QOMCMD", row.name);
        ASSERT_NE(cmd, nullptr) << row.name;
        EXPECT_STREQ(cmd->globalName(), row.name);
        EXPECT_STREQ(cmd->localName(), row.name);
        EXPECT_EQ(cmd->commandFlags(), row.flags) << row.name;
        EXPECT_EQ(cmd->functionCode(), row.code) << row.name;
        // One dispatcher serves the whole group.
        EXPECT_EQ(cmd->functionAddr(), Stack()->lookupGlobalCmd("3wpz")->functionAddr());
    }
}

TEST_F(ModuleTest, ATypedCommandReachesItsHandler) {
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const CommandRow& row : kCommands) {
        // Without this the text of the previous command would still stand before that of the next
        // one.
        hostcontrol::ClearTranscript();
        ASSERT_TRUE(hostcontrol::RunCommand(row.name));
        // "test_clear" and "3wpz" work without a word, the commands that ask write their first prompt
        // (no input answers with a cancel); the others say that they are not there yet.
        EXPECT_EQ(hostcontrol::Transcript(), SaidBy(row.name)) << row.name;
    }
    // The result dialog stands open, and a second "3wpz" (in any case) makes no other one.
    const HWND dialog = AfxFindDialogWindow(200);
    // The first row, "3wpz", opened the dialog, so it has also outlasted the seven commands run
    // after it.
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(AfxFindWindowRecord(dialog)->visible);
    ASSERT_TRUE(hostcontrol::RunCommand("3WPZ"));
    EXPECT_EQ(AfxFindDialogWindow(200), dialog);
    EXPECT_EQ(AfxTopLevelWindows().size(), 1u);
}

TEST_F(ModuleTest, TheDispatcherRunsNothingForACodeOutsideItsTable) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Calling the dispatcher directly, with the code set by hand, allows codes that no registered
    // command would ever pass.
    const AcRxFunctionPtr dispatcher = Stack()->lookupGlobalCmd("3wpz")->functionAddr();
    AcEdHostState& state = acedHostState();
    // The table holds 1 to 8, so 0 and 9 are the nearest codes outside it on either side.
    for (int code : {99, 0, 9, -1}) {
        state.funCode = code;
        dispatcher();
        EXPECT_EQ(hostcontrol::Transcript(), "") << code;
    }
    // The same call with a code of the table does run its handler.
    state.funCode = 6;
    dispatcher();
    // The host state is shared by the whole process, so the code is put back before the check.
    state.funCode = -1;
    EXPECT_EQ(hostcontrol::Transcript(), SaidBy("ssid"));
}

TEST_F(ModuleTest, AMessageAboveTheKnownOnesIsAnsweredWithZero) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Besides the answer, the checks after the loop show that these messages neither change the
    // commands nor write anything.
    for (int code : {16, 17, 1000})
        EXPECT_EQ(hostcontrol::SendAppMessage(m_module, static_cast<AcRx::AppMsgCode>(code), nullptr),
                  AcRx::kRetOK);
    EXPECT_EQ(Stack()->commandCount("QOMCMD"), 8);
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

TEST_F(ModuleTest, AfterInitTheApplicationIsUnlockedAndMdiAware) {
    ASSERT_NO_FATAL_FAILURE(Load());
    void* appId = hostcontrol::ModuleAppId(m_module);
    ASSERT_TRUE(Linker()->isApplicationKnown(appId));
    EXPECT_FALSE(Linker()->isApplicationLocked(appId));
    EXPECT_TRUE(Linker()->isAppMDIAware(appId));
    EXPECT_EQ(hostcontrol::ModuleApiVersion(m_module), ACRX_API_VERSION);
}

TEST_F(ModuleTest, AttachingInitialisesTheExtensionModuleAndDetachingReleasesIt) {
    // The count belongs to the process and not to this module, so only its growth by one is
    // checked.
    const int uiInits = AcUiInitCount();
    ASSERT_NO_FATAL_FAILURE(Load());
    // Fetched now because Unload clears m_module. After the unload the value is only compared,
    // never followed.
    const auto handle = static_cast<HINSTANCE>(hostcontrol::ModuleHandle(m_module));
    int records = 0;
    // The chain can hold records of other libraries too, so only those with the handle of this
    // module are counted.
    for (const CDynLinkLibrary* lib : CDynLinkLibrary::Chain())
        if (lib->m_hModule == handle) ++records;
    EXPECT_EQ(records, 1);
    EXPECT_EQ(AcUiInitCount(), uiInits + 1);

    ASSERT_TRUE(Unload().unloaded);
    for (const CDynLinkLibrary* lib : CDynLinkLibrary::Chain())
        EXPECT_NE(lib->m_hModule, handle);
}

TEST_F(ModuleTest, UnloadingRemovesTheGroupAndEveryCommand) {
    ASSERT_NO_FATAL_FAILURE(Load());
    const hostcontrol::UnloadResult r = Unload();
    ASSERT_TRUE(r.unloaded) << r.error;
    EXPECT_FALSE(Stack()->hasGroup("QOMCMD"));
    for (const CommandRow& row : kCommands) {
        EXPECT_EQ(Stack()->lookupGlobalCmd(row.name), nullptr) << row.name;
        EXPECT_EQ(Stack()->lookupLocalCmd(row.name), nullptr) << row.name;
    }
    EXPECT_FALSE(hostcontrol::RunCommand("3wpz"));
    // The transcript was last cleared in SetUp, so this also shows that loading and unloading
    // wrote nothing.
    EXPECT_EQ(hostcontrol::Transcript(), "\nUnknown command \"3wpz\".");
}

TEST_F(ModuleTest, TheDocumentReactorLivesFromOpenToClose) {
    // Plain auto makes a copy, so this list stays as it was while the module adds and removes its
    // reactor.
    const auto before = acDocManagerPtr()->reactors();
    ASSERT_NO_FATAL_FAILURE(Load());
    const auto& during = acDocManagerPtr()->reactors();
    ASSERT_EQ(during.size(), before.size() + 1);
    // A new reactor is expected at the end of the list.
    EXPECT_TRUE(LiesInModule(during.back()));

    ASSERT_TRUE(Unload().unloaded);
    // Comparing the lists, and not just their sizes, shows that the reactor that went is the one
    // that came.
    EXPECT_EQ(acDocManagerPtr()->reactors(), before);
    // Documents open and close with nobody of the module left to tell.
    hostcontrol::CloseDocument(hostcontrol::OpenDocument());
}

TEST_F(ModuleTest, ThePlatformHoldsNothingOfTheModuleAfterUnload) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Shows first that the platform does hold an address inside the module, since otherwise the
    // empty list of leftovers would prove little.
    ASSERT_TRUE(
        LiesInModule(reinterpret_cast<const void*>(Stack()->lookupGlobalCmd("3wpz")->functionAddr())));
    const hostcontrol::UnloadResult r = Unload();
    ASSERT_TRUE(r.unloaded) << r.error;
    // The text after the check is evaluated only when it fails, and then the list has a first
    // element.
    EXPECT_TRUE(r.leftovers.empty()) << r.leftovers.front();
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

TEST_F(ModuleTest, TheModuleReallyUnloadsAndLoadsAgainInTheSameProcess) {
    // The second round repeats every check on a module that has already been unloaded once, so
    // anything kept from the first round would show.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_TRUE(IsMapped(kModulePath));
        // The codes start at 1 again: the static objects were built anew.
        EXPECT_EQ(Stack()->lookupGlobalCmd("qtkd")->functionCode(), 8) << round;
        hostcontrol::ClearTranscript();
        // Unloading with the result dialog open closes it and leaves nothing behind.
        ASSERT_TRUE(hostcontrol::RunCommand("3wpz"));
        EXPECT_EQ(hostcontrol::Transcript(), "") << round;
        ASSERT_NE(AfxFindDialogWindow(200), nullptr) << round;
        const hostcontrol::UnloadResult r = Unload();
        ASSERT_TRUE(r.unloaded) << r.error;
        EXPECT_TRUE(r.leftovers.empty()) << round;
        EXPECT_TRUE(AfxTopLevelWindows().empty()) << round;
        // This fails if any reference to the library is still held, even when the host reports the
        // unload as done.
        EXPECT_FALSE(IsMapped(kModulePath)) << round;
    }
}

TEST_F(ModuleTest, OpeningAndClosingDrawingsWhileLoadedKeepsTheCommands) {
    ASSERT_NO_FATAL_FAILURE(Load());
    AcApDocument* second = hostcontrol::OpenDocument();
    ASSERT_TRUE(hostcontrol::CloseDocument(second));
    // Closes the drawing from SetUp as well, so none is left open, and the commands must still be
    // registered.
    ASSERT_TRUE(hostcontrol::CloseDocument(m_doc));
    EXPECT_EQ(Stack()->commandCount("QOMCMD"), 8);
    ASSERT_TRUE(hostcontrol::RunCommand("tpt"));
    EXPECT_EQ(hostcontrol::Transcript(), ""); // without a drawing it asks nothing
}
