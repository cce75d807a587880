// The drag-placed collision label, driven by scripted input through the host control.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ed/edjighost.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "testdrawing.h"
#include "xcollidedlabel.h"

namespace {

// Both texts hold two wide and seven narrow characters, so they measure the same; Width() measures
// this one and the tests use the result for both. Changing the length of either text breaks that.
const char* const kText1 = "风管500*300";
const char* const kText2 = "桥架300*100";
constexpr double kScale = 100.0;

// What the drag wrote: the entities of model space and the group that ties them.
struct Written {
    std::vector<AcDbObjectId> entities;
    std::vector<AcDbObjectId> grouped;
    std::string groupName;
};

// Entities come back in the order the block iterator gives them, and the tests index into that
// order. If a table or dictionary can't be opened, its fields stay empty.
Written WrittenIn(AcDbDatabase* db) {
    Written written;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            written.entities.push_back(id);
        }
        delete it;
        space->close();
    }
    AcDbDictionary* groups = nullptr;
    if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return written;
    AcDbDictionaryIterator* it = groups->newIterator();
    // Reads just the first group in the dictionary, so group checks suit a drawing that holds a
    // single label.
    if (!it->done()) {
        written.groupName = it->name();
        AcDbGroup* group = nullptr;
        if (acdbOpenObject(group, it->objectId(), AcDb::kForRead) == Acad::eOk) {
            AcDbObjectIdArray ids;
            group->allEntityIds(ids);
            written.grouped.assign(ids.begin(), ids.end());
            group->close();
        }
    }
    delete it;
    groups->close();
    return written;
}

// A copy of the line's values, so that no entity stays open while the test compares them.
struct LineSeen {
    AcGePoint3d start, end;
    Adesk::UInt16 colour = 0;
    std::string layer;
};

LineSeen LineOf(AcDbObjectId id) {
    LineSeen seen;
    AcDbLine* line = nullptr;
    // A failed open returns the defaults, such as colour 0 and an empty layer, so the caller's
    // expectations fail instead of a null pointer being read.
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return seen;
    seen = {line->startPoint(), line->endPoint(), line->colorIndex(), line->layer()};
    line->close();
    return seen;
}

struct TextSeen {
    AcGePoint3d position;
    std::string text, style, layer;
    double height = 0.0, rotation = 0.0, widthFactor = 0.0;
    Adesk::UInt16 colour = 0;
};

TextSeen TextOf(AcDbObjectId id) {
    TextSeen seen;
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) return seen;
    AcDbTextStyleTableRecord* style = nullptr;
    // Stays an empty string when the style record can't be opened, so the style comparison fails
    // cleanly.
    const char* styleName = "";
    if (acdbOpenObject(style, text->textStyle(), AcDb::kForRead) == Acad::eOk) style->getName(styleName);
    seen = {text->position(), text->textString(), styleName,           text->layer(),
            text->height(),   text->rotation(),   text->widthFactor(), text->colorIndex()};
    // Closed after the assignment above, because styleName points at the record's name until it is
    // copied into the std::string.
    if (style != nullptr) style->close();
    text->close();
    return seen;
}

// The tolerance absorbs rounding from the square root in the text width and from coordinates
// around 3e6.
void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

// Each test gets its own drawing through m_doc. The input queue, the transcript and the preview
// belong to the host and not to the drawing, so SetUp empties them separately.
class LabelJig : public ::testing::Test {
protected:
    void SetUp() override {
        db()->setDimscale(kScale);
        hostcontrol::ClearInput();
        hostcontrol::ClearTranscript();
        acedHostResetJigPreview();
    }
    void TearDown() override { hostcontrol::ClearInput(); }
    AcDbDatabase* db() const { return m_doc.Db(); }

    // Runs a jig at base with the two texts on the input lines.
    AcEdJig::DragStatus Run(const AcGePoint3d& base, const std::string& lines) {
        // The lines must be queued before the jig runs, since the drag takes its samples and its
        // answer from them. Lines it doesn't take stay queued for the next run.
        hostcontrol::QueueInput(lines);
        XCollidedLabelJig jig;
        jig.SetBasePoint(base);
        jig.SetTexts(kText1, kText2);
        return jig.Run();
    }
    // The width both texts measure (the same number of wide and narrow characters).
    static double Width() {
        XCollidedLabel label;
        return label.TextWidth(kText1);
    }

private:
    TestDocument m_doc;
};

} // namespace

