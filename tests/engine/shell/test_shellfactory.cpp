// The shell factory over every element kind, as drawn in a drawing file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "db/dbtesting.h"
#include "fixturedocument.h"
#include "kiv_pipemodel/txshell.h"
#include "shelltestutil.h"
#include "xbaseshell.h"
#include "xbaseshelltool.h"

namespace {

// The numbers follow the order of the declaration. When made is false the rest is not read, and a
// faces value of -1 stands for any count above 0, for shapes whose exact number of faces is not
// fixed here.
struct Expected {
    const char* handle;
    const char* what;
    bool made;
    int kind, subtype, straight, faces, ports, holes, others;
};

// Handles are those stored in the fixture drawing. Row 10A, for example, reads: kind 32, subtype
// 16, not a straight pipe, some faces, no ports, two hole sub-shells and three others.
const Expected kElements[] = {
    {"100", "duct", true, 4, 1, 0, 6, 2, 0, 0},
    {"101", "tray, service in any letter case", true, 2, 1, 0, 6, 2, 0, 0},
    {"102", "duct of another service", true, -1, 3, 0, 6, 2, 0, 0},
    {"103", "duct fitting without Runtime", true, 4, -1, 0, 2, 3, 0, 0},
    {"104", "tray fitting", true, 2, 5, 0, 1, 1, 0, 0},
    {"105", "HVAC equipment without interfaces", true, 4, 11, 0, 1, 0, 0, 0},
    {"106", "insulated water pipe", true, 8, -1, 1, 10, 2, 0, 0},
    {"107", "pipe of diameter 0", false, 0, 0, 0, 0, 0, 0, 0},
    {"108", "pump", true, 8, -1, 0, 6, 1, 0, 0},
    {"109", "water equipment", true, 8, -1, 0, 6, 1, 0, 0},
    {"10A", "wall with openings and a patch", true, 32, 16, 0, -1, 0, 2, 3},
    {"10B", "wall with only a patch", true, 32, 16, 0, -1, 0, 0, 1},
    {"10C", "wall without openings", true, 32, -1, 0, -1, 0, 0, 0},
    {"120", "hole", true, 32, 19, 0, -1, 0, 0, 0},
    {"121", "door whose style word is 0", true, 32, 19, 0, -1, 0, 0, 0},
    {"125", "door", true, 32, 23, 0, -1, 0, 0, 0},
    {"122", "corner window", true, 32, -1, 0, -1, 0, 0, 0},
    {"123", "hole-like corner window", true, 32, 19, 0, -1, 0, 0, 0},
    {"130", "slab with a hole", true, 32, -1, 0, 6, 0, 0, 0},
    {"131", "slab without holes", true, 32, -1, 0, 6, 0, 0, 0},
    {"140", "line", false, 0, 0, 0, 0, 0, 0, 0},
    {"142", "duct whose ends coincide", false, 0, 0, 0, 0, 0, 0, 0},
};

TEST(ShellFactory, EveryElementKind) {
    FixtureDocument doc("engine/shell/fixtures/elements.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    // Counted after loading, as the baseline for each row. The factory opens the element by id and
    // must have closed whatever it opened when it returns, also when it makes no shell.
    const long open = acdbTestOnlyOpenObjectCount();
    for (const Expected& e : kElements) {
        SCOPED_TRACE(std::string(e.handle) + " " + e.what);
        const AcDbObjectId id = doc.Id(e.handle);
        // Without this check a handle missing from the fixture would give a null id, and the rows
        // that expect no shell would pass for the wrong reason.
        ASSERT_FALSE(id.isNull());
        // The caller owns the returned shell. The null second argument means that no block
        // transform is applied.
        std::unique_ptr<XBaseShell> shell(XBaseShellTool::CreateShellById(id, nullptr));
        EXPECT_EQ(acdbTestOnlyOpenObjectCount(), open);
        ASSERT_EQ(shell != nullptr, e.made);
        if (!shell) continue;
        EXPECT_EQ(shell->GetId(), id);
        EXPECT_EQ(shell->GetKind(), e.kind);
        EXPECT_EQ(shell->GetSubType(), e.subtype);
        EXPECT_EQ(shell->IsStraightPipe(), e.straight);
        if (e.faces >= 0) {
            EXPECT_EQ(shell->GetFaceCount(), e.faces);
        } else {
            EXPECT_GT(shell->GetFaceCount(), 0);
        }
        EXPECT_EQ(shell->PortsRef().length(), e.ports);
        // The sum is taken before the comparison, so the flag is 1 if either list is expected to
        // hold something: 2 + 3 for 10A, 0 + 1 for 10B.
        EXPECT_EQ(shell->HasSubShells(), e.holes + e.others > 0 ? 1 : 0);
        EXPECT_EQ(shell->GetHoleSubShellCount(), e.holes);
        EXPECT_EQ(shell->GetSubShellCount(), e.others);
    }
}

TEST(ShellFactory, PortsSubShellsAndExtraFaces) {
    FixtureDocument doc("engine/shell/fixtures/elements.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    std::unique_ptr<XBaseShell> pipe(XBaseShellTool::CreateShellById(doc.Id("106"), nullptr));
    ASSERT_TRUE(pipe);
    // The ports of a pipe are ordered, one for each end.
    EXPECT_EQ(pipe->PortsRef()[0], AcGePoint3d(0, -1000, 2800));
    EXPECT_EQ(pipe->PortsRef()[1], AcGePoint3d(6000, -1000, 2800));
    std::unique_ptr<XBaseShell> pump(XBaseShellTool::CreateShellById(doc.Id("108"), nullptr));
    ASSERT_TRUE(pump);
    EXPECT_EQ(pump->PortsRef()[0], AcGePoint3d(2000, 3000, 0));

    std::unique_ptr<XBaseShell> wall(XBaseShellTool::CreateShellById(doc.Id("10A"), nullptr));
    ASSERT_TRUE(wall);
    // In the wall, the door whose style word is 0 is another opening, the corner window a window.
    std::vector<std::pair<AcDbObjectId, int>> others;
    for (int i = 0; i < wall->GetSubShellCount(); ++i) {
        const XBaseShell* sub = wall->GetSubShell(i);
        EXPECT_EQ(sub->GetKind(), 32);
        EXPECT_EQ(sub->PortsRef().length(), 0);
        // The pair is kept in list order, so the comparison below checks both the subtypes and the
        // order in which the wall took its openings.
        others.emplace_back(sub->GetId(), sub->GetSubType());
    }
    // Inside a wall the subtype can differ from the one the same element gets when built alone:
    // 121 is 19 in the table above but 23 here, and 122 goes from -1 to 24.
    EXPECT_EQ(others, (std::vector<std::pair<AcDbObjectId, int>>{
                          {doc.Id("121"), 23}, {doc.Id("122"), 24}, {doc.Id("110"), 25}}));
    EXPECT_EQ(wall->GetHoleSubShell(0)->GetId(), doc.Id("120"));
    // The corner window 123 is sorted with the holes, since its subtype is 19, and follows hole
    // 120.
    EXPECT_EQ(wall->GetHoleSubShell(1)->GetId(), doc.Id("123"));

    std::unique_ptr<XBaseShell> holed(XBaseShellTool::CreateShellById(doc.Id("130"), nullptr));
    std::unique_ptr<XBaseShell> plain(XBaseShellTool::CreateShellById(doc.Id("131"), nullptr));
    ASSERT_TRUE(holed && plain);
    // Both slabs have 6 ordinary faces in the table, so a hole shows only in the extra faces, not
    // in GetFaceCount.
    EXPECT_EQ(holed->HasExtraFaces(), 1);
    EXPECT_GT(holed->GetExtraFaceCount(), 0);
    EXPECT_EQ(plain->HasExtraFaces(), 0);
}

TEST(ShellFactory, AnErasedOrUnknownIdOrANullElementGivesNoShell) {
    FixtureDocument doc("engine/shell/fixtures/elements.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    const AcDbObjectId line = doc.Id("141");
    AcDbEntity* entity = nullptr;
    // Erasing needs the entity open for write, and it must be closed again before the factory
    // tries to open the same id. The drawing is loaded anew by each test, so the erasure stays in
    // this one.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, line, AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();
    EXPECT_EQ(XBaseShellTool::CreateShellById(line, nullptr), nullptr);
    EXPECT_EQ(XBaseShellTool::CreateShellById(AcDbObjectId::kNull, nullptr), nullptr);
    EXPECT_EQ(XBaseShellTool::CreateShell(nullptr, nullptr), nullptr);
    // There is no result to compare: the call only has to return when the element and the wall are
    // both null.
    XBaseShellTool::AddSubShell(nullptr, nullptr, nullptr, 19);
}

// A wall whose sub-shell lists are off takes none: no sub-shell is built for it (one built would
// be stored nowhere and owned by no one), and none turns up when the lists are switched on.
TEST(ShellFactory, AWallWithItsSubShellsOffTakesNone) {
    FixtureDocument doc("engine/shell/fixtures/elements.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    XBaseShell wall;
    // Subtype 19 belongs in the hole list, 23 and 25 in the other one, so both lists are covered.
    for (const auto& [handle, subtype] : {std::pair<const char*, int>{"121", 23}, {"120", 19}, {"110", 25}}) {
        AcDbEntity* sub = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(sub, doc.Id(handle), AcDb::kForRead), Acad::eOk) << handle;
        XBaseShellTool::AddSubShell(sub, &wall, nullptr, subtype);
        sub->close();
    }
    // Switched on only after the three calls, so that anything they had stored would now be
    // counted.
    wall.SetHasSubShells(1);
    EXPECT_EQ(wall.GetSubShellCount(), 0);
    EXPECT_EQ(wall.GetHoleSubShellCount(), 0);
}

TEST(ShellFactory, FacesAndPortsFollowTheBlockTransform) {
    FixtureDocument doc("engine/shell/fixtures/elements.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    // The right-hand matrix acts first: a point is turned by 45 degrees about the origin and then
    // shifted. So (1, 0, 0) goes to about (3500000.707, 7200000.707, 100).
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(3.5e6, 7.2e6, 100.0)) *
                           AcGeMatrix3d::rotation(M_PI / 4, AcGeVector3d::kZAxis);
    // The two elements complement each other: by the table the duct has two ports and no
    // sub-shells, the wall has sub-shells and no ports, so each loop below has something to
    // compare.
    for (const char* handle : {"100", "10A"}) {
        std::unique_ptr<XBaseShell> top(XBaseShellTool::CreateShellById(doc.Id(handle), nullptr));
        std::unique_ptr<XBaseShell> moved(XBaseShellTool::CreateShellById(doc.Id(handle), &m));
        ASSERT_TRUE(top && moved);
        // The tolerance leaves room for rounding, which is around 1e-9 at coordinates of several
        // million.
        ExpectFacesMapped(*top, *moved, m, AcGeTol(1e-6, 1e-6));
        for (int i = 0; i < top->PortsRef().length(); ++i)
            EXPECT_TRUE((m * top->PortsRef()[i]).isEqualTo(moved->PortsRef()[i], AcGeTol(1e-6, 1e-6)));
        // Sub-shells are compared by index, so both builds must list them in the same order. One
        // corner of each is enough to show that the transform reached it, and that it was not
        // applied twice.
        for (int i = 0; i < top->GetSubShellCount(); ++i) {
            AcGePoint3d a, b;
            top->GetSubShell(i)->GetFace(0)->getVertexAt(0, a);
            moved->GetSubShell(i)->GetFace(0)->getVertexAt(0, b);
            EXPECT_TRUE((m * a).isEqualTo(b, AcGeTol(1e-6, 1e-6)));
        }
    }
}

} // namespace
