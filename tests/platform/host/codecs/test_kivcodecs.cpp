/*
 * Loads drawings through the registered codecs and checks what the resulting objects hold. The
 * fixture reads a case drawing from disk and builds a fresh database for each test, whose entities
 * are then found by handle and compared with expected values. One test passes that database on to
 * a document to check coordinate conversion. The last test builds small drawings as text and
 * checks that the parser accepts or refuses the links between walls and openings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "ed/adstrans.h"
#include "host/codecs/kivcodecs.h"
#include "host/control/hostdocuments.h"
#include "host/drawing/drawingfile.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tgroups.h"
#include "kiv_watermodel/tdbpipe.h"

namespace {

std::string CaseDrawing() {
    // Without the variable the path is relative to the current directory, so the tests then have
    // to run from the source root.
    const char* root = std::getenv("KIV_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/tests/e2e/cases/building-elements/drawing.kdwg.json";
}

// Opens the entity of a handle for read; closed by the caller.
template <class T> T* Open(AcDbDatabase* db, const char* handle) {
    // The handle text is hexadecimal, so "100" means 0x100. An unknown handle or a failed open
    // both give null, which callers must check before use.
    AcDbObjectId id;
    if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk) return nullptr;
    T* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    return object;
}

AcDbObjectId IdOf(AcDbDatabase* db, const char* handle) {
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, AcDbHandle(handle));
    return id;
}

class KivCodecs : public ::testing::Test {
protected:
    void SetUp() override {
        // The codecs must be registered before the file is read, since they handle its element
        // types.
        hostcontrol::RegisterKivCodecs();
        hostcontrol::RegisterKivCodecs(); // a second call changes nothing
        std::string error;
        std::unique_ptr<hostcontrol::ParsedDrawing> parsed = hostcontrol::ReadDrawingFile(CaseDrawing(), &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use m_db
        // without checking it.
        ASSERT_TRUE(parsed) << error;
        // BuildDatabase returns a raw pointer that the fixture takes over.
        m_db.reset(hostcontrol::BuildDatabase(*parsed, &error));
        ASSERT_TRUE(m_db) << error;
    }
    std::unique_ptr<AcDbDatabase> m_db;
};

} // namespace

TEST_F(KivCodecs, ReferencesBecomeIds) {
    AcDbDatabase* db = m_db.get();
    TDbWall* wall = Open<TDbWall>(db, "100");
    ASSERT_NE(wall, nullptr);
    // The order of the list matters: opening 120 comes first, then corner window 121, which is
    // also tied to a second wall, 101.
    ASSERT_EQ(wall->GetOpeningIds().size(), 2u);
    EXPECT_EQ(wall->GetOpeningIds()[0], IdOf(db, "120"));
    EXPECT_EQ(wall->GetOpeningIds()[1], IdOf(db, "121"));
    ASSERT_EQ(wall->GetPatchIds().size(), 1u);
    EXPECT_EQ(wall->GetPatchIds()[0], IdOf(db, "110"));
    wall->close();

    TDbOpening* opening = Open<TDbOpening>(db, "120");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetWallId(), IdOf(db, "100"));
    EXPECT_EQ(opening->GetStateWord(), 2);
    opening->close();

    TDbCornerWin* window = Open<TDbCornerWin>(db, "121");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWallId1(), IdOf(db, "100"));
    EXPECT_EQ(window->GetWallId2(), IdOf(db, "101"));
    EXPECT_STREQ(window->GetWinType(), "转角窗");
    EXPECT_FALSE(window->GetOutline(1).IsClosed());
    window->close();
}

TEST_F(KivCodecs, ElementDataArrives) {
    AcDbDatabase* db = m_db.get();
    TDbSlab* slab = Open<TDbSlab>(db, "130");
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab->GetHoles().size(), 2u);
    EXPECT_EQ(slab->GetThickness(), 120.0);
    slab->close();
    TDbDoubleMulStair* stair = Open<TDbDoubleMulStair>(db, "147");
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->GetStepNum1() + stair->GetStepNum2() + stair->GetStepNum3(), 350);
    stair->close();
    TDbPipe* pipe = Open<TDbPipe>(db, "160");
    ASSERT_NE(pipe, nullptr);
    // Starts at zero so that the 50 below can only come from the field that was read.
    double thick = 0.0;
    EXPECT_EQ(pipe->GetFields().GFD("INSULATE_THICK", thick), 1);
    EXPECT_EQ(thick, 50.0);
    EXPECT_STREQ(pipe->GetSizeText(), "DN100");
    pipe->close();
}

// The drawing's ucs: origin (1000, 2000, 0), X along world Y. Open as a document, it is the user
// system that acedTrans converts through.
TEST_F(KivCodecs, UcsIsTheUserSystemOfTheDocument) {
    EXPECT_EQ(m_db->ucsorg(), AcGePoint3d(1000, 2000, 0));
    EXPECT_EQ(m_db->ucsxdir(), AcGeVector3d(0, 1, 0));
    // Ownership passes to the document and m_db is null from here on, so the checks that use m_db
    // come before this line.
    AcApDocument* doc = hostcontrol::OpenDocument(m_db.release(), "ucs");
    TGroups world(0), user(1);
    const double p[3] = {1000, 2100, 0};
    double q[3] = {0, 0, 0};
    // As a point, the origin is taken off first: (1000, 2100) becomes (0, 100). User X runs along
    // world Y, so the result is X = 100, Y = 0.
    ASSERT_EQ(acedTrans(p, world, user, 0, q), RTNORM);
    EXPECT_NEAR(q[0], 100, 1e-9);
    EXPECT_NEAR(q[1], 0, 1e-9);
    // As a displacement, the origin is ignored and only the axes turn. User Y points along world
    // -X, so (1000, 2100) becomes (2100, -1000).
    ASSERT_EQ(acedTrans(p, world, user, 1, q), RTNORM);
    EXPECT_NEAR(q[0], 2100, 1e-9);
    EXPECT_NEAR(q[1], -1000, 1e-9);
    hostcontrol::CloseDocument(doc);
}

namespace {

// Two walls (100 and 101) and an opening (120); walls and opening say what they name.
std::string WallsAndOpening(const std::string& openings100, const std::string& wallOfOpening) {
    // Both walls share this text, so they differ only in handle and links. Each link argument
    // carries its own leading comma, and an empty one leaves the key out altogether. Wall 101
    // never lists an opening.
    const std::string wall = R"("type": "KIV_WALL", "layer": "0", "color": 256, "start": [0, 0, 0], "end": [6000, 0, 0], )"
                             R"("leftWidth": 120, "rightWidth": 120, "elevation": 0, "height": 3000)";
    return R"({"units": "mm", "entities": [)"
           R"({"handle": "100", )" + wall + openings100 + "},\n" +
           R"({"handle": "101", )" + wall + "},\n" +
           R"({"handle": "120", "type": "KIV_OPENING", "layer": "0", "color": 256, "kind": 2, "width": 900, )"
           R"("height": 2100, "position": [3000, 0, 0], "state": 0, "style": 0)" + wallOfOpening + "}]}";
}

TEST(KivCodecsFile, AnOpeningAndTheWallThatHoldsItNameEachOther) {
    hostcontrol::RegisterKivCodecs();
    struct Case {
        const char* what;
        std::string text;
        // Empty: the drawing loads.
        const char* message;
    } const cases[] = {
        {"listed, naming its wall", WallsAndOpening(R"(, "openings": ["120"])", R"(, "wall": "100")"), ""},
        {"listed, naming no wall", WallsAndOpening(R"(, "openings": ["120"])", ""), ""},
        {"in no list, naming no wall", WallsAndOpening("", ""), ""},
        {"naming a wall that lists nothing", WallsAndOpening("", R"(, "wall": "100")"),
         "entity 120: wall: handle 100 (a KIV_WALL) names nothing in openings, not handle 120"},
        {"naming a wall that lists another", WallsAndOpening(R"(, "openings": ["120"])", R"(, "wall": "101")"),
         "entity 100: openings: handle 120 (a KIV_OPENING) names handle 101 in wall, not handle 100"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool loads = hostcontrol::ParseDrawing(c.text, &error) != nullptr;
        // Loading must succeed exactly when the expected message is empty; the text of the error
        // is compared only for drawings that were refused.
        EXPECT_EQ(loads, *c.message == '\0') << c.what << ": " << error;
        if (!loads) {
            EXPECT_EQ(error, c.message) << c.what;
        }
    }
}

} // namespace