TEST_F(LabelJig, TheWidthIsTheDiagonalOfTheTextBox) {
    XCollidedLabel label;
    // Two narrow characters against two wide ones: the expected width is that of the wider text,
    // whose characters are 1.2 * 100 = 120 each, 240 together.
    label.SetTexts("ab", "风管");
    const double wide = 2 * 1.2 * kScale; // width factor = the drawing scale
    // The scale stretches the width but not the 1.2 height, so the diagonal is about 240.003,
    // hardly more than the width itself.
    EXPECT_NEAR(label.GetTextWidth(), std::sqrt(wide * wide + 1.2 * 1.2), 1e-9);
    EXPECT_EQ(label.TextWidth(nullptr), 0.0);
    EXPECT_EQ(label.TextWidth("\xff"), 0.0); // not measurable
    // Two wide characters at 120 and seven narrow ones at 60 make 240 + 420 = 660.
    EXPECT_NEAR(Width(), std::sqrt(660.0 * 660.0 + 1.44), 1e-9);
}

TEST_F(LabelJig, ToTheRightAndAMoveBelowTheThresholdGivesNoUpdate) {
    const AcGePoint3d base(1000, 1000, 500);
    EXPECT_EQ(Run(base, "@drag 1100,1000\n@drag 1100.0005,1000.0005\n@drag 1200,1100,7\n1300,1200,900\n"),
              AcEdJig::kNormal);
    // Four samples but three frames: the second drag moves 0.0005 on each axis, about 0.0007 in
    // all, and draws nothing; the first drag, the third and the pick each draw one.
    EXPECT_EQ(acedHostJigFrames(), 3);
    EXPECT_EQ(hostcontrol::Transcript(), "\n请选择标注点<退出>:1300,1200,900");

    const Written written = WrittenIn(db());
    // Stops the test here on a wrong count, because the lines below index the four entities.
    ASSERT_EQ(written.entities.size(), 4u);
    EXPECT_EQ(written.groupName, "*A1");
    EXPECT_EQ(written.grouped, written.entities); // leader, shoulder, text 1, text 2
    const AcGePoint3d end(1300, 1200, 500);       // at the labelled point's z
    const double w = Width();
    const LineSeen leader = LineOf(written.entities[0]);
    const LineSeen shoulder = LineOf(written.entities[1]);
    EXPECT_EQ(leader.start, base);
    EXPECT_EQ(leader.end, end);
    EXPECT_EQ(leader.colour, 3);
    EXPECT_EQ(leader.layer, "Lay_Collision_Label");
    EXPECT_EQ(shoulder.start, end);
    // The shoulder runs 40 past the text width: from x 1300 to about 1300 + 660.001 + 40 =
    // 2000.001.
    ExpectNear(shoulder.end, end + AcGeVector3d(w + 40.0, 0, 0), "shoulder");
    EXPECT_EQ(shoulder.colour, 3);
    const TextSeen text1 = TextOf(written.entities[2]);
    const TextSeen text2 = TextOf(written.entities[3]);
    ExpectNear(text1.position, end + AcGeVector3d(0, 20, 0), "text 1");
    // Text positions are at the lower left, so text 2 drops by its height of 120 plus the gap of
    // 20, to y 1060. Both texts then stand 20 clear of the shoulder.
    ExpectNear(text2.position, end - AcGeVector3d(0, 1.2 * kScale + 20, 0), "text 2");
    EXPECT_EQ(text1.text, kText1);
    EXPECT_EQ(text2.text, kText2);
    for (const TextSeen& t : {text1, text2}) {
        EXPECT_EQ(t.style, "_QOM_DIM");
        EXPECT_EQ(t.layer, "Lay_Collision_Label");
        EXPECT_NEAR(t.height, 1.2 * kScale, 1e-12);
        EXPECT_EQ(t.rotation, 0.0);
        // The written text carries the scale in its height, 120, and keeps a width factor of 1;
        // the scale serves as width factor just for measuring.
        EXPECT_EQ(t.widthFactor, 1.0);
        // 256 is the AutoCAD colour index for ByLayer.
        EXPECT_EQ(t.colour, 256);
    }
}

