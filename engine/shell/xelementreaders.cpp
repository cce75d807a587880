/*
 * Pulls single values out of stairs, corner windows, openings and pipes, and the running command's
 * name out of the current document's data. The StairRise overloads differ in how they arrive at
 * the number of steps; Rise then multiplies that number by the step height. Four stair types with
 * two step counts share one template. Nothing is kept between calls, so the readers can be used in
 * any order.
 */
#include "xelementreaders.h"

#include "kiv_core/kivdocdata.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbstair.h"
#include "kiv_watermodel/tdbpipe.h"

namespace {

// The counts are widened before they are added, so no sum wraps at 8 bits.
double Rise(const TDbStair* stair, int steps) {
    // For example, 20 steps of height 150.0 rise 3000.0.
    return stair ? static_cast<double>(steps) * stair->GetStepHeight() : 0.0;
}

int Steps(Adesk::UInt8 a, Adesk::UInt8 b) {
    return static_cast<int>(a) + static_cast<int>(b);
}

// Stair has to convert to TDbStair and offer both count getters. The null test is needed here
// although Rise has its own, because the getters run before Rise is entered.
template <class Stair> double TwoFlightRise(const Stair* stair) {
    return stair ? Rise(stair, Steps(stair->GetStepNum1(), stair->GetStepNum2())) : 0.0;
}

} // namespace

double StairRise(const TDbRectStair* stair) {
    return TwoFlightRise(stair);
}

double StairRise(const TDbParallelStair* stair) {
    return TwoFlightRise(stair);
}

double StairRise(const TDbCornerStair* stair) {
    return TwoFlightRise(stair);
}

double StairRise(const TDbScissorsStair* stair) {
    return TwoFlightRise(stair);
}

double StairRise(const TDbDoubleMulStair* stair) {
    if (!stair) return 0.0;
    // The third count is added to an int, so it is widened as well: 100, 100 and 100 give 300
    // steps.
    return Rise(stair, Steps(stair->GetStepNum1(), stair->GetStepNum2()) + stair->GetStepNum3());
}

double StairRise(const TDbCrossStair* stair) {
    return stair ? Rise(stair, stair->GetStepNum()) : 0.0;
}

double StairRise(const TDbTriangleStair* stair) {
    // The one count is climbed three times: 10 steps of 150.0 rise 1500.0 each time, 4500.0 in
    // all.
    return stair ? Rise(stair, stair->GetStepNum()) * 3.0 : 0.0;
}

double StairRise(const TDbRectCornerStair* stair) {
    if (!stair) return 0.0;
    // The counts are held as int, so doubling one below cannot wrap at 8 bits.
    const int c1 = stair->GetStepNum1(), c2 = stair->GetStepNum2();
    const int c3 = stair->GetStepNum3(), c4 = stair->GetStepNum4();
    const bool symmetric = IsRectCornerStairSymmetric(stair) != 0;
    switch (stair->GetFlightCount()) {
    case 2:
        return Rise(stair, c1 + c2);
    case 3:
        // With counts 5, 3 and 4 this climbs 12 steps, or 13 (5 + 3 + 5) when symmetric; the
        // stored third count is then ignored.
        return Rise(stair, symmetric ? 2 * c1 + c2 : c1 + c2 + c3);
    // Takes every flight count other than 2 and 3, not just 4. Symmetric counts 5 and 3 give 16
    // steps.
    default:
        return Rise(stair, symmetric ? 2 * c1 + 2 * c2 : c1 + c2 + c3 + c4);
    }
}

double GetMultiStairElevation(const TDbMultiStair* stair) {
    return stair ? stair->GetElevation() : 0.0;
}

double GetMultiStairHeight(const TDbMultiStair* stair) {
    return stair ? stair->GetStairHeight() : 0.0;
}

int IsRectCornerStairSymmetric(const TDbRectCornerStair* stair) {
    // The conditional covers the whole && expression, so the result is exactly 1 or 0 and not the
    // raw flag bit.
    return stair && (stair->GetFlags() & TDbStair::kSymmetric) ? 1 : 0;
}

double GetCornerWinSize(const TDbCornerWin* window) {
    return window ? window->GetSize() : 0.0;
}

double GetCornerWinHeight(const TDbCornerWin* window) {
    return window ? window->GetHeight() : 0.0;
}

double GetCornerWinElevation(const TDbCornerWin* window) {
    return window ? window->GetElevation() : 0.0;
}

int IsCornerWinHoleLike(const TDbCornerWin* window) {
    return window && (window->GetFlags() & TDbCornerWin::kHoleLike) ? 1 : 0;
}

AcDbObjectId GetCornerWinWallId1(const TDbCornerWin* window) {
    return window ? window->GetWallId1() : AcDbObjectId();
}

AcDbObjectId GetCornerWinWallId2(const TDbCornerWin* window) {
    return window ? window->GetWallId2() : AcDbObjectId();
}

int GetOpeningKind(const TOpeningData* data) {
    return data ? data->GetKind() : 0;
}

double GetOpeningWidth(const TOpeningData* data) {
    return data ? data->GetWidth() : 0.0;
}

double GetOpeningHeight(const TOpeningData* data) {
    return data ? data->GetHeight() : 0.0;
}

double GetOpeningElevation(const TOpeningData* data) {
    return data ? data->GetElevation() : 0.0;
}

AcDbObjectId GetOpeningWallId(const TOpeningData* data) {
    return data ? data->GetWallId() : AcDbObjectId();
}

unsigned int GetFirstWord(const TOpeningData* data) {
    // The cast keeps the 32-bit pattern without a sign: a word of -1 would read as 4294967295.
    return data ? static_cast<Adesk::UInt32>(data->GetStyleWord()) : 0u;
}

int GetPipeSystemCode(const TDbPipe* pipe) {
    return pipe ? pipe->GetSystemCode() : 0;
}

// No copy is made here; the caller gets the very pointer that GetSizeText returns.
const char* GetPipeSizeText(const TDbPipe* pipe) {
    return pipe ? pipe->GetSizeText() : nullptr;
}

double GetPipeDiameter(const TDbPipe* pipe) {
    return pipe ? pipe->GetDiameter() : 0.0;
}

double GetInsulateThick(const TDbPipe* pipe) {
    // This preset is the answer for a null pipe and for a field that GFD leaves unwritten.
    double value = 0.0;
    if (pipe) pipe->GetFields().GFD("INSULATE_THICK", value);
    return value;
}

int GetPipeKind(const TDbPipe* pipe) {
    return pipe ? static_cast<int>(pipe->GetKind()) : 0;
}

// The document data is looked up on each call, so the answer follows a change of the current
// document.
const char* GetCurCommandName() {
    PelmPerDocData* data = GetCurDocData();
    return data ? data->GetCurCommand() : nullptr;
}
