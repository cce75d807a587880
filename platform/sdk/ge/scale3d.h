// AcGeScale3d: three scale factors, one per axis (the scale of a block reference).
//
// The default is (1, 1, 1). The stand-in keeps the factors as given; a block reference checks
// them when they are set.
#pragma once

#include "platform_api.h"

class PLATFORM_API AcGeScale3d {
public:
    AcGeScale3d() = default;
    explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    AcGeScale3d(double xFactor, double yFactor, double zFactor) : sx(xFactor), sy(yFactor), sz(zFactor) {}

    double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    bool operator==(const AcGeScale3d& s) const { return sx == s.sx && sy == s.sy && sz == s.sz; }
    bool operator!=(const AcGeScale3d& s) const { return !(*this == s); }

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};
