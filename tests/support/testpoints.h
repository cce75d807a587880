// Test helper: a point checked against the one wanted, coordinate by coordinate.
#pragma once

#include <gtest/gtest.h>

#include "ge/point3d.h"

inline void ExpectPoint(const AcGePoint3d& got, const AcGePoint3d& want, double tol = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
