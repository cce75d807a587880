// Readers of single data items of the kernel's and the water module's elements.
//
// Each reader takes an object the caller already holds open for read and changes nothing. A null
// object reads as 0 (0.0, the null id, a null text). Stair rises add the unsigned 8-bit step counts
// as integers, so counts of 200 and 100 give 300 steps, never a wrapped byte.
#pragma once

#include "db/dbobjectid.h"

class TDbAutoStair;
class TDbCornerStair;
class TDbCornerWin;
class TDbCrossStair;
class TDbDoubleMulStair;
class TDbMultiStair;
class TDbParallelStair;
class TDbPipe;
class TDbRectCornerStair;
class TDbRectStair;
class TDbScissorsStair;
class TDbTriangleStair;
class TOpeningData;

// Total rise of a stair: its step height times the number of steps its flights climb.
double StairRise(const TDbRectStair* stair);
double StairRise(const TDbParallelStair* stair);
double StairRise(const TDbCornerStair* stair);
double StairRise(const TDbScissorsStair* stair);
double StairRise(const TDbDoubleMulStair* stair);
double StairRise(const TDbCrossStair* stair);
double StairRise(const TDbTriangleStair* stair);
// Two flights climb the first two counts; three flights the first three, or, for a symmetric
// stair, the first count twice and the second; more flights all four, or, symmetric, the first two
// twice.
double StairRise(const TDbRectCornerStair* stair);

double GetMultiStairElevation(const TDbMultiStair* stair);
double GetMultiStairHeight(const TDbMultiStair* stair);
// Bit 0x80000 of the stair's flag word.
int IsRectCornerStairSymmetric(const TDbRectCornerStair* stair);

// The length a corner window's description prints before its height.
double GetCornerWinSize(const TDbCornerWin* window);
double GetCornerWinHeight(const TDbCornerWin* window);
double GetCornerWinElevation(const TDbCornerWin* window);
// Bit 8 of the window's flag word: the window counts as a hole.
int IsCornerWinHoleLike(const TDbCornerWin* window);
AcDbObjectId GetCornerWinWallId1(const TDbCornerWin* window);
AcDbObjectId GetCornerWinWallId2(const TDbCornerWin* window);

// Opening kind 2 is a hole.
int GetOpeningKind(const TOpeningData* data);
double GetOpeningWidth(const TOpeningData* data);
double GetOpeningHeight(const TOpeningData* data);
double GetOpeningElevation(const TOpeningData* data);
AcDbObjectId GetOpeningWallId(const TOpeningData* data);
// The opening's named 32-bit field, which the shell factory only tells 0 from non-zero.
unsigned int GetFirstWord(const TOpeningData* data);

int GetPipeSystemCode(const TDbPipe* pipe);
const char* GetPipeSizeText(const TDbPipe* pipe);
double GetPipeDiameter(const TDbPipe* pipe);
// The pipe's entity field "INSULATE_THICK"; 0.0 when it has none.
double GetInsulateThick(const TDbPipe* pipe);
// The unsigned 16-bit kind, widened without sign.
int GetPipeKind(const TDbPipe* pipe);

// The command running in the active document; null without the host's per-document data.
const char* GetCurCommandName();
