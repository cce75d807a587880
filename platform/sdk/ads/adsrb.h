// Result-buffer chains: building and releasing them.
//
// acutBuildList(type, value, type, value, ..., 0) builds a chain of one buffer per pair, in order;
// the list of arguments ends with 0 (hence RTDXF0 for group 0, which the chain then carries as 0).
// The value passed for each type code:
//   reals (RTREAL, RTANG, RTORINT, DXF 38-59, 140-149, 460-469, 1040-1042)      double
//   points (RTPOINT, RT3DPOINT, DXF 10-18, 110-112, 210, 1010-1013)             const ads_real* (3)
//   shorts (RTSHORT, DXF 60-79, 170-179, 270-289, 370-389, 400-409, 1070)       int
//   longs (RTLONG, DXF 90-99, 420-429, 440-459, 1071)                           int (Adesk::Int32)
//   texts (RTSTR, RTDXF0, DXF -4, 0-9, 100, 102, 105, 300-309, 410-419,
//          430-439, 470-479, 999, 1000-1003, 1005-1009)                          const char* (copied)
//   names (RTENAME, RTPICKS, DXF -1, -2, 330-369)                               const Adesk::IntPtr* (2)
//   no value (RTNONE, RTVOID, RTLB, RTLE, RTDOTE, RTNIL, RTT)                   nothing
// A null text is kept as an empty text, a null point or name as zeros. An unknown type code makes
// the whole call fail: what was built is released and null returned. acutBuildList(0) is null, the
// empty chain.
//
// acutNewRb(type) makes one buffer of that type with a zero value and no next; acutRelRb releases
// a whole chain with the texts it owns (null is harmless). Both return RTNORM / the buffer.
#pragma once

#include <cstdarg>

#include "ads/adsdefs.h"

PLATFORM_API struct resbuf* acutBuildList(int rtype, ...);
PLATFORM_API struct resbuf* acutNewRb(int rtype);
PLATFORM_API int acutRelRb(struct resbuf* rb);

// The va_list form of acutBuildList for wrappers that take the same arguments (not an SDK name);
// args starts after rtype.
PLATFORM_API struct resbuf* acutBuildListV(int rtype, va_list args);
