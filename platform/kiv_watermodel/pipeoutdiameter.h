// The water-pipe module's outer diameters: GetPipeOutDByDn(kind, dn) gives the outer diameter, in
// millimetres, of a pipe of that kind and nominal size DN (millimetres).
//
// The kinds are those a water pipe stores (its unsigned 16-bit kind, widened without sign):
//   0 welded or galvanised steel pipe (outer diameters of the steel-pipe series: DN15 21.3 ...
//     DN300 323.9),
//   1 plastic pipe (PP-R, PE, PVC-U; the outer size de that stands for the DN: DN15 de20 ...
//     DN300 de315),
//   2 cast-iron drainage pipe (DN50 58 ... DN300 326).
// The full table is in pipeoutdiameter.cpp. A nominal size matches a row when it lies within 0.01
// of it. A kind or a size that the table does not hold (another kind, a size between rows, zero, a
// negative size, NaN) gives the nominal size itself: the pipe is taken as its DN.
#pragma once

#include "platform_api.h"

PLATFORM_API double GetPipeOutDByDn(int kind, double dn);
