/*
 * Checks what the host sets up around a running command: its function code, its name and the
 * document lock. The registered functions note this state in gSeen while they run, and the tests
 * compare it with the state after RunCommand has returned. The fixture registers three commands
 * with different codes and opens a document for them to lock. The last test leaves commands aside
 * and checks that functions made with acedDefun belong to the document that was current at the
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ap/apdocmanager.h"
#include "ed/adsfuncs.h"
#include "ed/edcommandstack.h"
#include "ed/edhoststate.h"
#include "host/control/hostcommands.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "rx/rxdictionary.h"

namespace {

// What a command saw while it ran.
struct Seen {
    int code = 0;
    std::string running;
    int lockMode = 0;
};
// A global, because command functions take no arguments and return nothing. SetUp empties it for
// each test.
std::vector<Seen> gSeen;

void Record() {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    // A lock mode of -1 stands for no current document, which keeps it apart from a document that
    // is not locked.
    gSeen.push_back(
        {acedGetFunCode(), hostcontrol::RunningCommand(), doc != nullptr ? doc->myLockMode() : -1});
}

// Records before and after the inner command, so a run leaves three entries: outer, peek and outer
// again.
void RecordAndRunTransparent() {
    Record();
    hostcontrol::RunCommand("peek");
    Record();
}

AcEdCommandStack* Stack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        hostcontrol::ClearTranscript();
        // The codes 11, 12 and 13 differ, so an entry in gSeen shows which command made it.
        ASSERT_EQ(Stack()->addCommand("RUN", "modal", "modal_local", ACRX_CMD_MODAL, &Record, nullptr, 11),
                  Acad::eOk);
        ASSERT_EQ(Stack()->addCommand("RUN", "peek", "peek", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                                      &Record, nullptr, 12),
                  Acad::eOk);
        ASSERT_EQ(Stack()->addCommand("RUN", "outer", "outer", ACRX_CMD_MODAL, &RecordAndRunTransparent,
                                      nullptr, 13),
                  Acad::eOk);
        m_doc = hostcontrol::OpenDocument();
    }
    void TearDown() override {
        // The stack is shared through the system registry, so the group would otherwise still be
        // there for the next SetUp, whose addCommand calls would fail as duplicates.
        Stack()->removeGroup("RUN");
        hostcontrol::CloseAllDocuments();
    }
    AcApDocument* m_doc = nullptr;
};

} // namespace

TEST_F(RunCommandTest, AModalCommandRunsWithItsCodeAndAWriteLock) {
    ASSERT_TRUE(hostcontrol::RunCommand("MODAL"));
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].code, 11);
    EXPECT_EQ(gSeen[0].running, "modal");
    // Tested as a bit, since the mode may carry other flags besides kWrite.
    EXPECT_NE(gSeen[0].lockMode & AcAp::kWrite, 0);
    // Afterwards nothing runs and nothing is locked.
    EXPECT_EQ(acedGetFunCode(), -1);
    EXPECT_EQ(hostcontrol::RunningCommand(), "");
    EXPECT_EQ(m_doc->myLockMode(), AcAp::kNotLocked);
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

TEST_F(RunCommandTest, ATransparentCommandTakesNoLock) {
    ASSERT_TRUE(hostcontrol::RunCommand("Peek"));
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].code, 12);
    // The document is open, so this is its own answer and not the -1 for a missing one.
    EXPECT_EQ(gSeen[0].lockMode, AcAp::kNotLocked);
}

TEST_F(RunCommandTest, TheLocalNameFindsTheCommandToo) {
    ASSERT_TRUE(hostcontrol::RunCommand("modal_LOCAL"));
    ASSERT_EQ(gSeen.size(), 1u);
    // Started by its local name, the command still reports its global one.
    EXPECT_EQ(gSeen[0].running, "modal");
}

TEST_F(RunCommandTest, ANestedCommandGivesTheOuterCodeBack) {
    ASSERT_TRUE(hostcontrol::RunCommand("outer"));
    ASSERT_EQ(gSeen.size(), 3u);
    EXPECT_EQ(gSeen[0].code, 13);
    EXPECT_EQ(gSeen[1].code, 12);
    EXPECT_EQ(gSeen[1].running, "peek");
    // The transparent command inside still sees the outer command's lock.
    EXPECT_NE(gSeen[1].lockMode & AcAp::kWrite, 0);
    // The code and the name are restored when the inner command returns, not cleared.
    EXPECT_EQ(gSeen[2].code, 13);
    EXPECT_EQ(gSeen[2].running, "outer");
}

TEST_F(RunCommandTest, AModalCommandWithoutADocumentRunsUnlocked) {
    // Closes the document that SetUp opened, so m_doc must not be used after this.
    hostcontrol::CloseAllDocuments();
    ASSERT_TRUE(hostcontrol::RunCommand("modal"));
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].lockMode, -1);
}

TEST_F(RunCommandTest, AnUnknownCommandWritesTheHostsLine) {
    EXPECT_FALSE(hostcontrol::RunCommand("nosuch"));
    // None of the registered functions ran.
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(hostcontrol::Transcript(), "\nUnknown command \"nosuch\".");
}

TEST_F(RunCommandTest, TheListingShowsNamesFlagsAndCodes) {
    const std::string listing = hostcontrol::CommandListing();
    // flags=3 is ACRX_CMD_TRANSPARENT and ACRX_CMD_USEPICKSET together, and a plain modal command
    // shows 0. The text is searched for, not compared whole, because other groups may be listed
    // too.
    EXPECT_NE(listing.find("RUN\n  modal modal_local flags=0 code=11\n  peek peek flags=3 code=12\n"),
              std::string::npos)
        << listing;
}

TEST(AdsFunctions, DefinitionsBelongToTheirDocument) {
    AcApDocument* first = hostcontrol::OpenDocument();
    EXPECT_EQ(acedDefun("c:go", 5), RTNORM);
    // Opening a document makes it current, so the definition made for the first one is out of
    // sight and the code reads -1.
    AcApDocument* second = hostcontrol::OpenDocument();
    EXPECT_EQ(hostcontrol::FunctionCode("c:go"), -1);
    EXPECT_EQ(acedDefun("c:go", 6), RTNORM);
    // Defining the name again replaces code 6 with 7.
    EXPECT_EQ(acedDefun("c:go", 7), RTNORM);
    EXPECT_EQ(hostcontrol::FunctionCode("c:go"), 7);
    // Undefining needs the code of the definition.
    EXPECT_EQ(acedUndef("c:go", 6), RTERROR);
    ASSERT_TRUE(hostcontrol::SetCurrentDocument(first));
    EXPECT_EQ(hostcontrol::FunctionCode("c:go"), 5);
    // Removes the first document's definition; the second one still has its own, with code 7, when
    // it is closed below.
    EXPECT_EQ(acedUndef("c:go", 5), RTNORM);
    EXPECT_EQ(hostcontrol::FunctionCode("c:go"), -1);
    // Closing a document forgets what was defined for it.
    hostcontrol::CloseDocument(second);
    for (const AcEdDefinedFunction& f : acedHostState().functions)
        EXPECT_NE(f.document, second);
    hostcontrol::CloseAllDocuments();
}
