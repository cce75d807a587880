/*
 * Checks the free functions that read single items out of stairs, corner windows, openings and
 * pipes. The tests build an element in memory, set its items through its setters and compare what
 * the readers return, so no drawing is needed for them. Template helpers give different stair
 * classes five step counts, chosen so that the expected rise shows which of the counts a class
 * uses. The last test is of another kind: it registers a command that stores the running command's
 * name in a string of this file, which is compared after the command has ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "ed/edcommandstack.h"
#include "host/control/hostcommands.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbstair.h"
#include "kiv_watermodel/tdbpipe.h"
#include "rx/rxdictionary.h"
#include "testdrawing.h"
#include "xelementreaders.h"

namespace {

// A template, because the setters are called on the concrete stair type. The counts are narrowed
// to 8 bits, so 255 is the largest a test can pass.
template <class Stair>
void SetSteps(Stair& stair, double stepHeight, int c0, int c1, int c2, int c3, int c4) {
    stair.SetStepHeight(stepHeight);
    const int counts[5] = {c0, c1, c2, c3, c4};
    for (int i = 0; i < 5; ++i)
        stair.SetStepNum(i, static_cast<Adesk::UInt8>(counts[i]));
}

template <class Stair> double RiseOf(double stepHeight, int c0, int c1, int c2, int c3, int c4) {
    Stair stair;
    SetSteps(stair, stepHeight, c0, c1, c2, c3, c4);
    // The type of the pointer decides at compile time which rise calculation runs, so the stair is
    // passed as its own class.
    return StairRise(&stair);
}

double RectCornerRise(int flights, bool symmetric) {
    TDbRectCornerStair stair;
    // With a step height of 1 the rise equals the number of steps counted.
    SetSteps(stair, 1.0, 0, 10, 8, 6, 4);
    stair.SetFlightCount(static_cast<Adesk::UInt8>(flights));
    // Bit 0x1 is set in both cases, so a reader that took a non-zero flag word for symmetry would
    // fail.
    stair.SetFlags(symmetric ? TDbStair::kSymmetric | 0x1 : 0x1);
    return StairRise(&stair);
}

// Makes an id from a plain number. The tests only store and compare such ids, so no object has to
// stand behind them.
AcDbObjectId Id(int value) {
    AcDbObjectId id;
    id.setFromOldId(value);
    return id;
}

std::string gSeenCommand;

void RecordCommandName() {
    const char* name = GetCurCommandName();
    // Assigning a null pointer to a std::string is undefined, so a missing name is stored as a
    // text that fails the comparison visibly.
    gSeenCommand = name ? name : "(null)";
}

} // namespace

// Counts of 200 and more would wrap if they were added as bytes.
TEST(StairRise, EveryClassAddsItsStepCountsAsIntegers) {
    // (200 + 100) x 10 = 3000; the nines stand in places this class must not count. Added as
    // bytes, 300 would become 44 and the rise 440.
    EXPECT_DOUBLE_EQ((RiseOf<TDbRectStair>(10.0, 9, 200, 100, 9, 9)), 3000.0);
    EXPECT_DOUBLE_EQ((RiseOf<TDbParallelStair>(10.0, 9, 200, 100, 9, 9)), 3000.0);
    EXPECT_DOUBLE_EQ((RiseOf<TDbCornerStair>(10.0, 9, 255, 255, 9, 9)), 5100.0);
    EXPECT_DOUBLE_EQ((RiseOf<TDbScissorsStair>(10.0, 9, 130, 140, 9, 9)), 2700.0);
    EXPECT_DOUBLE_EQ((RiseOf<TDbDoubleMulStair>(1.0, 9, 200, 100, 50, 9)), 350.0);
    // Here just the first count matters: 20 x 150 = 3000.
    EXPECT_DOUBLE_EQ((RiseOf<TDbCrossStair>(150.0, 20, 1, 2, 3, 4)), 3000.0);
    // The first count is taken three times: 3 x 12 x 150 = 5400.
    EXPECT_DOUBLE_EQ((RiseOf<TDbTriangleStair>(150.0, 12, 1, 2, 3, 4)), 5400.0);
}

TEST(StairRise, RectangularCornerStairCountsByFlightsAndSymmetry) {
    // Two flights give 10 + 8 = 18 whether or not the stair is symmetric.
    EXPECT_DOUBLE_EQ(RectCornerRise(2, false), 18.0);
    EXPECT_DOUBLE_EQ(RectCornerRise(2, true), 18.0);
    EXPECT_DOUBLE_EQ(RectCornerRise(3, false), 24.0);
    // 28 equals 10 + 8 + 10, against 10 + 8 + 6 = 24 without symmetry.
    EXPECT_DOUBLE_EQ(RectCornerRise(3, true), 28.0);
    EXPECT_DOUBLE_EQ(RectCornerRise(4, false), 28.0);
    // 36 equals 2 x (10 + 8), against 10 + 8 + 6 + 4 = 28 without symmetry.
    EXPECT_DOUBLE_EQ(RectCornerRise(4, true), 36.0);
    // A flight count of 0 gives the same rise as four flights.
    EXPECT_DOUBLE_EQ(RectCornerRise(0, false), 28.0);
}

TEST(StairRise, NullStairRisesNothing) {
    // The cast gives the null pointer a stair type, from which the calculation is chosen.
    EXPECT_EQ(StairRise(static_cast<const TDbRectStair*>(nullptr)), 0.0);
    EXPECT_EQ(StairRise(static_cast<const TDbRectCornerStair*>(nullptr)), 0.0);
}

TEST(ElementReaders, MultiStairElevationAndHeight) {
    TDbMultiStair stair;
    stair.SetElevation(300.0);
    stair.SetStairHeight(2800.0);
    EXPECT_EQ(GetMultiStairElevation(&stair), 300.0);
    EXPECT_EQ(GetMultiStairHeight(&stair), 2800.0);
}

TEST(ElementReaders, SymmetryIsBit19OfTheStairFlags) {
    TDbRectCornerStair stair;
    // Bit 19 is 0x80000. The values are no bits, its neighbours 18 and 20, and all bits except 19.
    for (Adesk::UInt32 flags : {0x0u, 0x40000u, 0x100000u, 0xFFF7FFFFu}) {
        stair.SetFlags(flags);
        EXPECT_EQ(IsRectCornerStairSymmetric(&stair), 0) << flags;
    }
    for (Adesk::UInt32 flags : {0x80000u, 0xFFFFFFFFu}) {
        stair.SetFlags(flags);
        EXPECT_EQ(IsRectCornerStairSymmetric(&stair), 1) << flags;
    }
}

TEST(ElementReaders, CornerWindowIsHoleLikeByBit3OfItsFlags) {
    TDbCornerWin window;
    // Bit 3 is 0x8: the bits below it, the one above it and all the others together must not
    // count.
    for (Adesk::UInt32 flags : {0x0u, 0x7u, 0x10u, 0xFFFFFFF7u}) {
        window.SetFlags(flags);
        EXPECT_EQ(IsCornerWinHoleLike(&window), 0) << flags;
    }
    for (Adesk::UInt32 flags : {0x8u, 0xFu, 0xFFFFFFFFu}) {
        window.SetFlags(flags);
        EXPECT_EQ(IsCornerWinHoleLike(&window), 1) << flags;
    }
    EXPECT_EQ(IsCornerWinHoleLike(nullptr), 0);
}

TEST(ElementReaders, CornerWindowItems) {
    TDbCornerWin window;
    window.SetElevation(900.0);
    window.SetHeight(1500.0);
    window.SetSize(2400.0);
    window.SetWallId1(Id(41));
    window.SetWallId2(Id(42));
    EXPECT_EQ(GetCornerWinElevation(&window), 900.0);
    EXPECT_EQ(GetCornerWinHeight(&window), 1500.0);
    EXPECT_EQ(GetCornerWinSize(&window), 2400.0);
    EXPECT_EQ(GetCornerWinWallId1(&window), Id(41));
    EXPECT_EQ(GetCornerWinWallId2(&window), Id(42));
}

TEST(ElementReaders, OpeningItemsAndItsStyleWord) {
    TDbOpening opening;
    opening.SetKind(TOpeningData::kHole);
    opening.SetWidth(800.0);
    opening.SetHeight(2100.0);
    // The z of the position, 150, is what the elevation reader returns.
    opening.SetPosition(TADSGePoint3d(5, 6, 150));
    opening.SetWallId(Id(77));
    const TOpeningData* data = &opening;
    EXPECT_EQ(GetOpeningKind(data), 2);
    EXPECT_EQ(GetOpeningWidth(data), 800.0);
    EXPECT_EQ(GetOpeningHeight(data), 2100.0);
    EXPECT_EQ(GetOpeningElevation(data), 150.0);
    EXPECT_EQ(GetOpeningWallId(data), Id(77));
    EXPECT_EQ(GetFirstWord(data), 0u);
    // Only the top bit is set, and in the next case only bit 16; a reader that looked at the low
    // 16 bits would see zero in both.
    opening.SetStyleWord(static_cast<Adesk::Int32>(0x80000000u));
    EXPECT_NE(GetFirstWord(data), 0u);
    opening.SetStyleWord(0x10000);
    EXPECT_NE(GetFirstWord(data), 0u);
    opening.SetStateWord(0xFFFF); // the state word is another item
    opening.SetStyleWord(0);
    EXPECT_EQ(GetFirstWord(data), 0u);
}

TEST(ElementReaders, PipeItems) {
    TDbPipe pipe(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    pipe.SetDiameter(100.0);
    pipe.SetSystemCode(31);
    pipe.SetSizeText("DN100");
    // All 16 bits set must read as 65535 and not as -1.
    pipe.SetKind(0xFFFF);
    // A pipe without the field has no insulation thickness, which reads as 0.0 and not as an
    // error.
    EXPECT_EQ(GetInsulateThick(&pipe), 0.0);
    pipe.GetFields().SetField("INSULATE_THICK", 50.0);
    EXPECT_EQ(GetPipeDiameter(&pipe), 100.0);
    // The insulation lies on both sides of the pipe: 100 + 2 x 50 = 200.
    EXPECT_EQ(GetPipeDiameter(&pipe) + 2 * GetInsulateThick(&pipe), 200.0);
    EXPECT_EQ(GetPipeSystemCode(&pipe), 31);
    EXPECT_STREQ(GetPipeSizeText(&pipe), "DN100");
    EXPECT_EQ(GetPipeKind(&pipe), 65535);
}

TEST(ElementReaders, RunningCommandNameOfTheActiveDocument) {
    // No document gives null, while a document with no command running gives an empty string.
    EXPECT_EQ(GetCurCommandName(), nullptr);
    TestDocument doc;
    ASSERT_NE(GetCurCommandName(), nullptr);
    EXPECT_STREQ(GetCurCommandName(), "");
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
    ASSERT_EQ(
        stack->addCommand("READERS", "3DORBIT", "3DORBIT", ACRX_CMD_MODAL, &RecordCommandName, nullptr, 1),
        Acad::eOk);
    // Started in lower case, but the name recorded inside is the registered upper-case one.
    EXPECT_TRUE(hostcontrol::RunCommand("3dorbit"));
    stack->removeGroup("READERS");
    EXPECT_EQ(gSeenCommand, "3DORBIT");
}
