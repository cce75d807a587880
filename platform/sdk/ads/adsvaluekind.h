// Internal to the ADS stand-in: the kind of value a type code carries (see ads/adsrb.h).
#pragma once

namespace AdsValueKind {
enum Kind { kUnknown, kNone, kReal, kPoint, kShort, kLong, kText, kName };

Kind of(int code);
} // namespace AdsValueKind
