// The pipework builders of XBaseShellTool: water-pipe prisms, equipment boxes and their extents.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "db/acdb.h"
#include "kiv_pipemodel/txshell.h"
#include "kiv_watermodel/tdbpipe.h"
#include "kiv_watermodel/tdbpump.h"
#include "testdrawing.h"
#include "xbaseshelltool.h"

namespace {

// The faces a builder appended, freed at the end of the test.
struct Faces {
    TXShell shell;
    // The destructor deletes each face the shell lists, so a test that uses Faces must not delete
    // one itself. It also runs when an ASSERT leaves the test early, or when a builder returned 0
    // after appending some faces.
    ~Faces() {
        for (int i = 0; i < shell.GetCount(); ++i)
            delete shell.GetFace(i);
    }
    // The box grows from the four corners of each face. With no faces no point is ever added, so
    // call it only after a build that gave some.
    AcDbExtents Box() const {
        AcDbExtents box;
        for (int i = 0; i < shell.GetCount(); ++i)
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                AcGePoint3d p;
                shell.GetFace(i)->getVertexAt(k, p);
                box.addPoint(p);
            }
        return box;
    }
};

// The insulation field is written only for a thickness other than 0, so a plain pipe is built
// without this helper touching INSULATE_THICK.
std::unique_ptr<TDbPipe> Pipe(const AcGePoint3d& start, const AcGePoint3d& end, double diameter,
                              double insulation = 0.0) {
    auto pipe = std::make_unique<TDbPipe>(start, end);
    pipe->SetDiameter(diameter);
    if (insulation != 0.0) pipe->GetFields().SetField("INSULATE_THICK", insulation);
    return pipe;
}

// With the default tolerance of 0 each coordinate must be equal to the last bit. Pass a tolerance
// where the expected box is written by hand and the actual one went through a rotation.
void ExpectSameBox(const AcDbExtents& a, const AcDbExtents& b, double tol = 0.0) {
    EXPECT_NEAR(a.minPoint().x, b.minPoint().x, tol);
    EXPECT_NEAR(a.minPoint().y, b.minPoint().y, tol);
    EXPECT_NEAR(a.minPoint().z, b.minPoint().z, tol);
    EXPECT_NEAR(a.maxPoint().x, b.maxPoint().x, tol);
    EXPECT_NEAR(a.maxPoint().y, b.maxPoint().y, tol);
    EXPECT_NEAR(a.maxPoint().z, b.maxPoint().z, tol);
}

// Ten faces are six sides, at indices 0 to 5, and four more for the two ends. The insulation
// counts twice in the outer diameter: 100 + 2 * 50 = 200.
TEST(PipeShell, APipeIsAClosedHexagonalPrismOfItsOuterSize) {
    const auto pipe = Pipe(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000), 100.0, 50.0);
    Faces f;
    ASSERT_EQ(XBaseShellTool::BuildPipeFaces(pipe.get(), f.shell), 1);
    ASSERT_EQ(f.shell.GetCount(), 10);
    // Every corner lies on the circle of radius (100 + 2 * 50) / 2 about the axis.
    for (int i = 0; i < f.shell.GetCount(); ++i)
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            AcGePoint3d p;
            f.shell.GetFace(i)->getVertexAt(k, p);
            EXPECT_NEAR(std::hypot(p.y, p.z - 3000), 100.0, 1e-9);
            // The pipe runs along x, so its corners are offset in y and z only and x can be
            // compared exactly.
            EXPECT_TRUE(p.x == 0.0 || p.x == 1000.0);
        }
    // The side faces close: the last one ends where the first one starts.
    AcGePoint3d firstStart, lastEnd;
    f.shell.GetFace(0)->getVertexAt(0, firstStart);
    f.shell.GetFace(5)->getVertexAt(3, lastEnd);
    EXPECT_EQ(firstStart, lastEnd);
    AcDbExtents ext;
    ASSERT_EQ(XBaseShellTool::GetPipeExtents(pipe.get(), ext), 1);
    ExpectSameBox(ext, f.Box());
    // The axis is at z 3000 and the radius is 100, so 3100 is reached only if a corner of the
    // hexagon points straight up. The box is therefore narrower in y, where the corners reach 100
    // * cos 30 degrees, about 86.6.
    EXPECT_NEAR(ext.maxPoint().z, 3100.0, 1e-9);
}

