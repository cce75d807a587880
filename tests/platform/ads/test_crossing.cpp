/*
 * Tests crossing selection by window ("C") and by polygon ("CP") on a small drawing that is built
 * anew for each test. The helpers turn plan coordinates into points at the offset of the current
 * run, pass them to acedSSGet through SelectedIds and compare the ids found with the expected
 * ones, order included. The cases cover touching ends, areas without width, filters, unusable
 * input and a turned user coordinate system. Each test runs once at the origin and once far away
 * from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "selecttestutil.h"
#include "testdrawing.h"

namespace {

using P = AcGePoint3d;
using Chain = std::unique_ptr<resbuf, int (*)(resbuf*)>;

// A plan of a few entities, built at an offset so that every case can stand at site coordinates:
// a level line along x, a vertical line at x 20, an arc, a face, a line on another layer, an
// invisible line, an erased line, a solid without a body (no extents) and a line in paper space.
class CrossingTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // Has to come first, since every point made by At depends on it.
        o = GetParam();
        AcDbDatabase* db = doc.Db();
        along = AddTestEntity(db, new AcDbLine(At(0, 0), At(10, 0)));
        upright = AddTestEntity(db, new AcDbLine(At(20, 0), At(20, 10)));
        arc = AddTestEntity(db, new AcDbArc(At(40, 0), 5.0, 0.0, 3.14159265358979323846));
        face = AddTestEntity(db, new AcDbFace(At(60, 0), At(70, 0), At(70, 10)));
        other = AddTestEntity(db, new AcDbLine(At(0, 20), At(10, 20)), "pipes");
        auto* hiddenLine = new AcDbLine(At(0, 30), At(10, 30));
        hiddenLine->setVisibility(AcDb::kInvisible);
        hidden = AddTestEntity(db, hiddenLine);
        const AcDbObjectId erased = AddTestEntity(db, new AcDbLine(At(0, 40), At(10, 40)));
        AcDbObject* object = nullptr;
        // The line is added first and erased afterwards, so the database still knows it as an
        // erased entity.
        ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
        object->erase();
        object->close();
        AddTestEntity(db, new AcDb3dSolid);
        // Lies exactly where the line "along" lies in model space, so a selection that also looked
        // into paper space would find one id too many.
        AddTestEntity(db, new AcDbLine(At(0, 0), At(10, 0)), "0", ACDB_PAPER_SPACE);
    }

    // Moves x and y by the same offset and leaves z alone.
    P At(double x, double y, double z = 0.0) const { return P(o + x, o + y, z); }

    static std::vector<AcDbObjectId> Select(const char* mode, const void* pt1, const void* pt2,
                                            const resbuf* filter = nullptr) {
        return SelectedIds(mode, pt1, pt2, filter);
    }

    std::vector<AcDbObjectId> Window(double x1, double y1, double x2, double y2) const {
        // The two heights differ and neither is 0, where the entities lie, so a hit shows that the
        // height of the corners does not matter.
        const P a = At(x1, y1, 7.0), b = At(x2, y2, -3.0);
        const ads_point c1 = {a.x, a.y, a.z}, c2 = {b.x, b.y, b.z};
        return Select("C", c1, c2);
    }

    // A crossing polygon through the given plan points.
    std::vector<AcDbObjectId> Polygon(const std::vector<std::pair<double, double>>& points) const {
        resbuf* head = nullptr;
        // Points at the link to be filled next, first the head and then the rbnext of the newest
        // node, so the first point needs no special case.
        resbuf** tail = &head;
        for (const auto& xy : points) {
            *tail = acutNewRb(RTPOINT);
            const P p = At(xy.first, xy.second);
            (*tail)->resval.rpoint[0] = p.x;
            (*tail)->resval.rpoint[1] = p.y;
            (*tail)->resval.rpoint[2] = 0.0;
            tail = &(*tail)->rbnext;
        }
        // From here the list is released on return; the selection only reads it.
        Chain owned(head, acutRelRb);
        return Select("CP", head, nullptr);
    }

    TestDocument doc;
    double o = 0.0;
    AcDbObjectId along, upright, arc, face, other, hidden;
};

} // namespace

TEST_P(CrossingTest, AWindowSelectsWhatItsAreaOrBoundaryTouches) {
    // Arc and face are found by their extents. The arc spans x 35 to 45 and y 0 to 5, so the
    // window 39 to 41 by 1 to 2 lies inside that box without touching the curve. The slanted edge
    // of the face has y = x - 60, which is 1 to 2 at x 61 to 62, so a window at y 8 to 9 misses
    // the face itself but not its box.
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        std::vector<AcDbObjectId> expected;
    } cases[] = {
        {"around one end of a line", -1, -1, 1, 1, {along}},
        {"corners given the other way round", 1, 1, -1, -1, {along}},
        {"across the middle of a line", 4, -1, 6, 1, {along}},
        {"a wide window over several", -5, -5, 45, 25, {along, upright, arc, other}},
        {"a side on a line's end", 10, -5, 15, 5, {along}},
        {"just past a line's end", 10.001, -5, 15, 5, {}},
        {"no width, crossing a line", 5, -5, 5, 5, {along}},
        {"no width, along a vertical line", 20, -5, 20, 2, {upright}},
        {"no width, ending short of it", 20, -5, 20, -0.001, {}},
        {"no height, along a level line", -5, 0, 2, 0, {along}},
        {"a point on a line", 3, 0, 3, 0, {along}},
        {"inside the arc's extents, off the arc", 39, 1, 41, 2, {arc}},
        {"over the face's extents", 61, 8, 62, 9, {face}},
        {"only an invisible line", -1, 29, 11, 31, {}},
        {"only an erased line", -1, 39, 11, 41, {}},
    };
    // The ids are compared as a list, so the expected ones must stand in the order in which SetUp
    // added the entities.
    for (const Case& c : cases)
        EXPECT_EQ(Window(c.x1, c.y1, c.x2, c.y2), c.expected) << c.what;
}

TEST_P(CrossingTest, APolygonSelectsWhatItsAreaOrBoundaryTouches) {
    // In the two concave cases the notch decides. Cut from x 1 to 9, it leaves the parts 0 to 1
    // and 9 to 10 of the line covered, so the line is found. Cut from -1 to 11, it holds the whole
    // line, which is then not found although it lies within the polygon's outer bounds.
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        std::vector<AcDbObjectId> expected;
    } cases[] = {
        {"a line wholly inside", {{-5, -5}, {15, -5}, {15, 5}, {-5, 5}}, {along}},
        {"the closing side crosses a line", {{5, -5}, {8, 3}, {5, 5}}, {along}},
        {"a triangle around the vertical line", {{15, -5}, {30, -5}, {20, 30}}, {upright}},
        {"a corner on a line's end", {{20, 10}, {25, 15}, {15, 15}}, {upright}},
        {"a concave polygon across a line",
         {{-5, -5}, {15, -5}, {15, 5}, {9, 5}, {9, -2}, {1, -2}, {1, 5}, {-5, 5}},
         {along}},
        {"a concave polygon whose notch holds a line",
         {{-5, -5}, {15, -5}, {15, 5}, {11, 5}, {11, -2}, {-1, -2}, {-1, 5}, {-5, 5}},
         {}},
        {"a small rectangle across a line", {{2, -1}, {8, -1}, {8, 1}, {2, 1}}, {along}},
        {"a rectangle below a line", {{-5, -5}, {15, -5}, {15, -1}, {-5, -1}}, {}},
        {"four corners of no width", {{5, -5}, {5, 5}, {5, 5}, {5, -5}}, {along}},
        {"one point", {{3, 0}}, {along}},
    };
    // The points are passed without repeating the first one, so the closing side is left to the
    // selection.
    for (const Case& c : cases)
        EXPECT_EQ(Polygon(c.points), c.expected) << c.what;
}

TEST_P(CrossingTest, TheFilterAppliesAndBadAreasFail) {
    const P a = At(-5, -5), b = At(45, 25);
    const ads_point c1 = {a.x, a.y, 0.0}, c2 = {b.x, b.y, 0.0};
    Chain lines(acutBuildList(RTDXF0, "LINE", 0), acutRelRb);
    // The window also covers the arc, which only the filter keeps out.
    EXPECT_EQ(Select("C", c1, c2, lines.get()), (std::vector<AcDbObjectId>{along, upright, other}));
    Chain pipes(acutBuildList(8, "pipes", 0), acutRelRb);
    EXPECT_EQ(Select("C", c1, c2, pipes.get()), std::vector<AcDbObjectId>{other});

    const ads_point nan = {NAN, 0.0, 0.0};
    // For a call that does not answer RTNORM, SelectedIds also checks that the set name was
    // nulled.
    EXPECT_TRUE(Select("C", c1, nullptr).empty());
    EXPECT_TRUE(Select("C", nullptr, c2).empty());
    EXPECT_TRUE(Select("C", c1, nan).empty());
    EXPECT_TRUE(Select("W", c1, c2).empty());
    EXPECT_TRUE(Select("CP", nullptr, nullptr).empty());
    Chain notPoints(acutBuildList(RTPOINT, c1, RTSTR, "x", 0), acutRelRb);
    EXPECT_TRUE(Select("CP", notPoints.get(), nullptr).empty());
    // One bad coordinate between two good points is enough to make the whole polygon fail.
    Chain nanPoint(acutBuildList(RTPOINT, c1, RTPOINT, nan, RTPOINT, c2, 0), acutRelRb);
    EXPECT_TRUE(Select("CP", nanPoint.get(), nullptr).empty());
    // A diagonal of no width from (0, -10) to (20, 10) touches the two lines' ends.
    const P d1 = At(0, -10), d2 = At(20, 10);
    const ads_point e1 = {d1.x, d1.y, 0.0}, e2 = {d2.x, d2.y, 0.0};
    // Here the points are of type RT3DPOINT, while Polygon uses RTPOINT; both must be accepted.
    Chain threeD(acutBuildList(RT3DPOINT, e1, RT3DPOINT, e2, 0), acutRelRb);
    EXPECT_EQ(Select("CP", threeD.get(), nullptr), (std::vector<AcDbObjectId>{along, upright}));
}

TEST_P(CrossingTest, CornersAreInUserCoordinates) {
    // The user system at (100, 200), turned a quarter about Z: world (x, y) is user (y - 200, 100 - x).
    ASSERT_EQ(doc.Db()->setUcs(P(100, 200, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
    // At offset 0 the world point (20, -5) becomes (-205, 80) and (20, 2) becomes (-198, 80), so
    // the window has a length along user x and no height.
    const auto user = [](const P& world) { return P(world.y - 200, 100 - world.x, 0); };
    // A window of no width along user x is one along world y: the vertical line at x 20.
    const P a = user(At(20, -5)), b = user(At(20, 2));
    const ads_point c1 = {a.x, a.y, 0}, c2 = {b.x, b.y, 0};
    EXPECT_EQ(Select("C", c1, c2), std::vector<AcDbObjectId>{upright});
    // A small triangle around the start of the level line, whose long side runs through that
    // point.
    const P p1 = user(At(-1, -1)), p2 = user(At(1, -1)), p3 = user(At(1, 1));
    const ads_point q1 = {p1.x, p1.y, 0}, q2 = {p2.x, p2.y, 0}, q3 = {p3.x, p3.y, 0};
    Chain triangle(acutBuildList(RTPOINT, q1, RTPOINT, q2, RTPOINT, q3, 0), acutRelRb);
    EXPECT_EQ(Select("CP", triangle.get(), nullptr), std::vector<AcDbObjectId>{along});
    // The same corners taken as world ones find nothing there.
    const ads_point w1 = {At(20, -5).x, At(20, -5).y, 0}, w2 = {At(20, 2).x, At(20, 2).y, 0};
    // Read as user coordinates at offset 0, (20, -5) means the world point (105, 220) and (20, 2)
    // means (98, 220), where nothing is drawn.
    EXPECT_TRUE(Select("C", w1, w2).empty());
}

// At 3.75e6 neighbouring doubles are about 5e-10 apart, so the cases that miss by 0.001 can still
// be told from a touch, provided the selection does not lose precision on the way.
INSTANTIATE_TEST_SUITE_P(NearAndFar, CrossingTest, ::testing::Values(0.0, 3.75e6));
