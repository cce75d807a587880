// Shell extraction: elements of a moved, turned external reference in world coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "db/dbtesting.h"
#include "fixturedocument.h"
#include "shelltestutil.h"
#include "tcollisioncollect.h"
#include "xbaseshell.h"
#include "xbaseshelltool.h"
#include "xboxshellextract.h"

namespace {

const AcGeTol kTol(1e-6, 1e-9);

class XrefExtraction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.Loaded()) << doc.Error();
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, doc.Id("100"), AcDb::kForRead), Acad::eOk);
        // Fills ids and transforms together, so the matrix at an index belongs to the entity at
        // that index.
        CollectXrefEntities(ref, 2, 1, 1, 1, 1, &ids, &transforms, nullptr);
        ref->close();
        // A wrong count ends the set-up here, before the first transform is taken.
        ASSERT_EQ(ids.length(), 2);
        world = transforms[0];
    }

    FixtureDocument doc{"engine/shell/fixtures/xref-host.kdwg.json"};
    AcDbObjectIdArray ids;
    std::vector<AcGeMatrix3d> transforms;
    AcGeMatrix3d world;
};

TEST_F(XrefExtraction, FacesPortsAndBoxAreInWorldCoordinates) {
    // Counted before either shell is made; the comparison after both shows that each object opened
    // on the way was closed again.
    const long open = acdbTestOnlyOpenObjectCount();
    XBoxShellExtract extract(ids[0]);
    extract.SetTransform(world, 1);
    std::unique_ptr<XBaseShell> shell(extract.CreateShell(&world));
    ASSERT_TRUE(shell);
    // The same element without a transform is the reference: its faces, mapped by world, have to
    // be those of the extracted shell.
    std::unique_ptr<XBaseShell> local(XBaseShellTool::CreateShellById(ids[0], nullptr));
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), open);
    ExpectFacesMapped(*local, *shell, world, kTol);
    // Port 0 is the duct's start (0, 0, 3000): the base point (100, 0, 0) sits at the insertion
    // point, turned by 45 degrees.
    const double h = 100.0 * std::sqrt(0.5);
    // Seen from the base point the port lies at (-100, 0), which 45 degrees turn into (-h, -h)
    // with h about 70.71.
    EXPECT_TRUE(shell->PortsRef()[0].isEqualTo(AcGePoint3d(3500000 - h, 7200000 - h, 3000), kTol));
    // The box is the one over all 8 corners of the duct's own box turned.
    AcDbExtents own(AcGePoint3d(0, -250, 2840), AcGePoint3d(6000, 250, 3160));
    AcDbExtents expected;
    // The bits of c pick the maximum of x, y and z: c = 5 gives (6000, -250, 3160). Turning just
    // the two extreme corners would give a box that is too small.
    for (int c = 0; c < 8; ++c) {
        const AcGePoint3d p((c & 1) ? own.maxPoint().x : own.minPoint().x, (c & 2) ? own.maxPoint().y : own.minPoint().y,
                            (c & 4) ? own.maxPoint().z : own.minPoint().z);
        expected.addPoint(world * p);
    }
    AcDbExtents box;
    shell->GetExtents(box);
    EXPECT_TRUE(box.minPoint().isEqualTo(expected.minPoint(), kTol));
    EXPECT_TRUE(box.maxPoint().isEqualTo(expected.maxPoint(), kTol));
    EXPECT_EQ(shell->HasTransform(), 1);
    EXPECT_TRUE(shell->GetTransform() == world);
}

TEST_F(XrefExtraction, IdentityWithTheFlagEqualsTheTopLevelShell) {
    const AcGeMatrix3d identity;
    XBoxShellExtract nested(ids[1]);
    nested.SetTransform(identity, 1);
    std::unique_ptr<XBaseShell> a(nested.CreateShell(&identity));
    XBoxShellExtract top(ids[1]);
    std::unique_ptr<XBaseShell> b(top.CreateShell(nullptr));
    ASSERT_TRUE(a && b);
    // An identity matrix still counts as a transform once the flag is passed, so the two shells
    // differ here and in nothing else compared below.
    EXPECT_EQ(a->HasTransform(), 1);
    EXPECT_EQ(b->HasTransform(), 0);
    // Zero tolerance: going through the identity may not change a coordinate even by rounding.
    ExpectFacesMapped(*b, *a, identity, AcGeTol(0.0, 0.0));
    AcDbExtents ea, eb;
    a->GetExtents(ea);
    b->GetExtents(eb);
    EXPECT_EQ(ea.minPoint(), eb.minPoint());
    EXPECT_EQ(ea.maxPoint(), eb.maxPoint());
}

TEST_F(XrefExtraction, AnUnknownIdGivesNothing) {
    XBoxShellExtract extract(AcDbObjectId::kNull);
    EXPECT_EQ(extract.CreateShell(nullptr), nullptr);
    AcDbExtents ext;
    EXPECT_NE(extract.GetEntityExtents(ext, nullptr), Acad::eOk);
    // The extents start empty, and the failed call has to leave them so.
    EXPECT_TRUE(ext.isEmpty());
}

} // namespace