TEST(PipeShell, PipesFarFromTheOriginKeepTheirShell) {
    // At coordinates near 7.2 million neighbouring doubles are about 1e-9 apart, so rounding moves
    // computed corners slightly off their exact places. The builder must still accept all ten
    // faces.
    const auto known = Pipe(AcGePoint3d(3829090, 7208926, 1203), AcGePoint3d(3832322, 7211355, 1407), 515.0);
    Faces f;
    EXPECT_EQ(XBaseShellTool::BuildPipeFaces(known.get(), f.shell), 1);
    EXPECT_EQ(f.shell.GetCount(), 10);

    // The fixed seed draws the same pipes again on a repeated run, so a failure can be reproduced.
    std::mt19937_64 random(20261227);
    std::uniform_real_distribution<double> site(1e6, 1e7);
    std::uniform_real_distribution<double> run(-5000.0, 5000.0);
    std::uniform_real_distribution<double> size(15.0, 600.0);
    // Failures are counted and checked once after the loop, which keeps a broken builder from
    // printing up to 100000 messages.
    int failed = 0;
    for (int i = 0; i < 100000; ++i) {
        const AcGePoint3d start(site(random), site(random), run(random) + 5000.0);
        // Dividing the height difference by 10 limits it to 500 either way, while x and y may
        // differ by up to 5000.
        const AcGePoint3d end = start + AcGeVector3d(run(random), run(random), run(random) / 10.0);
        const auto pipe = Pipe(start, end, size(random));
        // Declared inside the loop so that the faces of each pipe are freed before the next one is
        // built.
        Faces g;
        if (XBaseShellTool::BuildPipeFaces(pipe.get(), g.shell) != 1 || g.shell.GetCount() != 10) ++failed;
    }
    EXPECT_EQ(failed, 0);
}

// The side faces' corners are the axis' perpendicular turned by 60 degrees at a time, exactly as
// rotateBy turns it, at site coordinates too.
TEST(PipeShell, SideCornersAreTheTurnsOfThePerpendicular) {
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> site(1e6, 1e7), run(-5000.0, 5000.0), size(15.0, 600.0);
    for (int n = 0; n < 2000; ++n) {
        const AcGePoint3d start(site(random), site(random), run(random) + 5000.0);
        // Each third pipe, where n % 3 is 0, is exactly horizontal; the others also rise or fall.
        const AcGePoint3d end = start + AcGeVector3d(run(random), run(random), n % 3 ? run(random) : 0.0);
        const double diameter = size(random);
        const auto pipe = Pipe(start, end, diameter);
        Faces f;
        ASSERT_EQ(XBaseShellTool::BuildPipeFaces(pipe.get(), f.shell), 1);
        AcGeVector3d axis = end - start;
        // The perpendicular is taken from the full axis vector, before normalize changes it. Its
        // length is used as 1 below, where half the diameter alone gives the radius.
        AcGeVector3d v = axis.perpVector() * -1.0;
        axis.normalize();
        std::vector<AcGePoint3d> s, e;
        for (int i = 0; i < 6; ++i) {
            // Each turn starts from the result of the previous one, so rounding builds up from
            // corner to corner. Turning the first vector by i * 60 degrees instead could differ in
            // the last bits. The first corner stored is already one turn away from the
            // perpendicular.
            v.rotateBy(M_PI / 3.0, axis);
            s.push_back(start + v * (0.5 * diameter));
            e.push_back(end + v * (0.5 * diameter));
        }
        // Face i - 1 goes from start to end along corner i - 1 and back along corner i. For i = 6
        // the remainder is 0, so the last face ends on the very corners the first one began with.
        for (int i = 1; i <= 6; ++i) {
            AcGePoint3d c[4];
            for (Adesk::UInt16 k = 0; k < 4; ++k)
                f.shell.GetFace(i - 1)->getVertexAt(k, c[k]);
            EXPECT_EQ(c[0], s[i - 1]) << n;
            EXPECT_EQ(c[1], e[i - 1]) << n;
            EXPECT_EQ(c[2], e[i % 6]) << n;
            EXPECT_EQ(c[3], s[i % 6]) << n;
        }
    }
}

TEST(PipeShell, DegeneratePipes) {
    // Recognisable values put in before a call show whether a failing call wrote to the extents.
    AcDbExtents untouched(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    {
        // Start equal to end has no perpendicular: nothing at all.
        const auto pipe = Pipe(AcGePoint3d(7, 7, 7), AcGePoint3d(7, 7, 7), 100.0);
        Faces f;
        EXPECT_EQ(XBaseShellTool::BuildPipeFaces(pipe.get(), f.shell), 0);
        EXPECT_EQ(f.shell.GetCount(), 0);
        AcDbExtents ext = untouched;
        EXPECT_EQ(XBaseShellTool::GetPipeExtents(pipe.get(), ext), 0);
        EXPECT_EQ(ext.minPoint(), untouched.minPoint());
    }
    {
        // Diameter 0: both rings collapse; the side faces are appended first.
        const auto pipe = Pipe(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1000), 0.0);
        Faces f;
        EXPECT_EQ(XBaseShellTool::BuildPipeFaces(pipe.get(), f.shell), 0);
        // A result of 0 does not mean an empty shell: the six sides appended before the failure
        // stay in it, and the caller still has to free them.
        EXPECT_EQ(f.shell.GetCount(), 6);
        AcDbExtents ext;
        EXPECT_EQ(XBaseShellTool::GetPipeExtents(pipe.get(), ext), 1); // the axis itself
        EXPECT_EQ(ext.maxPoint(), AcGePoint3d(0, 0, 1000));
    }
    // NaN makes every ordered comparison false, while infinity passes any test for a lower bound,
    // so a check that stops one need not stop the other. Here nothing may be appended, unlike with
    // diameter 0.
    for (double bad : {NAN, INFINITY}) {
        const auto pipe = Pipe(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), bad);
        Faces f;
        EXPECT_EQ(XBaseShellTool::BuildPipeFaces(pipe.get(), f.shell), 0);
        EXPECT_EQ(f.shell.GetCount(), 0);
        AcDbExtents ext = untouched;
        EXPECT_EQ(XBaseShellTool::GetPipeExtents(pipe.get(), ext), 0);
    }
    Faces f;
    EXPECT_EQ(XBaseShellTool::BuildPipeFaces(nullptr, f.shell), 0);
    AcDbExtents ext = untouched;
    EXPECT_EQ(XBaseShellTool::GetPipeExtents(nullptr, ext), 0);
    // An empty point list has no box, so it reports 0 and leaves the extents as they were, just
    // like the null pipe.
    EXPECT_EQ(XBaseShellTool::GetPointsExtents(AcGePoint3dArray(), ext), 0);
    EXPECT_EQ(ext.maxPoint(), untouched.maxPoint());
}

