// Internal to the editor stand-in: a point as the user types it, "x,y" or "x,y,z" (z 0 when it is
// left out), each a finite number, blanks allowed around the numbers; the point is in the user
// coordinates of the current document's drawing (ed/adstrans.h) and is given in world coordinates
// (as typed when there is no current document).
#pragma once

#include <string>

#include "ge/point3d.h"

namespace AcEdPoint {
// False, with world untouched, for a text that is not such a point.
bool readUserPoint(const std::string& text, AcGePoint3d& world);
} // namespace AcEdPoint
