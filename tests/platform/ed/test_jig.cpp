/*
 * Runs the drag loop of AcEdJig on scripted input. TestInput supplies the lines: "@drag x,y,z" is
 * a cursor sample and a bare point is a pick. drag() calls the jig's sampler, which asks
 * acquirePoint for the next point; when the point has changed, update() moves the entity and the
 * preview is drawn anew. The preview and the transcript belong to the host and outlive a test, so
 * SetUp clears both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dbline.h"
#include "ed/edjig.h"
#include "ed/edjighost.h"
#include "host/control/hostcontrol.h"
#include "testinput.h"

namespace {

// A jig that drags the end of a line from the origin; it answers kNoChange for a point that did not
// move, and passes every other status on.
class LineJig : public AcEdJig {
public:
    LineJig() : m_line(AcGePoint3d(), AcGePoint3d()) { m_line.setColorIndex(2); }
    DragStatus sampler() override {
        AcGePoint3d p;
        const DragStatus status = acquirePoint(p);
        // On any other status m_end is left alone, so a cancelled drag keeps the last good point.
        if (status != kNormal) return status;
        // m_end starts at the origin, so a first sample at 0,0,0 would count as no movement.
        if (p == m_end) return kNoChange;
        m_end = p;
        return kNormal;
    }
    Adesk::Boolean update() override {
        ++updates;
        m_line.setEndPoint(m_end);
        return true;
    }
    // The override is const but has to hand out a pointer to a non-const entity. The line remains
    // a member of the jig, so the caller must not delete it.
    AcDbEntity* entity() const override { return const_cast<AcDbLine*>(&m_line); }
    AcGePoint3d end() const { return m_end; }
    int updates = 0;

private:
    AcDbLine m_line;
    AcGePoint3d m_end;
};

// A sampler that never asks for input.
class IdleJig : public AcEdJig {
public:
    DragStatus sampler() override { return kNoChange; }
};

class Jig : public ::testing::Test {
protected:
    void SetUp() override {
        acedHostResetJigPreview();
        hostcontrol::ClearTranscript();
    }

    TestInput input;
};

} // namespace

TEST_F(Jig, CursorSamplesUpdateAndDrawThePickEndsNormally) {
    // 1,0 moves the end, its repeat does not, then 2,0,0 and the pick 3,1 do: three updates and
    // three frames from four lines. Blanks around the numbers are accepted, and a missing z is 0.
    input.lines = {"@drag 1,0", "@drag 1,0", "@drag  2 , 0 ,0 ", "3,1"};
    LineJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.updates, 3); // the repeated sample changed nothing
    EXPECT_EQ(acedHostJigFrames(), 3);
    EXPECT_EQ(jig.end(), AcGePoint3d(3, 1, 0));
    const auto& preview = acedHostJigPreview().primitives();
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].color, 2);
    EXPECT_EQ(preview[0].points.back(), AcGePoint3d(3, 1, 0));
    EXPECT_EQ(hostcontrol::Transcript(), "3,1"); // the pick is echoed, the samples are not
}

TEST_F(Jig, APickWhereTheCursorStandsEndsTheDragToo) {
    // The sampler answers kNoChange for the pick because the cursor is already there. The drag has
    // to end normally all the same, without a second update.
    input.lines = {"@drag 2,0,5", "2,0,5", "@drag 5,5"};
    LineJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.updates, 1);
    EXPECT_EQ(jig.end(), AcGePoint3d(2, 0, 5));
    EXPECT_EQ(input.lines.size(), 1u); // the rest is left for whoever asks next
}

TEST_F(Jig, EnterCountsOnlyWhenANullResponseIsAccepted) {
    // By default an empty line is passed over, and the pick after it ends the drag.
    input.lines = {"", "1,1"};
    LineJig ignoring;
    EXPECT_EQ(ignoring.drag(), AcEdJig::kNormal);

    // A line of blanks counts as Enter. The pick after it is not consumed.
    input.lines = {"@drag 1,1", "  ", "1,1"};
    LineJig accepting;
    accepting.setUserInputControls(AcEdJig::kNullResponseAccepted);
    EXPECT_EQ(accepting.drag(), AcEdJig::kNull);
    EXPECT_EQ(input.lines.size(), 1u);
}

TEST_F(Jig, LinesThatAreNoPointCancelAndAreHandedBack) {
    // The first drag takes the good sample and is then cancelled by "abc"; each later line cancels
    // a drag of its own. Nine lines therefore give eight cancelled drags, and the rejections are
    // numbered from 2. The value 1e400 is too large for a double.
    input.lines = {"@drag 1,1", "abc",     "@drag 1",      "@drag", "1,nan",
                   "1e400,0",   "1,2,3,4", "@click 200 1", "x,1"};
    int cancelled = 0;
    while (!input.lines.empty()) {
        LineJig jig;
        cancelled += jig.drag() == AcEdJig::kCancel ? 1 : 0;
    }
    EXPECT_EQ(cancelled, 8);
    EXPECT_EQ(input.rejected,
              (std::vector<std::string>{
                  "2: abc: not a point (cancelled)", "3: @drag: 1: not a point (cancelled)",
                  "4: @drag: no point: not a point (cancelled)", "5: 1,nan: not a point (cancelled)",
                  "6: 1e400,0: not a point (cancelled)", "7: 1,2,3,4: not a point (cancelled)",
                  "8: @click: not a point (cancelled)", "9: x,1: not a point (cancelled)"}));
}

TEST_F(Jig, TheEndOfInputCancels) {
    input.lines = {"@drag 1,1"};
    LineJig ended;
    EXPECT_EQ(ended.drag(), AcEdJig::kCancel);
    EXPECT_EQ(ended.updates, 1);

    // Having no input source at all ends a drag just as running out of lines does.
    acedHostSetInputSource(nullptr);
    LineJig sourceless;
    EXPECT_EQ(sourceless.drag(), AcEdJig::kCancel);
    acedHostSetInputSource(&input);
}

TEST_F(Jig, ADragThatTakesNoInputEnds) {
    IdleJig jig;
    // The sampler never takes a line, so waiting for input to run out would loop for ever; drag()
    // has to notice this and cancel.
    EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
    EXPECT_EQ(input.taken, 0);
    AcGePoint3d p(4, 4, 4);
    EXPECT_EQ(jig.acquirePoint(p, AcGePoint3d()), AcEdJig::kCancel); // no input left
    // A cancelled acquirePoint leaves the caller's point as it was.
    EXPECT_EQ(p, AcGePoint3d(4, 4, 4));
    // IdleJig overrides neither entity() nor dimData(), so these are the base class's answers.
    EXPECT_EQ(jig.entity(), nullptr);
    EXPECT_EQ(jig.dimData(1.0), nullptr);
}