class EquipmentShell : public ::testing::Test {
protected:
    // Returns the id of the block, not of the content. The block is created first because the
    // entity is added to it by name; null content leaves it empty.
    AcDbObjectId AddBlock(const char* name, AcDbEntity* content) {
        const AcDbObjectId id = AddTestBlock(doc.Db(), name);
        if (content != nullptr) AddTestEntity(doc.Db(), content, "0", name);
        return id;
    }

    // The framework builds a new fixture object for each test, so blocks added in one test do not
    // appear in another.
    TestDocument doc;
};

TEST_F(EquipmentShell, PumpsAndEquipmentAreTheBoxOfTheirBlockPlaced) {
    const AcDbObjectId body = AddBlock("Body", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 30)));
    TDbPump pump;
    pump.SetBlockId(body);
    pump.SetInsertPoint(AcGePoint3d(1000, 0, 0));
    // The direction point is read as a vector from the origin, not from the insert point: (0, 1,
    // 0) gives a quarter turn. Measured from (1000, 0, 0) it would point almost along negative x.
    pump.SetDirectionPoint(AcGePoint3d(0, 1, 0));
    pump.SetInsertScale(AcGeScale3d(2, 2, 2));
    EXPECT_NEAR(XBaseShellTool::GetEquipmentRotation(&pump), M_PI / 2, 1e-12);
    EXPECT_EQ(XBaseShellTool::GetEquipmentBlockId(&pump), body);
    Faces f;
    ASSERT_EQ(XBaseShellTool::BuildEquipmentFaces(&pump, f.shell), 1);
    ASSERT_EQ(f.shell.GetCount(), 6);
    AcDbExtents ext;
    ASSERT_EQ(XBaseShellTool::GetEquipmentExtents(&pump, ext), 1);
    // The line's box of 100 by 50 by 30 doubles to 200 by 100 by 60. The quarter turn sends x to y
    // and y to negative x, giving x from -100 to 0 and y from 0 to 200. The insert point then adds
    // 1000 to x.
    ExpectSameBox(ext, AcDbExtents(AcGePoint3d(900, 0, 0), AcGePoint3d(1000, 200, 60)), 1e-9);
    ExpectSameBox(f.Box(), ext);
    // The top face first, the bottom face last.
    AcGePoint3d top, bottom;
    f.shell.GetFace(0)->getVertexAt(0, top);
    f.shell.GetFace(5)->getVertexAt(0, bottom);
    EXPECT_NEAR(top.z, 60.0, 1e-9);
    EXPECT_NEAR(bottom.z, 0.0, 1e-9);

    TDbEquipment turned;
    turned.SetDirectionPoint(AcGePoint3d(0, -1, 0));
    // The angle is reported as a positive turn: straight down is 1.5 pi, not -pi / 2.
    EXPECT_NEAR(XBaseShellTool::GetEquipmentRotation(&turned), 1.5 * M_PI, 1e-12);
}

TEST_F(EquipmentShell, NoBlockOrABlockWithoutExtentsGivesNothing) {
    const AcDbObjectId empty = AddBlock("Empty", nullptr);
    // A block that holds only a reference to the empty block has no entity with a box either.
    const AcDbObjectId noBox = AddBlock("NoBox", new AcDbBlockReference(AcGePoint3d(0, 0, 0), empty));
    // The four ids fail at different points: no id, a block with no entity, a block whose only
    // entity has no box, and an id that belongs to a layer instead of a block.
    for (AcDbObjectId block : {AcDbObjectId::kNull, empty, noBox, doc.Db()->layerZero()}) {
        TDbEquipment equipment;
        equipment.SetBlockId(block);
        Faces f;
        EXPECT_EQ(XBaseShellTool::BuildEquipmentFaces(&equipment, f.shell), 0);
        EXPECT_EQ(f.shell.GetCount(), 0);
        AcDbExtents ext(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
        EXPECT_EQ(XBaseShellTool::GetEquipmentExtents(&equipment, ext), 0);
        EXPECT_EQ(ext.minPoint(), AcGePoint3d(1, 2, 3));
    }
    Faces f;
    EXPECT_EQ(XBaseShellTool::BuildEquipmentFaces(nullptr, f.shell), 0);
}

} // namespace
