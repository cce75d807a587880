/*
 * Checks XBaseShell as a container that owns what it stores: faces, extra faces and two lists of
 * nested shells. Extra faces and sub-shells sit behind switches, and a switch must be on before an
 * add call takes the object over; otherwise the object stays with the caller. Turning a switch off
 * again hides the entries without freeing them. Ownership is observed through a derived shell that
 * counts its destruction.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "xbaseshell.h"

namespace {

// A shell owns its faces and sub-shells: a copy would delete them twice.
static_assert(!std::is_copy_constructible_v<XBaseShell>, "a shell cannot be copied");
static_assert(!std::is_copy_assignable_v<XBaseShell>, "a shell cannot be copied");

// Returns a new face that the caller owns until a shell accepts it. The height z sets several
// faces apart.
AcDbFace* UnitFace(double z = 0.0) {
    return new AcDbFace(AcGePoint3d(0, 0, z), AcGePoint3d(1, 0, z), AcGePoint3d(1, 1, z),
                        AcGePoint3d(0, 1, z));
}

// A shell that counts its own destruction, so nested deletion can be observed.
struct CountingShell : XBaseShell {
    explicit CountingShell(int* deaths) : deaths(deaths) {}
    // Overrides a virtual destructor, so the count also rises when a shell is deleted through an
    // XBaseShell pointer, as happens inside the parent.
    ~CountingShell() override { ++*deaths; }
    int* deaths;
};

} // namespace

TEST(XBaseShell, NewShellIsEmpty) {
    XBaseShell shell;
    AcGePoint3dArray ports;
    // The array and the list of ids start with an entry, so the checks below show that the getters
    // replace the content and do not append to it.
    ports.append(AcGePoint3d(1, 2, 3));
    shell.GetPorts(ports);
    std::vector<int> ids{7};
    shell.GetConnectedIds(ids);

    EXPECT_EQ(shell.GetKind(), -1);
    EXPECT_EQ(shell.GetSubType(), -1);
    EXPECT_EQ(shell.GetFaceCount(), 0);
    EXPECT_EQ(ports.length(), 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(shell.GetHoleSubShellCount(), 0);
    EXPECT_EQ(shell.GetSubShellCount(), 0);
    EXPECT_EQ(shell.GetExtraFaceCount(), 0);
    EXPECT_TRUE(shell.GetId().isNull());
    AcDbExtents box;
    shell.GetExtents(box);
    EXPECT_GT(box.minPoint().x, box.maxPoint().x); // the host's empty extents
}

TEST(XBaseShell, FacesIgnoreNullAndIndexOutsideGivesNull) {
    XBaseShell shell;
    AcDbFace* face = UnitFace();
    shell.AppendFace(nullptr);
    shell.AppendFace(face);
    // The null pointer took no place, so the real face is at index 0. An index of 1 or -1 gives
    // null instead of reading past the list.
    EXPECT_EQ(shell.GetFaceCount(), 1);
    EXPECT_EQ(shell.GetFace(0), face);
    EXPECT_EQ(shell.GetFace(1), nullptr);
    EXPECT_EQ(shell.GetFace(-1), nullptr);
}

TEST(XBaseShell, ConnectedIdsKeepOrderWithoutDuplicates) {
    XBaseShell shell;
    // The second 5 is dropped and the first one keeps its place in front of 7.
    for (int id : {5, 7, 5})
        shell.AddConnectedId(id);
    std::vector<int> ids;
    shell.GetConnectedIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{5, 7}));
}

TEST(XBaseShell, SubShellSwitchGatesBothLists) {
    int deaths = 0;
    {
        XBaseShell wall;
        // This shell is on the stack and dies before the wall. If a list kept it, the wall would
        // later delete an object that was never allocated with new.
        CountingShell refused(&deaths);
        wall.AddHoleSubShell(&refused); // disabled: stored nowhere, stays the caller's
        wall.AddSubShell(&refused);
        EXPECT_EQ(wall.GetHoleSubShellCount(), 0);
        EXPECT_EQ(wall.GetSubShellCount(), 0);

        wall.SetHasSubShells(1);
        auto* hole = new CountingShell(&deaths);
        wall.AddHoleSubShell(hole);
        wall.AddHoleSubShell(nullptr); // never stored in the hole list
        wall.AddSubShell(nullptr);     // stored in the other list, skipped when deleting
        EXPECT_EQ(wall.GetHoleSubShellCount(), 1);
        EXPECT_EQ(wall.GetSubShellCount(), 1);
        EXPECT_EQ(wall.GetHoleSubShell(0), hole);
        EXPECT_EQ(wall.GetSubShell(0), nullptr);

        // With the switch off the count reads 0 and the lookup gives null, but the entries remain
        // stored: no destructor has run yet.
        wall.SetHasSubShells(0);
        EXPECT_EQ(wall.GetHoleSubShellCount(), 0);
        EXPECT_EQ(wall.GetHoleSubShell(0), nullptr);
        EXPECT_EQ(deaths, 0);
    }
    // The stored hole is deleted with the wall although the switch is off; `refused` dies on its own.
    EXPECT_EQ(deaths, 2);
}

TEST(XBaseShell, ExtraFaceSwitch) {
    XBaseShell slab;
    AcDbFace* face = UnitFace();
    // The switch is off in a new shell, so the face is not taken.
    slab.AddExtraFace(face);
    EXPECT_EQ(slab.GetExtraFaceCount(), 0);
    delete face; // refused, still ours

    slab.SetHasExtraFaces(1);
    AcDbFace* kept = UnitFace();
    slab.AddExtraFace(kept);
    slab.AddExtraFace(nullptr);
    // Null does count as an entry here, unlike in the ordinary face list. Index 1 is that stored
    // null and index 2 is past the end; both read as null, so the count is needed to tell them
    // apart.
    EXPECT_EQ(slab.GetExtraFaceCount(), 2);
    EXPECT_EQ(slab.GetExtraFace(0), kept);
    EXPECT_EQ(slab.GetExtraFace(1), nullptr);
    EXPECT_EQ(slab.GetExtraFace(2), nullptr);
    slab.SetHasExtraFaces(0);
    EXPECT_EQ(slab.GetExtraFace(0), nullptr);
}

TEST(XBaseShell, DeletingAWallFreesEveryNestedShellAndFace) {
    int deaths = 0;
    auto* wall = new XBaseShell;
    wall->SetHasSubShells(1);
    wall->SetHasExtraFaces(1);
    wall->AppendFace(UnitFace());
    wall->AddExtraFace(UnitFace(1.0));
    // Each hole brings two faces, at z 0 and 0.5, then at 1 and 1.5. With the wall's own face, its
    // extra face and the one of the patch, a single delete has to free seven faces.
    for (int i = 0; i < 2; ++i) {
        auto* hole = new CountingShell(&deaths);
        hole->AppendFace(UnitFace(i));
        hole->AppendFace(UnitFace(i + 0.5));
        wall->AddHoleSubShell(hole);
    }
    auto* patch = new CountingShell(&deaths);
    patch->AppendFace(UnitFace(3));
    wall->AddSubShell(patch);

    delete wall; // the sanitizer build reports any face left behind
    // Two holes and one patch; the wall itself is a plain XBaseShell and does not count.
    EXPECT_EQ(deaths, 3);
}

TEST(XBaseShell, ValuesAreCopies) {
    XBaseShell shell;
    AcGePoint3dArray ports;
    ports.append(AcGePoint3d(1, 0, 0));
    shell.SetPorts(ports);
    // Added after SetPorts, so it must not appear in the shell, which still reports one port.
    ports.append(AcGePoint3d(2, 0, 0));
    AcGePoint3dArray out;
    shell.GetPorts(out);
    EXPECT_EQ(out.length(), 1);

    AcDbExtents box;
    box.set(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3));
    shell.SetExtents(box);
    AcDbExtents back;
    shell.GetExtents(back);
    EXPECT_EQ(back.maxPoint(), AcGePoint3d(1, 2, 3));

    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
    // The second argument is the flag that HasTransform reports; the matrix is stored beside it.
    shell.SetTransform(move, 1);
    EXPECT_EQ(shell.HasTransform(), 1);
    EXPECT_EQ(shell.GetTransform(), move);
}
