// The margin by which a check grows each shell's box before it enters the zones (AddShell): half
// the largest gap a detector tests, and never less than 0.1, so that every pair a detector can
// report shares a zone. With clearance checking on, a clearance test reaches the setting + 1.0
// (XCollisionRules::GetClearance), so the largest gap is GetMaxClearance() + 1.0; with it off the
// detectors test a gap of 0.1 (GetMaxClearance() gives 0.1 then). Building shells get no margin
// whatever this gives (AddShell).
#pragma once

class XCollisionRules;

double GetZoningMargin(const XCollisionRules& rules);
