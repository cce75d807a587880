// The kernel's selection services at a prompt, the pick-first set, the scoped open and the zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adsselprompt.h"
#include "ed/eddisplay.h"
#include "ed/edcommandstack.h"
#include "host/control/hostcommands.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "kiv_core/kivselect.h"
#include "kiv_core/kivzoom.h"
#include "kiv_core/tacdbobjectptr.h"
#include "rx/rxdictionary.h"
#include "testdrawing.h"

namespace {

// Opens the object for read through TAcDbObjectPtr and gives its handle as text, the form in which
// an "@select" line names an entity. If the open fails, the handle is left as constructed and its
// text is returned all the same.
std::string HandleOf(AcDbObjectId id) {
    TAcDbObjectPtr object(id, AcDb::kForRead);
    AcDbHandle handle;
    if (!!object) object->getAcDbHandle(handle);
    return handle.text();
}

// Copies the ids in the order of the set, so that a test compares the order of the members as well
// as which they are.
std::vector<AcDbObjectId> Members(const TPickEntSet& set) {
    std::vector<AcDbObjectId> ids;
    for (long i = 0; i < set.Length(); ++i)
        ids.push_back(set[i].GetId());
    return ids;
}

class SelectionServicesTest : public ::testing::Test {
protected:
    // Input and transcript belong to the host and not to the fixture, so both are cleared before
    // each test. The circle is drawn between the two lines to give the "LINE" filter something to
    // drop: of three entities, "@select all" leaves line1 and line2.
    void SetUp() override {
        hostcontrol::ClearInput();
        hostcontrol::InstallScriptInput();
        hostcontrol::ClearTranscript();
        line1 = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
        circle = AddTestEntity(doc.Db(), new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0));
        line2 = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    }
    // A pick-first set left behind would answer the next test's selection without a prompt, so it
    // is emptied along with the lines still queued.
    void TearDown() override {
        acedHostSetPickFirst({});
        hostcontrol::ClearInput();
    }

    // Answers one selection prompt with the script line.
    int Select(const std::string& answer, std::vector<AcDbObjectId>& ids, const char* filterText = "LINE") {
        // The answer has to be queued first, because SelectEntities reads it during the call.
        hostcontrol::QueueInput(answer);
        TPickEntSet set(2);
        TRBList filter(RTDXF0, filterText, 0);
        const int result = SelectEntities("\nSelect:", set, filter);
        ids = Members(set);
        return result;
    }

    // Being a member, the document exists before SetUp adds entities to it and lasts until after
    // TearDown.
    TestDocument doc;
    AcDbObjectId line1, circle, line2;
};

TEST_F(SelectionServicesTest, APromptIsAnsweredBySelectLinesWithTheFilterApplied) {
    std::vector<AcDbObjectId> ids;
    EXPECT_EQ(Select("@select all", ids), RTNORM);
    EXPECT_EQ(ids, std::vector<AcDbObjectId>({line1, line2}));
    // line2 is named twice and the circle once. The repeated handle counts once and the filter
    // drops the circle, so one member is left.
    EXPECT_EQ(Select("@select " + HandleOf(line2) + " " + HandleOf(circle) + " " + HandleOf(line2), ids), RTNORM);
    EXPECT_EQ(ids, std::vector<AcDbObjectId>({line2}));
    // A valid answer with nothing left after filtering gives RTERROR, while "@select none" below
    // gives RTCAN. The blanks around this line are also absent from the transcript.
    EXPECT_EQ(Select("  @select " + HandleOf(circle) + "  ", ids), RTERROR);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Select("@select none", ids), RTCAN);
    EXPECT_EQ(hostcontrol::Transcript(), "\nSelect:@select all\nSelect:@select " + HandleOf(line2) + " " +
                                             HandleOf(circle) + " " + HandleOf(line2) + "\nSelect:@select " +
                                             HandleOf(circle) + "\nSelect:@select none");
}

TEST_F(SelectionServicesTest, OtherLinesAndMissingHandlesCancelWithAnErrorLineAndTheEndOfInputCancels) {
    std::vector<AcDbObjectId> ids;
    EXPECT_EQ(Select("@click 200 1", ids), RTCAN);
    EXPECT_EQ(Select("@select FFFF", ids), RTCAN);
    EXPECT_EQ(Select("@select", ids), RTCAN);
    EXPECT_EQ(Select("", ids), RTCAN);
    // Each refused line is echoed after the prompt and followed by its reason. The number is 1 in
    // all three messages, so it does not run on from one queued answer to the next. The last
    // prompt stands alone, with neither echo nor reason.
    EXPECT_EQ(hostcontrol::Transcript(),
              "\nSelect:@click 200 1\n** line 1: @click: not an answer to the selection prompt (cancelled)\n"
              "\nSelect:@select FFFF\n** line 1: @select: the drawing has no entity FFFF (cancelled)\n"
              "\nSelect:@select\n** line 1: @select: nothing named (cancelled)\n"
              "\nSelect:");
}

