/*
 * Checks how commands are added, looked up, removed and listed on the command stack. The tests
 * share the one stack held in the system registry, so whatever they add would outlast them; the
 * fixture therefore removes groups G1 and G2 after each test. NoOp and Other do nothing when run:
 * their addresses tell which registration a lookup has found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ed/edcommandstack.h"
#include "rx/rxdictionary.h"

namespace {

void NoOp() {}
void Other() {}

AcEdCommandStack* Stack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

class CommandStackTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* g : {"G1", "G2"})
            Stack()->removeGroup(g);
    }
};

} // namespace

TEST_F(CommandStackTest, AddCommandCopiesTheNamesAndRefusesBadInput) {
    std::string global = "Hello";
    AcEdCommand* cmd = nullptr;
    ASSERT_EQ(Stack()->addCommand("G1", global.c_str(), nullptr, ACRX_CMD_USEPICKSET, &NoOp, nullptr, 7,
                                  nullptr, &cmd),
              Acad::eOk);
    // Overwrites the buffer that was passed in; the names below still read "Hello", so the stack
    // holds copies.
    global = "xxxxx";
    ASSERT_NE(cmd, nullptr);
    EXPECT_STREQ(cmd->globalName(), "Hello");
    // No local name was given, and the global one stands in for it.
    EXPECT_STREQ(cmd->localName(), "Hello");
    EXPECT_STREQ(cmd->groupName(), "G1");
    EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_USEPICKSET);
    EXPECT_EQ(cmd->functionCode(), 7);
    EXPECT_EQ(cmd->functionAddr(), &NoOp);

    // The local name is new, but the global name already exists in the group when case is ignored.
    EXPECT_EQ(Stack()->addCommand("G1", "HELLO", "x", 0, &Other), Acad::eDuplicateKey);
    EXPECT_EQ(Stack()->lookupGlobalCmd("hello")->functionAddr(), &NoOp);
    EXPECT_EQ(Stack()->addCommand("", "a", "a", 0, &NoOp), Acad::eInvalidInput);
    EXPECT_EQ(Stack()->addCommand("G1", nullptr, "a", 0, &NoOp), Acad::eInvalidInput);
    EXPECT_EQ(Stack()->addCommand("G1", "a", "a", 0, nullptr), Acad::eInvalidInput);
    // The four refused calls added nothing.
    EXPECT_EQ(Stack()->commandCount("G1"), 1);
}

TEST_F(CommandStackTest, LookupIgnoresCaseAndTheGroupAddedLastWins) {
    ASSERT_EQ(Stack()->addCommand("G1", "Draw", "Zeichnen", 0, &NoOp), Acad::eOk);
    ASSERT_EQ(Stack()->addCommand("G2", "DRAW", "dessiner", 0, &Other), Acad::eOk);
    // Both groups match, and G2 was added later.
    EXPECT_EQ(Stack()->lookupGlobalCmd("draw")->functionAddr(), &Other);
    EXPECT_EQ(Stack()->lookupLocalCmd("ZEICHNEN")->functionAddr(), &NoOp);
    // "Draw" is a global name only, so the local lookup does not find it.
    EXPECT_EQ(Stack()->lookupLocalCmd("Draw"), nullptr);
    EXPECT_EQ(Stack()->lookupCmd("G1", "dRaW")->functionAddr(), &NoOp);
    // The whole name has to match; a prefix is not enough.
    EXPECT_EQ(Stack()->lookupGlobalCmd("dra"), nullptr);
    EXPECT_EQ(Stack()->lookupGlobalCmd(""), nullptr);

    ASSERT_EQ(Stack()->removeGroup("G2"), Acad::eOk);
    // With G2 gone, the G1 command it was hiding is found again.
    EXPECT_EQ(Stack()->lookupGlobalCmd("draw")->functionAddr(), &NoOp);
}

TEST_F(CommandStackTest, RemovingTheLastCommandRemovesItsGroup) {
    ASSERT_EQ(Stack()->addCommand("G1", "a", "a", 0, &NoOp), Acad::eOk);
    ASSERT_EQ(Stack()->addCommand("G1", "b", "b", 0, &NoOp), Acad::eOk);
    EXPECT_EQ(Stack()->removeCmd("G1", "A"), Acad::eOk);
    EXPECT_TRUE(Stack()->hasGroup("G1"));
    // The group still exists because of "b"; it is the command that is missing.
    EXPECT_EQ(Stack()->removeCmd("G1", "a"), Acad::eKeyNotFound);
    EXPECT_EQ(Stack()->removeCmd("G1", "b"), Acad::eOk);
    EXPECT_FALSE(Stack()->hasGroup("G1"));
    EXPECT_EQ(Stack()->removeGroup("G1"), Acad::eKeyNotFound);
}

TEST_F(CommandStackTest, IteratorWalksGroupsAndCommandsInOrder) {
    ASSERT_EQ(Stack()->addCommand("G1", "a", "a", 0, &NoOp), Acad::eOk);
    ASSERT_EQ(Stack()->addCommand("G2", "b", "b", 0, &NoOp), Acad::eOk);
    // Added after G2 exists, yet listed before G2/b: the walk finishes one group before it goes to
    // the next.
    ASSERT_EQ(Stack()->addCommand("G1", "c", "c", 0, &NoOp), Acad::eOk);
    std::vector<std::string> seen;
    std::unique_ptr<AcEdCommandIterator> it(Stack()->iterator());
    for (; !it->done(); it->next()) {
        const std::string group = it->commandGroup();
        // The stack is shared, so commands of other groups may turn up and are skipped.
        if (group == "G1" || group == "G2") seen.push_back(group + "/" + it->command()->globalName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"G1/a", "G1/c", "G2/b"}));
}
