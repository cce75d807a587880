#include <gtest/gtest.h>

#include <deque>

#include "db/dbline.h"
#include "ed/edjig.h"
#include "ed/edjighost.h"

namespace {

std::deque<AcEdJigInput> gInputs;
int gTaken = 0;

AcEdJigInput NextScripted() {
    ++gTaken;
    if (gInputs.empty()) return AcEdJigInput{};
    const AcEdJigInput input = gInputs.front();
    gInputs.pop_front();
    return input;
}

AcEdJigInput Cursor(double x, double y) {
    return {AcEdJigInput::kCursor, AcGePoint3d(x, y, 0)};
}
AcEdJigInput Pick(double x, double y) {
    return {AcEdJigInput::kPick, AcGePoint3d(x, y, 0)};
}
AcEdJigInput Of(AcEdJigInput::Kind kind) {
    return {kind, AcGePoint3d()};
}

// A jig that drags the end of a line from the origin; it answers kNoChange for a point that did not
// move, and passes every other status on.
class LineJig : public AcEdJig {
public:
    LineJig() : m_line(AcGePoint3d(), AcGePoint3d()) { m_line.setColorIndex(2); }
    DragStatus sampler() override {
        AcGePoint3d p;
        const DragStatus status = acquirePoint(p);
        if (status != kNormal) return status;
        if (p == m_end) return kNoChange;
        m_end = p;
        return kNormal;
    }
    Adesk::Boolean update() override {
        ++updates;
        m_line.setEndPoint(m_end);
        return true;
    }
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
        gInputs.clear();
        gTaken = 0;
        m_before = acedHostSetJigInputSource(&NextScripted);
        acedHostResetJigPreview();
    }
    void TearDown() override { acedHostSetJigInputSource(m_before); }

private:
    AcEdJigInputSource m_before = nullptr;
};

} // namespace

TEST_F(Jig, CursorSamplesUpdateAndDrawThePickEndsNormally) {
    gInputs = {Cursor(1, 0), Cursor(1, 0), Cursor(2, 0), Pick(3, 1)};
    LineJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.updates, 3); // the repeated sample changed nothing
    EXPECT_EQ(acedHostJigFrames(), 3);
    EXPECT_EQ(jig.end(), AcGePoint3d(3, 1, 0));
    const auto& preview = acedHostJigPreview().primitives();
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].color, 2);
    EXPECT_EQ(preview[0].points.back(), AcGePoint3d(3, 1, 0));
}

TEST_F(Jig, APickWhereTheCursorStandsEndsTheDragToo) {
    gInputs = {Cursor(2, 0), Pick(2, 0), Cursor(5, 5)};
    LineJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.updates, 1);
    EXPECT_EQ(gInputs.size(), 1u); // the rest is left for whoever asks next
}

TEST_F(Jig, EnterCountsOnlyWhenANullResponseIsAccepted) {
    gInputs = {Of(AcEdJigInput::kEnter), Pick(1, 1)};
    LineJig ignoring;
    EXPECT_EQ(ignoring.drag(), AcEdJig::kNormal);

    gInputs = {Cursor(1, 1), Of(AcEdJigInput::kEnter), Pick(1, 1)};
    LineJig accepting;
    accepting.setUserInputControls(AcEdJig::kNullResponseAccepted);
    EXPECT_EQ(accepting.drag(), AcEdJig::kNull);
    EXPECT_EQ(gInputs.size(), 1u);
}

TEST_F(Jig, OtherAnswersAndTheEndOfInput) {
    gInputs = {Cursor(1, 1), Of(AcEdJigInput::kNotAPoint)};
    LineJig other;
    EXPECT_EQ(other.drag(), AcEdJig::kOther);

    gInputs = {Cursor(1, 1)};
    LineJig ended;
    EXPECT_EQ(ended.drag(), AcEdJig::kCancel);
    EXPECT_EQ(ended.updates, 1);

    acedHostSetJigInputSource(nullptr);
    LineJig sourceless;
    EXPECT_EQ(sourceless.drag(), AcEdJig::kCancel);
}

TEST_F(Jig, ADragThatTakesNoInputEnds) {
    IdleJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
    EXPECT_EQ(gTaken, 0);
    AcGePoint3d p(4, 4, 4);
    EXPECT_EQ(jig.acquirePoint(p, AcGePoint3d()), AcEdJig::kCancel); // no input left
    EXPECT_EQ(p, AcGePoint3d(4, 4, 4));
    EXPECT_EQ(jig.entity(), nullptr);
    EXPECT_EQ(jig.dimData(1.0), nullptr);
}
