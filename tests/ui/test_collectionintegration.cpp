// From the drawing to a collision: two ducts crossing inside a moved, turned external reference are
// collected, extracted and checked in the zone container.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/dbtesting.h"
#include "fixturedocument.h"
#include "tcollisioncollect.h"
#include "tempregistry.h"
#include "xbaseshell.h"
#include "xboxshellextract.h"
#include "xboxzonecontainer.h"
#include "xcollisionsign.h"

namespace {

// Collects the xref the reference of handle shows and checks its elements; the records' points.
std::vector<AcGePoint3d> Check(FixtureDocument& doc, const char* handle) {
    AcDbObjectIdArray ids;
    std::vector<AcGeMatrix3d> transforms;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, doc.Id(handle), AcDb::kForRead) != Acad::eOk) return {};
    CollectXrefEntities(ref, 2, 1, 1, 1, 1, &ids, &transforms, nullptr);
    ref->close();
    std::vector<double> xs, ys, zs;
    for (int i = 0; i < ids.length(); ++i)
        AppendEntityExtents(ids[i], &transforms[static_cast<size_t>(i)], xs, ys, zs);
    std::vector<AcGePoint3d> points;
    if (xs.empty()) return points;
    XBoxZoneContainer container(2000.0, 2000.0, 2000.0);
    const double pad = 1000.0;
    container.CreateZones(
        AcGePoint3d(*std::min_element(xs.begin(), xs.end()) - pad, *std::min_element(ys.begin(), ys.end()) - pad,
                    *std::min_element(zs.begin(), zs.end()) - pad),
        AcGePoint3d(*std::max_element(xs.begin(), xs.end()) + pad, *std::max_element(ys.begin(), ys.end()) + pad,
                    *std::max_element(zs.begin(), zs.end()) + pad));
    for (int i = 0; i < ids.length(); ++i) {
        XBoxShellExtract extract(ids[i]);
        extract.SetContainer(&container);
        extract.SetTransform(transforms[static_cast<size_t>(i)], 1);
        if (XBaseShell* shell = extract.CreateShell(&transforms[static_cast<size_t>(i)])) container.AddShell(shell, 0.1);
    }
    container.LinkConnectedShells();
    container.DetectCollisions(1);
    for (int i = 0; i < container.GetCollisionCount(); ++i)
        points.push_back(container.GetCollision(i)->GetPoint());
    return points;
}

TEST(CollectionIntegration, DuctsCrossingInsideATurnedMovedXrefGiveOneRecordAtTheCrossing) {
    TempRegistry registry;
    FixtureDocument doc("engine/shell/fixtures/xref-host.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    const long open = acdbTestOnlyOpenObjectCount();
    const std::vector<AcGePoint3d> points = Check(doc, "100");
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), open);
    ASSERT_EQ(points.size(), 1u);
    // The crossing of the axes, (3000, 0, 3000) in the xref, moved by -origin, turned, placed.
    const double s = std::sqrt(0.5);
    const AcGePoint3d crossing(3500000 + 2900 * s, 7200000 + 2900 * s, 3000);
    EXPECT_LT(points[0].distanceTo(crossing), 400.0) << points[0].x << " " << points[0].y << " " << points[0].z;
    // The same ducts in a plain block are never collected.
    EXPECT_TRUE(Check(doc, "101").empty());
}

} // namespace