TEST_F(LabelJig, ToTheLeftAndAtEqualXTheTextsEndAtTheLeadersEnd) {
    const AcGePoint3d base(1000, 1000, 0);
    const double w = Width();
    // 900 is left of the base and 1000 is level with it; equal x counts as left.
    for (const double x : {900.0, 1000.0}) {
        db()->setDimscale(kScale);
        const std::string point = std::to_string(x) + ",1500";
        EXPECT_EQ(Run(base, "@drag " + point + "\n" + point + "\n"), AcEdJig::kNormal) << x;
        const Written written = WrittenIn(db());
        ASSERT_GE(written.entities.size(), 4u);
        // Both passes write to the same drawing, so the second finds eight entities and its own
        // label starts at index 4.
        const size_t first = written.entities.size() - 4;
        const AcGePoint3d end(x, 1500, 0);
        ExpectNear(LineOf(written.entities[first + 1]).end, end - AcGeVector3d(w + 40.0, 0, 0), "shoulder");
        // Text grows rightwards from its position, so it starts one width back: for x 900 at about
        // 239.999, ending at 900.
        ExpectNear(TextOf(written.entities[first + 2]).position, end + AcGeVector3d(-w, 20, 0), "text 1");
        ExpectNear(TextOf(written.entities[first + 3]).position, end + AcGeVector3d(-w, -140, 0), "text 2");
    }
}

TEST_F(LabelJig, ThePreviewDrawsTheLinesGreenAndTheTextsInTheLabelsColour) {
    // With no pick after the drag the jig cancels, which leaves the last preview to inspect and
    // nothing in model space.
    EXPECT_EQ(Run(AcGePoint3d(0, 0, 0), "@drag -100,50\n"), AcEdJig::kCancel); // the input runs out
    const auto& preview = acedHostJigPreview().primitives();
    ASSERT_EQ(preview.size(), 4u);
    EXPECT_EQ(preview[0].kind, AcGiRecordedPrimitive::kPolyline);
    EXPECT_EQ(preview[0].color, 3);
    EXPECT_EQ(preview[0].points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(-100, 50, 0)}));
    EXPECT_EQ(preview[1].color, 3);
    // The shoulder ends at about -100 - 660.001 - 40 = -800.001.
    ExpectNear(preview[1].points[1], AcGePoint3d(-100 - Width() - 40.0, 50, 0), "shoulder");
    EXPECT_EQ(preview[2].kind, AcGiRecordedPrimitive::kText);
    EXPECT_EQ(preview[2].color, 256);
    EXPECT_EQ(preview[2].text, kText1);
    ExpectNear(preview[2].position, AcGePoint3d(-100 - Width(), 70, 0), "text 1");
    EXPECT_EQ(preview[3].text, kText2);
    EXPECT_TRUE(WrittenIn(db()).entities.empty());
}

TEST_F(LabelJig, EnterOrTheEndOfInputAsTheFirstAnswerWritesNothing) {
    EXPECT_EQ(Run(AcGePoint3d(0, 0, 0), "\n500,500\n"), AcEdJig::kNull);
    EXPECT_EQ(hostcontrol::PendingInputLines(), 1u); // answered at once: the pick is left
    // Drops the unread pick, which the next run would otherwise take as its answer.
    hostcontrol::ClearInput();
    EXPECT_EQ(Run(AcGePoint3d(0, 0, 0), ""), AcEdJig::kCancel);
    // "abc" is not a point and no line follows it, so the run ends in a cancel after the single
    // frame of the drag.
    EXPECT_EQ(Run(AcGePoint3d(0, 0, 0), "@drag 10,10\nabc\n"), AcEdJig::kCancel);
    EXPECT_EQ(acedHostJigFrames(), 1);
    EXPECT_TRUE(WrittenIn(db()).entities.empty());
    EXPECT_TRUE(WrittenIn(db()).groupName.empty());
}

// The label takes seven handles (its layer, the leader, the shoulder, the text style, two texts and
// the group): with fewer left nothing of it stays and the command line says so.
TEST_F(LabelJig, ALabelTheDrawingCannotTakeWholeLeavesNothing) {
    const struct {
        // With 2 handles left the layer and the leader use them up and the shoulder fails; with 6
        // the group alone fails, and the finished lines and texts must go too. 7 is just enough.
        std::uint64_t left;
        size_t written;
    } cases[] = {{0, 0}, {2, 0}, {6, 0}, {7, 4}};
    for (const auto& c : cases) {
        TestDocument doc;
        // SetUp scaled the fixture's drawing, not this one, so it needs its own scale.
        doc.Db()->setDimscale(kScale);
        const AcDbObjectId full = LeaveHandles(doc.Db(), c.left);
        hostcontrol::ClearTranscript();
        // The status tells how the drag ended, not whether the label was stored, so it is kNormal
        // even when nothing could be written.
        EXPECT_EQ(Run(AcGePoint3d(0, 0, 0), "100,100\n"), AcEdJig::kNormal) << c.left;
        Written written = WrittenIn(doc.Db());
        written.entities.erase(written.entities.begin()); // the line that took the handles
        EXPECT_EQ(written.entities.size(), c.written) << c.left;
        // Holds for failures as well: both lists are then empty.
        EXPECT_EQ(written.grouped, written.entities) << c.left;
        const bool told = hostcontrol::Transcript().find("\n标注无法加入图形!") != std::string::npos;
        EXPECT_EQ(told, c.written == 0) << c.left;
        EXPECT_FALSE(full.isNull());
    }
}

