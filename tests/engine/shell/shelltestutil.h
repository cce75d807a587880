// Test helpers of the shell tests: comparing the faces of two shells.
#pragma once

#include <gtest/gtest.h>

#include "xbaseshell.h"

// Expects to to have the faces of from, each vertex mapped by m, within tol.
inline void ExpectFacesMapped(const XBaseShell& from, const XBaseShell& to, const AcGeMatrix3d& m,
                              const AcGeTol& tol) {
    ASSERT_EQ(from.GetFaceCount(), to.GetFaceCount());
    for (int i = 0; i < from.GetFaceCount(); ++i)
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            AcGePoint3d a, b;
            from.GetFace(i)->getVertexAt(k, a);
            to.GetFace(i)->getVertexAt(k, b);
            EXPECT_TRUE((m * a).isEqualTo(b, tol)) << "face " << i << " vertex " << k;
        }
}
