// AcGeTol and AcGeContext: the geometry tolerance of the host SDK stand-in.
//
// AcGeContext::gTol is the global tolerance that every AcGe test uses when the caller passes none:
// equal-point 1e-10 (two points are equal when their distance is at most that) and equal-vector
// 1e-12 (see AcGeVector3d for how the parallel, perpendicular and codirectional tests use it).
#pragma once

#include "platform_api.h"

class PLATFORM_API AcGeTol {
public:
    AcGeTol() = default;
    AcGeTol(double equalPointValue, double equalVectorValue)
        : m_equalPoint(equalPointValue), m_equalVector(equalVectorValue) {}

    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double v) { m_equalPoint = v; }
    void setEqualVector(double v) { m_equalVector = v; }

private:
    double m_equalPoint = 1e-10;
    double m_equalVector = 1e-12;
};

struct PLATFORM_API AcGeContext {
    static AcGeTol gTol;
};