TEST_F(LabelJig, UnderAMovedAndTurnedUserSystemTheDirectionsAreItsAxes) {
    // User X along world Y, user Y along world -X, the origin far from the world's.
    ASSERT_EQ(db()->setUcs(AcGePoint3d(3e6, 2e6, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)),
              Acad::eOk);
    // In user coordinates the base is (1000, 0), so the pick at user X 100 lies left of it; world
    // x, 200 less, agrees.
    const AcGePoint3d base(3e6, 2e6 + 1000, 0); // world
    // The pick (100, 200) in user coordinates is world (3e6 - 200, 2e6 + 100): left of the base.
    EXPECT_EQ(Run(base, "@drag 100,200\n100,200\n"), AcEdJig::kNormal);
    const Written written = WrittenIn(db());
    ASSERT_EQ(written.entities.size(), 4u);
    const AcGePoint3d end(3e6 - 200, 2e6 + 100, 0);
    const double w = Width();
    ExpectNear(LineOf(written.entities[0]).end, end, "leader");
    ExpectNear(LineOf(written.entities[1]).end, end + AcGeVector3d(0, -(w + 40.0), 0),
               "shoulder along -X of the user");
    const TextSeen text1 = TextOf(written.entities[2]);
    // 20 up along user Y is 20 towards world -X, and one width back along user X is w towards
    // world -Y.
    ExpectNear(text1.position, end + AcGeVector3d(-20, -w, 0), "text 1");
    EXPECT_NEAR(text1.rotation, M_PI / 2, 1e-12);
    ExpectNear(TextOf(written.entities[3]).position, end + AcGeVector3d(140, -w, 0), "text 2");
}

// The preview while dragging takes the same axes as the written label under a turned user system.
TEST_F(LabelJig, UnderATurnedUserSystemThePreviewFollowsItsAxes) {
    // User X along world -Y, user Y along world X.
    ASSERT_EQ(db()->setUcs(AcGePoint3d(3e6, 2e6, 0), AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0)),
              Acad::eOk);
    const AcGePoint3d base(3e6, 2e6, 0); // world
    const double w = Width();
    // Both drags have user X 300 against the base's 0, yet they fall on different sides: the side
    // follows world x, 100 more or 100 less than the base, while the shoulder itself runs along
    // the user X axis.
    const struct {
        const char* drag;   // user coordinates
        AcGePoint3d end;    // world
        AcGeVector3d along; // world direction of the shoulder
    } cases[] = {
        // right of the base, then left of it
        {"@drag 300,100\n", AcGePoint3d(3e6 + 100, 2e6 - 300, 0), AcGeVector3d(0, -1, 0)},
        {"@drag 300,-100\n", AcGePoint3d(3e6 - 100, 2e6 - 300, 0), AcGeVector3d(0, 1, 0)},
    };
    for (const auto& c : cases) {
        // Clears the previous case's primitives, so the four counted below come from this run.
        acedHostResetJigPreview();
        EXPECT_EQ(Run(base, c.drag), AcEdJig::kCancel) << c.drag; // the input runs out
        const auto& preview = acedHostJigPreview().primitives();
        ASSERT_EQ(preview.size(), 4u) << c.drag;
        ExpectNear(preview[0].points[1], c.end, "leader");
        ExpectNear(preview[1].points[1], c.end + c.along * (w + 40.0), "shoulder");
        // A shoulder along world +Y is the left-hand case, where the text starts at the far end,
        // one width along. On the right it starts at the leader's end, so the shift is zero.
        const AcGeVector3d shift = c.along.y > 0 ? c.along * w : AcGeVector3d();
        // The 20 is along world X because that is the user's Y here; the first case gives (3e6 +
        // 120, 2e6 - 300).
        ExpectNear(preview[2].position, c.end + AcGeVector3d(20, 0, 0) + shift, "text 1");
    }
}
