// The opening tool's command: openings in the selected walls and holes in the selected beams
// wherever the axis of a water pipe, cable tray, duct or duct reducer passes through them.
//
// CmdWallHole asks for walls and beams ("\n请选择墙体或梁<退出>"; a cancelled or empty selection ends
// it with nothing done), takes the axes of the pipework inside every external reference of the
// drawing, turns each wall and beam into its two plan side curves and, in the order of the
// selection, adds the axes of the pipework whose plan extents meet its first side (a crossing
// window along a straight side, a crossing polygon over an arc side's extents) and sizes and makes
// an opening for every axis held at that moment that crosses both sides, unless a wall already has
// an opening at that place.
//
// The axis of an element runs from its start to its end: a water pipe's curve, a tray's or duct's
// run, a reducer's "Pt0" to "Pt2" (other duct fittings have none). An element of an external
// reference (one level: a reference inside it is not read) is moved by the reference's block
// transform after the block's base point is taken off.
//
// CollectWallSides skips walls whose usage flag is 3 and gives a beam the lines at half its
// thickness to the right (side A) and the left (side B) of its run, at z 0.
#pragma once

#include "db/dbcurve.h"
#include "tmepaxismap.h"
#include "twallsidepair.h"

class TPickEntSet;

void CmdWallHole();
// The command, with nearAxesOnly (as CmdWallHole runs it) testing each wall only against the held
// axes whose plan boxes can reach its sides, else against every held axis: the same openings.
void RunWallHole(bool nearAxesOnly);
void CollectXrefMepAxes(TMepAxisMap& axes);
void CollectWallSides(TWallSideMap& sides, TPickEntSet& selection);
void CollectCrossingMepAxes(AcDbCurve* side, TMepAxisMap& axes);
