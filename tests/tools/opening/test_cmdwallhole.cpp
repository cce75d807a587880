/*
 * Runs the wall hole command on small drawings and checks what it leaves behind. A test adds
 * walls, beams and pipework, queues the script line that answers the selection prompt, runs the
 * command, then reads the wall's opening list, the beam's holes and the transcript. Input queue
 * and transcript are shared by the whole process, so the fixture empties them before and after a
 * test. The last test takes seeded random drawings instead and compares the saved text of two runs
 * that differ in one flag of RunWallHole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cmdwallhole.h"
#include "db/dbblockref.h"
#include "host/control/hostcontrol.h"
#include "host/codecs/kivcodecs.h"
#include "host/control/hostinput.h"
#include "host/drawing/drawingfile.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdptrlist.h"
#include "openingfixtures.h"

using namespace openingfix;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Has to match the command's prompt to the byte: Messages() finds the prompts by this text, and
// one it does not find would be counted as a message.
const char* const kPrompt = "\n请选择墙体或梁<退出>";

// The positions of the openings of a wall, in its list order.
std::vector<AcGePoint3d> OpeningsOf(AcDbObjectId wallId) {
    std::vector<AcGePoint3d> positions;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, wallId, AcDb::kForRead) != Acad::eOk) return positions;
    const TDPtrList<AcDbSoftPointerId>& list = TDbWall::cast(entity)->GetOpeningIdList();
    for (int i = 0; i < list.Length(); ++i) {
        AcDbEntity* opening = nullptr;
        if (acdbOpenAcDbEntity(opening, *list[i], AcDb::kForRead) != Acad::eOk) continue;
        // Kind 2 is what the insertion gives its openings; a door of kind 1 in the same list is
        // left out, so a wall with nothing but a door reports none.
        if (TDbOpening::cast(opening)->GetKind() == 2)
            positions.push_back(TDbOpening::cast(opening)->GetPosition().AsPoint());
        opening->close();
    }
    entity->close();
    return positions;
}

int HolesOf(AcDbObjectId beamId) {
    AcDbEntity* entity = nullptr;
    // -1 keeps a beam that does not open apart from one without holes.
    if (acdbOpenAcDbEntity(entity, beamId, AcDb::kForRead) != Acad::eOk) return -1;
    const int n = TDbVertSlab::cast(entity)->HoleCount();
    entity->close();
    return n;
}

class CmdWallHoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostcontrol::ClearInput();
        hostcontrol::InstallScriptInput();
        hostcontrol::ClearTranscript();
    }
    void TearDown() override {
        hostcontrol::ClearInput();
        hostcontrol::ClearTranscript();
    }

    // Runs the command with the selection answered by the script line.
    static void Run(const std::string& answer) {
        // Queued first, because the command asks for its selection while it runs and takes the
        // answer from the queue.
        hostcontrol::QueueInput(answer);
        CmdWallHole();
    }

    // What the runs wrote besides their prompts (each with the answer echoed on its line).
    static std::string Messages() {
        // A prompt is cut out from its leading line break up to the next one, the echoed answer
        // with it: prompt, "@select all" and a refusal on a new line leave just the refusal with
        // its line break.
        std::string t = hostcontrol::Transcript(), messages;
        const std::string prompt = kPrompt;
        for (size_t at = t.find(prompt); at != std::string::npos; at = t.find(prompt)) {
            // The prompt itself starts with a line break, so the search begins one past it; from
            // at it would find that same break, erase nothing and loop for ever.
            const size_t end = t.find('\n', at + 1);
            t.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
        return t;
    }

    TestDocument doc;
};

// The axis meets a wall along y = 0 squarely at (3000, 0, 1500) and reaches 3000 beyond it on both
// sides.
const P kDuctStart(3000, -3000, 1500), kDuctEnd(3000, 3000, 1500);

} // namespace

TEST_F(CmdWallHoleTest, ACancelledSelectionChangesNothing) {
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    AddDuct(doc.Db(), kDuctStart, kDuctEnd, {Int("I0", 0), Real("R2", 500), Real("R3", 300)});
    const std::vector<AcDbObjectId> before = BlockEntityIds(doc.Db()->currentSpaceId());
    Run("@select none");
    EXPECT_EQ(BlockEntityIds(doc.Db()->currentSpaceId()), before);
    EXPECT_TRUE(OpeningsOf(wall).empty());
    Run("@select " + HandleText(before[1])); // only a duct: the filter leaves nothing
    EXPECT_EQ(BlockEntityIds(doc.Db()->currentSpaceId()), before);
    EXPECT_EQ(Messages(), "");
}

TEST_F(CmdWallHoleTest, ADuctThroughAWallGetsAnOpening) {
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    AddDuct(doc.Db(), kDuctStart, kDuctEnd, {Int("I0", 0), Real("R2", 500), Real("R3", 300)});
    Run("@select all");
    EXPECT_EQ(Messages(), "");
    const std::vector<AcGePoint3d> openings = OpeningsOf(wall);
    ASSERT_EQ(openings.size(), 1u);
    // The position's z is the bottom of the opening, not the axis: 1500 - 180 = 1320, where 180 is
    // half the duct's 300 plus 30 of clearance.
    EXPECT_NEAR(openings[0].distanceTo(P(3000, 0, 1320)), 0.0, 1e-6);
    // Run again: the opening is there, so nothing more is made.
    Run("@select all");
    EXPECT_EQ(OpeningsOf(wall).size(), 1u);
}

TEST_F(CmdWallHoleTest, ClosedWallsAreSkippedAndOnlyReducersAmongFittingsHaveAnAxis) {
    auto* closed = NewWall(P(0, 0, 0), P(6000, 0, 0));
    closed->SetUsageFlag(3);
    const AcDbObjectId closedWall = AddTestEntity(doc.Db(), closed);
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 2000, 0), P(6000, 2000, 0));
    // Crosses both walls, at y 0 and y 2000, so the usage flag alone keeps the first one without
    // an opening; the two fittings below start at y 1000 and reach just the second.
    AddDuct(doc.Db(), P(1000, -1000, 1500), P(1000, 3000, 1500), {Int("I0", 1), Real("R2", 400)});
    AddFitting(doc.Db(), {Int("Runtime", 3)}, P(4000, 1000, 1500), P(4000, 3000, 1500));
    AddFitting(doc.Db(),
               {Int("Runtime", 4), Int("I0", 0), Real("R5", 300), Real("R6", 200), Int("I7", 0),
                Real("R7", 200), Real("R8", 200)},
               P(5000, 1000, 1500), P(5000, 3000, 1500));
    Run("@select all");
    EXPECT_EQ(Messages(), "");
    EXPECT_TRUE(OpeningsOf(closedWall).empty());
    const std::vector<AcGePoint3d> openings = OpeningsOf(wall);
    ASSERT_EQ(openings.size(), 2u); // the round duct and the reducer, not the other fitting
    EXPECT_NEAR(openings[0].x, 1000, 1e-6);
    EXPECT_NEAR(openings[1].x, 5000, 1e-6);
}

TEST_F(CmdWallHoleTest, AnElementCrossingTwoBeamsGivesEachOneHole) {
    const AcDbObjectId near = AddBeam(doc.Db(), P(0, 1000, 2600), P(6000, 1000, 2600), 300, 600);
    const AcDbObjectId far = AddBeam(doc.Db(), P(0, 2000, 2600), P(6000, 2000, 2600), 300, 600);
    AddTray(doc.Db(), P(3000, 0, 2700), P(3000, 3000, 2700), {Real("B", 200), Real("H", 100)});
    Run("@select all");
    EXPECT_EQ(HolesOf(near), 1);
    EXPECT_EQ(HolesOf(far), 1);
}

TEST_F(CmdWallHoleTest, OfTwoCompetingOpeningsTheFirstElementsIsMade) {
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    AddDuct(doc.Db(), P(3000, -3000, 1500), P(3000, 3000, 1500),
            {Int("I0", 0), Real("R2", 500), Real("R3", 300)});
    // The second's crossing lies outside the first one's opening, its own opening would overlap it.
    AddDuct(doc.Db(), P(3400, -3000, 1500), P(3400, 3000, 1500),
            {Int("I0", 0), Real("R2", 500), Real("R3", 300)});
    Run("@select all");
    // With the ducts' bare 500 the openings would take 2750 to 3250 and 3150 to 3650, sharing 100,
    // so the second is refused and told once. The order in which the ducts were added decides
    // which one wins.
    EXPECT_EQ(Messages(), "\n插入后, 该墙上的门窗将发生干涉! 拒绝插入!");
    const std::vector<AcGePoint3d> openings = OpeningsOf(wall);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_NEAR(openings[0].x, 3000, 1e-6);
}

TEST_F(CmdWallHoleTest, ACrossingAtAnExistingDoorIsPassedOverSilently) {
    const AcDbObjectId wallId = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    auto* door = new TDbOpening;
    door->SetKind(1);
    door->SetPosition(TADSGePoint3d(3000, 0, 0));
    door->SetWidth(1000);
    door->SetHeight(2100);
    door->SetStateWord(2); // skipped by the clash check, still a door here
    door->SetWallId(wallId);
    const AcDbObjectId doorId = AddTestEntity(doc.Db(), door);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, wallId, AcDb::kForWrite), Acad::eOk);
    // The door has to be in the wall's own list as well; SetWallId above sets just the door's side
    // of the link.
    TDbWall::cast(entity)->AddOpeningId(doorId);
    entity->close();
    // Crosses at x 3000, z 1000, inside the door's 2500 to 3500 by 0 to 2100. As the clash check
    // skips this door, silence and no opening mean that the crossing was dropped before an
    // insertion was tried.
    AddPipe(doc.Db(), P(3000, -3000, 1000), P(3000, 3000, 1000), 50);
    Run("@select all");
    EXPECT_EQ(Messages(), "");
    EXPECT_TRUE(OpeningsOf(wallId).empty());
}

TEST_F(CmdWallHoleTest, APipeInsideAnExternalReferenceIsMovedByTheBaseAndTheInsertion) {
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(9000, 0, 0));
    // The referenced drawing, a local that is destroyed before the fixture's doc.
    AcDbDatabase level;
    auto* pipe = new TDbPipe(P(0, -3000, 1000), P(0, 3000, 1000));
    pipe->SetDiameter(50);
    AddTestEntity(&level, pipe);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(doc.Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* xref = new AcDbBlockTableRecord;
    xref->setName("Level");
    xref->setOrigin(P(1000, 0, 0));
    xref->setPathName("level.kdwg.json");
    AcDbObjectId xrefId;
    ASSERT_EQ(table->add(xrefId, xref), Acad::eOk);
    xref->setXrefDatabase(&level);
    xref->close();
    table->close();
    auto* reference = new AcDbBlockReference(P(5000, 0, 0), xrefId);
    AddTestEntity(doc.Db(), reference);
    Run("@select all");
    EXPECT_EQ(Messages(), "");
    const std::vector<AcGePoint3d> openings = OpeningsOf(wall);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_NEAR(openings[0].x, 4000, 1e-6); // 0 - 1000 + 5000
    // Unlinks the local database while it still exists; doc outlives it and would otherwise keep a
    // pointer to a destroyed object.
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, xrefId, AcDb::kForWrite), Acad::eOk);
    block->setXrefDatabase(nullptr);
    block->close();
}

TEST_F(CmdWallHoleTest, AnAxisTooLongForTheArithmeticIsPassedOverAndTheDrawingStillSaves) {
    // A quarter-turn arc wall through (-1242.6, 10000), a pipe across it from x -1e160.
    auto* arc = NewWall(P(0, 7000, 0), P(0, 13000, 0));
    arc->SetArc(-kPi / 2);
    const AcDbObjectId wall = AddTestEntity(doc.Db(), arc);
    // The square of a length of 1e160 is 1e320, past the largest double of about 1.8e308, so a
    // squared length taken from this axis becomes infinite.
    AddPipe(doc.Db(), P(-1e160, 10000, 1500), P(1000, 10000, 1500), 100, 1);
    const std::vector<AcDbObjectId> before = BlockEntityIds(doc.Db()->currentSpaceId());
    Run("@select all");
    EXPECT_EQ(Messages(), "");
    EXPECT_TRUE(OpeningsOf(wall).empty());
    EXPECT_EQ(BlockEntityIds(doc.Db()->currentSpaceId()), before);
    hostcontrol::RegisterKivCodecs();
    std::string text, error;
    EXPECT_TRUE(hostcontrol::WriteDrawing(doc.Db(), text, &error)) << error;
}

namespace {

// A seeded tangle of walls (straight and curved), beams and pipework, moved by the offset: long and
// short axes across them, and axes that pass a wall's end within a fraction of the tolerance of the
// numbers there, so that only a search that allows for that tolerance finds them.
class RandomOpenings {
public:
    // The seed decides the sequence of numbers: two objects with the same seed and offset build
    // equal drawings, which the comparison of two runs rests on. An extra draw anywhere shifts
    // whatever is drawn after it.
    RandomOpenings(unsigned seed, const V3& offset) : m_random(seed), m_offset(offset) {}

    void Build(AcDbDatabase* db) {
        for (int i = 0; i < 24; ++i)
            AddElement(db);
        for (int i = 0; i < 60; ++i) {
            const P s = Place(), e = s + Direction() * Uniform(500, 30000);
            AddAxis(db, s, e);
        }
    }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_random); }
    P Place() { return P(Uniform(0, 20000), Uniform(0, 20000), 0) + m_offset; }
    V3 Direction() {
        const double angle = Uniform(0, 2 * kPi);
        return V3(std::cos(angle), std::sin(angle), 0);
    }

    void AddElement(AcDbDatabase* db) {
        const P s = Place();
        // Half of them square to the world axes, where a wall's box is no wider than the wall.
        const V3 square[4] = {V3(1, 0, 0), V3(0, 1, 0), V3(-1, 0, 0), V3(0, -1, 0)};
        const V3 along = Uniform(0, 1) < 0.5 ? square[static_cast<int>(Uniform(0, 4))] : Direction();
        const P e = s + along * Uniform(1000, 8000);
        const int kind = static_cast<int>(Uniform(0, 3));
        if (kind == 2) {
            AddBeam(db, s, e, 300, 600);
            return;
        }
        auto* wall = NewWall(s, e);
        if (kind == 1) wall->SetArc(Uniform(-kPi / 2, kPi / 2));
        AddTestEntity(db, wall);
        // Kind 0 is the straight wall, where along is the wall's direction at e; on a curved wall
        // it is the direction of the chord.
        if (kind == 0) AddGrazingAxis(db, e, along);
    }

    // An axis square to a straight wall just beyond its end, closer to both side ends than the
    // tolerance of the crossings there (the slack of the larger coordinate, 1e-14 of it).
    void AddGrazingAxis(AcDbDatabase* db, const P& end, const V3& along) {
        const double magnitude = std::max(std::fabs(end.x), std::fabs(end.y));
        // At x 9.25e6 the slack is 9.25e-8 and the axis passes 1.85e-8 to 5.55e-8 beyond the end,
        // while neighbouring doubles there are about 1.9e-9 apart. Below 10000 the floor of 1e-10
        // takes over.
        const double slack = std::max(1e-10, 1e-14 * magnitude);
        const P past = end + along * (slack * Uniform(0.2, 0.6));
        const V3 across(-along.y, along.x, 0);
        AddAxis(db, past - across * 2000, past + across * 2000);
    }

    void AddAxis(AcDbDatabase* db, P s, P e) {
        s.z = e.z = Uniform(500, 2500);
        switch (static_cast<int>(Uniform(0, 4))) {
        case 0:
            AddPipe(db, s, e, 50 + 50 * static_cast<int>(Uniform(0, 3)));
            break;
        case 1:
            AddDuct(db, s, e, {Int("I0", 0), Real("R2", Uniform(100, 600)), Real("R3", 200)});
            break;
        case 2:
            AddTray(db, s, e, {Real("B", 200), Real("H", 100)});
            break;
        default:
            AddFitting(db,
                       {Int("Runtime", 4), Int("I0", 1), Real("R5", 300), Int("I7", 0), Real("R7", 200),
                        Real("R8", 200)},
                       s, e);
        }
    }

    std::mt19937 m_random;
    V3 m_offset;
};

// The saved drawing and the transcript after the command over the whole seeded drawing.
std::string OpenAll(unsigned seed, const V3& offset, bool nearAxesOnly) {
    TestDocument doc;
    RandomOpenings(seed, offset).Build(doc.Db());
    hostcontrol::ClearTranscript();
    hostcontrol::QueueInput("@select all");
    RunWallHole(nearAxesOnly);
    std::string text, error;
    EXPECT_TRUE(hostcontrol::WriteDrawing(doc.Db(), text, &error)) << error;
    // The transcript goes in front, so that a refusal told in one run and not in the other counts
    // as a difference too.
    return hostcontrol::Transcript() + "\n" + text;
}

} // namespace

TEST_F(CmdWallHoleTest, TestingOnlyTheAxesNearAWallMakesTheSameOpenings) {
    hostcontrol::RegisterKivCodecs();
    // Farther offsets coarsen the coordinates and widen the tolerance, from under 3e-10 near the
    // origin to about 9e-8 at 9.25e6.
    for (const V3& offset : {V3(0, 0, 0), V3(3.5e6, 2.75e6, 0), V3(9.25e6, 6.5e6, 0)})
        for (unsigned seed = 1; seed <= 4; ++seed) {
            const std::string plain = OpenAll(seed, offset, false);
            EXPECT_EQ(OpenAll(seed, offset, true), plain) << "seed " << seed << " at " << offset.x;
            // Two runs that both made nothing would be equal as well; this keeps the comparison
            // from passing on drawings without openings.
            EXPECT_NE(plain.find("KIV_OPENING"), std::string::npos) << "no openings, seed " << seed;
        }
}
