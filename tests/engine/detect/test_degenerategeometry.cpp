// Degenerate geometry through the detectors and rules: a zero-length segment, a face whose four
// vertices coincide, a NaN vertex and a face at 1e15 crash nothing and give what the code promises.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "detecttestutil.h"
#include "tempregistry.h"
#include "xcollisionrules.h"
#include "xshellcollisiondetec.h"
#include "xsoftcollisiondetec.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

AcDbFace Square(double z = 0.0) {
    return AcDbFace(P(0, 0, z), P(10, 0, z), P(10, 10, z), P(0, 10, z));
}

AcDbFace PointFace(const P& p) {
    return AcDbFace(p, p, p, p);
}

// An upright face through the middle of Square, shifted by the vector given.
AcDbFace Upright(const AcGeVector3d& by = AcGeVector3d(0, 0, 0)) {
    return AcDbFace(P(5, -5, -5) + by, P(5, 15, -5) + by, P(5, 15, 5) + by, P(5, -5, 5) + by);
}

struct DegenerateCase {
    const char* label;
    std::function<int()> run;
    int expected;
};

class DegenerateGeometry : public testing::Test {
protected:
    TempRegistry reg;
    XCollisionRules rules;
    XShellCollisionDetec hard;
    XSoftCollisionDetec soft; // tray with tray: clearance 0.1

    void SetUp() override { soft.SetKinds(kTray, kTray); }
};

TEST_F(DegenerateGeometry, NoCrashAndThePromisedResult) {
    AcDbFace square = Square();
    AcDbFace point = PointFace(P(5, 5, 0));
    AcDbFace pointBeside = PointFace(P(20, 5, 0));
    AcDbFace nanFace(P(5, -5, -5), P(5, 15, -5), P(kNaN, 15, 5), P(5, -5, 5));
    AcDbFace upright = Upright();
    AcDbFace far = Upright(AcGeVector3d(1e15, 1e15, 1e15));
    AcDbLine zero(P(5, 5, 0), P(5, 5, 0));
    AcDbLine along(P(0, 5, 0), P(10, 5, 0));
    P pt;
    const DegenerateCase cases[] = {
        // A zero-length segment has no direction: parallel to nothing; its ends and midpoint are
        // one point, inside the square.
        {"zero-length segment, parallel overlap",
         [&] { return rules.ParallelSegmentsOverlap(&zero, &along, 0.1, 0, &pt); }, 0},
        {"zero-length segment inside a face", [&] { return rules.IsLineInsideFace(&zero, &square); }, 1},
        // A face without area contains no point and spans no plane: it crosses nothing, and only
        // the distances of its one point to the other face's edges remain.
        {"point face, point in it", [&] { return rules.IsPointInFace(P(5, 5, 0), &point, 1); }, 0},
        {"point face, crossing", [&] { return hard.FacesCross(&point, &square, &pt, 0, nullptr); }, 0},
        {"point face, crossing on the line", [&] { return soft.FacesCrossOnLine(&point, &square, &pt); }, 0},
        {"point face 10 beside a square",
         [&] { return soft.FacesWithinClearance(&pointBeside, &square, &pt, nullptr, nullptr); }, 0},
        {"square and a point face 10 beside it",
         [&] { return soft.FacesWithinClearance(&square, &pointBeside, &pt, nullptr, nullptr); }, 0},
        // A NaN vertex makes every distance and area test fail.
        {"NaN vertex, point in it", [&] { return rules.IsPointInFace(P(5, 5, 0), &nanFace, 1); }, 0},
        {"NaN vertex, crossing", [&] { return hard.FacesCross(&nanFace, &square, &pt, 0, nullptr); }, 0},
        {"NaN vertex, crossing on the line", [&] { return soft.FacesCrossOnLine(&nanFace, &square, &pt); },
         0},
        {"NaN vertex, clearance",
         [&] { return soft.FacesWithinClearance(&square, &nanFace, &pt, nullptr, nullptr); }, 0},
        // The undamaged pair crosses, so the cases above fail for their degeneracy alone.
        {"upright through the square", [&] { return hard.FacesCross(&upright, &square, &pt, 0, nullptr); },
         1},
        // A face at 1e15 is far from everything near the origin.
        {"face at 1e15, crossing", [&] { return hard.FacesCross(&far, &square, &pt, 0, nullptr); }, 0},
        {"face at 1e15, crossing on the line", [&] { return soft.FacesCrossOnLine(&far, &square, &pt); }, 0},
        {"face at 1e15, clearance",
         [&] { return soft.FacesWithinClearance(&square, &far, &pt, nullptr, nullptr); }, 0},
        {"face at 1e15, edges", [&] { return soft.FaceEdgesWithinClearance(&far, &square, &pt); }, 0},
    };
    for (const DegenerateCase& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.label;
}

TEST_F(DegenerateGeometry, ShellsOfDegenerateFacesCollideWithNothing) {
    // Shells whose only face is degenerate, overlapping a box shell's box, with clearance checking
    // off and on.
    auto box = BoxShell(kDuct, -1, P(0, 0, 0), P(10, 10, 10));
    for (int clearances : {0, 1}) {
        StoreSettings({IntSetting("IsUseColRue", clearances), RealSetting("DuctColCab", 0.0)});
        for (const P& corner : {P(5, 5, 5), P(kNaN, 5, 5)}) {
            XBaseShell shell;
            shell.SetKind(kTray);
            shell.AppendFace(new AcDbFace(corner, corner, corner, corner));
            AcDbExtents extents;
            extents.addPoint(P(4, 4, 4));
            extents.addPoint(P(6, 6, 6));
            shell.SetExtents(extents);
            P pt;
            EXPECT_EQ(hard.Detect(&shell, box.get(), &pt), 0) << clearances << " " << Str(corner);
        }
    }
}

} // namespace