TEST_F(SelectionServicesTest, WithoutADocumentSelectionsFailWithoutAPrompt) {
    hostcontrol::CloseAllDocuments();
    // This line must still be pending at the end, which shows that the selection failed before it
    // read any input.
    hostcontrol::QueueInput("@select all");
    TPickEntSet set(2);
    TRBList filter(RTDXF0, "LINE", 0);
    EXPECT_EQ(SelectEntities("\nSelect:", set, filter), RTERROR);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(hostcontrol::PendingInputLines(), 1u);
    EXPECT_TRUE(DocGetPickFirst()->IsEmpty());
    EXPECT_EQ(KivExport::ArxZoomTo(TADSGePoint3d(0, 0, 0), 500.0, 500.0), Acad::eNoDocument);
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

TEST_F(SelectionServicesTest, ThePickFirstSetIsUsedWithoutPromptAndFreeingItClearsIt) {
    // The set holds two entities before filtering. The filter is applied to it as to a typed
    // answer, so Select gives line2 alone.
    acedHostSetPickFirst({circle, line2});
    EXPECT_EQ(DocGetPickFirst()->Length(), 2);
    std::vector<AcDbObjectId> ids;
    EXPECT_EQ(Select("@select all", ids), RTNORM);
    EXPECT_EQ(ids, std::vector<AcDbObjectId>({line2}));
    EXPECT_EQ(hostcontrol::PendingInputLines(), 1u);
    // Free acts on the host's pick-first set itself: a fresh DocGetPickFirst then finds it empty,
    // and the next selection prompts again.
    DocGetPickFirst()->Free();
    EXPECT_TRUE(DocGetPickFirst()->IsEmpty());
    // The unused "@select all" is still queued, and this call queues a second one. The prompt
    // takes the first, and TearDown clears what remains.
    EXPECT_EQ(Select("@select all", ids), RTNORM);
    EXPECT_EQ(ids.size(), 2u);
}

// Does nothing, so a change in the pick-first set must come from the way the command is started.
void NoPickSet() {}

TEST_F(SelectionServicesTest, ACommandWithoutThePickSetFlagFindsThePickFirstSetCleared) {
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
    stack->addCommand("TESTPICK", "withpick", "withpick", ACRX_CMD_USEPICKSET, &NoPickSet);
    stack->addCommand("TESTPICK", "withoutpick", "withoutpick", ACRX_CMD_MODAL, &NoPickSet);
    // Here "@select" comes where a command is expected, not at a selection prompt, so it fills the
    // pick-first set that "withpick" then finds.
    hostcontrol::QueueInput("@select " + HandleOf(line1) + "\nwithpick");
    hostcontrol::RunInput();
    EXPECT_EQ(DocGetPickFirst()->Length(), 1);
    hostcontrol::RunCommand("withoutpick");
    EXPECT_TRUE(DocGetPickFirst()->IsEmpty());
    // The command stack comes from the system registry and outlives the fixture, so the group is
    // taken out again.
    stack->removeGroup("TESTPICK");
}

TEST_F(SelectionServicesTest, TheScopedOpenClosesAndReportsFailure) {
    {
        TAcDbObjectPtr entity(line1, AcDb::kForWrite);
        ASSERT_FALSE(!entity);
        // The entity is still open for write in this scope, so a second open fails, even one for
        // read.
        TAcDbObjectPtr again(line1, AcDb::kForRead);
        EXPECT_TRUE(!again);
    }
    // Succeeds only if leaving the scope closed the entity.
    TAcDbObjectPtr reopened(line1, AcDb::kForWrite);
    EXPECT_FALSE(!reopened);
    EXPECT_TRUE(!TAcDbObjectPtr(AcDbObjectId::kNull, AcDb::kForRead));
    const ads_name bad = {0, 0};
    EXPECT_TRUE(!TAcDbObjectPtr(bad, AcDb::kForRead));
}

TEST_F(SelectionServicesTest, ZoomAndDisplayAreWrittenAsTheUserWouldSeeThem) {
    EXPECT_EQ(KivExport::ArxZoomTo(TADSGePoint3d(4500.5, -2000, 3000), 500.0, 500.0), Acad::eOk);
    // A width of zero is refused and writes no [zoom] line. The view checked at the end is still
    // that of the first call.
    EXPECT_EQ(KivExport::ArxZoomTo(TADSGePoint3d(0, 0, 0), 0.0, 500.0), Acad::eInvalidInput);
    acedUpdateDisplay();
    doc.Doc()->transactionManager()->flushGraphics();
    EXPECT_EQ(hostcontrol::Transcript(),
              "[zoom] centre 4500.5,-2000,3000 width 500 height 500\n[display] updated\n[display] graphics flushed\n");
    EXPECT_TRUE(acedHostCurrentView().set);
    EXPECT_EQ(acedHostCurrentView().centre, AcGePoint3d(4500.5, -2000, 3000));
}

} // namespace
