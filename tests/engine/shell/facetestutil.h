// Test helpers for the face builders: owning face lists and vertex checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db/dbface.h"
#include "testpoints.h"
#include "xbaseshelltool.h"

namespace facetest {

// A face list that deletes its faces, as the shell that takes them would.
struct OwnedFaces : XFaceList {
    OwnedFaces() = default;
    OwnedFaces(const OwnedFaces&) = delete;
    OwnedFaces& operator=(const OwnedFaces&) = delete;
    ~OwnedFaces() {
        for (AcDbFace* face : *this)
            delete face;
    }
};

inline std::vector<AcGePoint3d> Vertices(const AcDbFace* face) {
    std::vector<AcGePoint3d> points(4);
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->getVertexAt(i, points[i]);
    return points;
}

using ::ExpectPoint;

inline void ExpectFace(const AcDbFace* face, const std::vector<AcGePoint3d>& want, double tol = 1e-9) {
    ASSERT_NE(face, nullptr);
    const std::vector<AcGePoint3d> got = Vertices(face);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectPoint(got[i], want[i], tol);
    }
}

inline bool AllFinite(const XFaceList& faces) {
    for (const AcDbFace* face : faces) {
        if (!face) return false;
        for (const AcGePoint3d& p : Vertices(face))
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    }
    return true;
}

} // namespace facetest
