// Drawing files with external references: the files they reach, the databases made of them, the
// references left unresolved and the way back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/adsselset.h"
#include "db/acdb.h"
#include "host/control/hostdocuments.h"
#include "host/drawing/drawingfile.h"
#include "tempregistry.h"
#include "testdrawing.h"

namespace {

// Both arguments are pasted in as they are, so each has to be a list of JSON objects parted by
// commas, or empty.
std::string Drawing(const std::string& blocks, const std::string& entities) {
    return R"({"units": "mm", "blocks": [)" + blocks + R"(], "entities": [)" + entities + "]}";
}

// The handle and the block name are not escaped, so neither may hold a quote or a backslash.
std::string Insert(const char* handle, const char* block) {
    return std::string(R"({"handle": ")") + handle + R"(", "type": "INSERT", "layer": "0", "color": 256, "block": ")" +
           block + R"(", "position": [0, 0, 0]})";
}

std::string Line(const char* handle) {
    return std::string(R"({"handle": ")") + handle +
           R"(", "type": "LINE", "layer": "0", "color": 256, "start": [0, 0, 0], "end": [1, 0, 0]})";
}

AcDbObjectId BlockId(AcDbDatabase* db, const char* name) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    // If the table does not open, the caller gets the id as it was constructed. An opened table
    // has to be closed again before returning.
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

AcDbDatabase* XrefOf(AcDbDatabase* db, const char* block) {
    AcDbBlockTableRecord* record = nullptr;
    // Null comes back in two cases: the block does not open, or its reference is unresolved. An
    // opened block must count as an external reference either way, resolved or not.
    if (acdbOpenObject(record, BlockId(db, block), AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbDatabase* xref = record->xrefDatabase();
    EXPECT_TRUE(record->isFromExternalReference());
    record->close();
    return xref;
}

std::vector<AcDbObjectId> ModelSpace(AcDbDatabase* db) {
    return BlockEntityIds(db->modelSpaceId());
}

// host names X twice (by two spellings of one path) and a missing file; X names Y; Y names X back.
class XrefFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist before the two files below are written into it.
        std::filesystem::create_directory(dir.File("sub"));
        TempDir::Write(dir.File("host.kdwg.json"),
                       Drawing(R"({"name": "X", "origin": [100, 0, 0], "xref": "sub/x.kdwg.json"},
                                  {"name": "X2", "xref": "./sub/../sub/x.kdwg.json"},
                                  {"name": "Missing", "xref": "nothere.kdwg.json"})",
                               Insert("100", "X") + "," + Insert("101", "X2") + "," + Line("102")));
        // A path is taken from the folder of the drawing that names it: "y.kdwg.json" written in
        // sub/x means sub/y.kdwg.json, not a file beside the host.
        TempDir::Write(dir.File("sub/x.kdwg.json"),
                       Drawing(R"({"name": "Y", "xref": "y.kdwg.json"})", Line("100") + "," + Insert("101", "Y")));
        TempDir::Write(dir.File("sub/y.kdwg.json"),
                       Drawing(R"({"name": "Back", "xref": "x.kdwg.json"})", Insert("100", "Back")));
    }

    std::unique_ptr<AcDbDatabase> Load(std::vector<std::string>* warnings = nullptr) {
        std::string error;
        auto parsed = hostcontrol::ReadDrawingFile(dir.File("host.kdwg.json"), &error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return nullptr;
        if (warnings != nullptr) *warnings = parsed->Warnings();
        std::unique_ptr<AcDbDatabase> db(hostcontrol::BuildDatabase(*parsed, &error));
        EXPECT_TRUE(db) << error;
        // Building takes the entities out of the parsed drawing, which is left counting none.
        // Whatever a test wants to know of them has to be asked before the build.
        EXPECT_EQ(parsed->EntityCount(), 0u);
        return db;
    }

    TempDir dir;
};

TEST_F(XrefFiles, OneDatabasePerFileSharedByTheBlocksThatNameIt) {
    std::vector<std::string> warnings;
    const auto host = Load(&warnings);
    ASSERT_TRUE(host);
    // x and y are only borrowed: the test owns the host database alone and deletes neither of the
    // others.
    AcDbDatabase* x = XrefOf(host.get(), "X");
    ASSERT_NE(x, nullptr);
    // "sub/x.kdwg.json" and "./sub/../sub/x.kdwg.json" lead to one file, so the two blocks must
    // share one database and not hold two copies.
    EXPECT_EQ(XrefOf(host.get(), "X2"), x);
    EXPECT_EQ(XrefOf(host.get(), "Missing"), nullptr);
    AcDbDatabase* y = XrefOf(x, "Y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(XrefOf(y, "Back"), nullptr); // would reopen x on its own chain

    // Ids in file order: the host drawing, then x, then y.
    const std::vector<AcDbObjectId> h = ModelSpace(host.get());
    const std::vector<AcDbObjectId> xs = ModelSpace(x);
    const std::vector<AcDbObjectId> ys = ModelSpace(y);
    // The host has two inserts and a line, x a line and an insert, y one insert. The counts are
    // asserted because back() below needs lists that are not empty.
    ASSERT_EQ(h.size(), 3u);
    ASSERT_EQ(xs.size(), 2u);
    ASSERT_EQ(ys.size(), 1u);
    // The last entity of one drawing comes before the block table of the next, so each database
    // gets its ids in one run before the next one starts.
    EXPECT_LT(h.back(), x->blockTableId());
    EXPECT_LT(xs.back(), y->blockTableId());

    const std::string from = dir.File("sub/y.kdwg.json");
    // The warning from y comes first, because X and all it leads to are followed before the host's
    // block Missing is reached.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], from + ": block \"Back\": xref " + dir.File("sub/x.kdwg.json") +
                               " would reopen a drawing on its own chain of references, left unresolved");
    EXPECT_EQ(warnings[1], dir.File("host.kdwg.json") + ": block \"Missing\": xref " + dir.File("nothere.kdwg.json") +
                               " does not exist, left unresolved");
}

TEST_F(XrefFiles, SelectionSeesOnlyTheHostDrawingAndSavingKeepsThePaths) {
    auto host = Load();
    ASSERT_TRUE(host);
    // The unique_ptr lets go before a document is opened on the database. From here on host is
    // empty and db is used, and CloseDocument comes last, after the save.
    AcDbDatabase* db = host.release();
    AcApDocument* doc = hostcontrol::OpenDocument(db, "host");
    ads_name set = {0, 0};
    // "X" is the selection mode that searches the whole drawing, not the block of that name. It
    // finds the host's two inserts and its line; the entities inside x and y must not be counted.
    ASSERT_EQ(acedSSGet("X", nullptr, nullptr, nullptr, set), RTNORM);
    long length = 0;
    acedSSLength(set, &length);
    EXPECT_EQ(length, 3);
    acedSSFree(set);

    std::string text;
    std::string error;
    ASSERT_TRUE(hostcontrol::WriteDrawing(db, text, &error)) << error;
    // The path is saved as it was written, not as the full path it resolved to, so the drawings
    // can still be moved together.
    EXPECT_NE(text.find(R"({"name": "X", "origin": [100.0, 0.0, 0.0], "xref": "sub/x.kdwg.json"})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("xref": "./sub/../sub/x.kdwg.json")"), std::string::npos);
    EXPECT_EQ(text.find("\"Y\""), std::string::npos); // nothing of x itself
    hostcontrol::CloseDocument(doc);
}

TEST_F(XrefFiles, AnXrefFileThatDoesNotParseRefusesTheDrawingByItsName) {
    // Only y is spoiled, two references below the host. The message must name y's file, as the
    // host and x are both in order.
    TempDir::Write(dir.File("sub/y.kdwg.json"), "{\"units\": \"mm\", \"entities\": [1]}");
    std::string error;
    EXPECT_FALSE(hostcontrol::ReadDrawingFile(dir.File("host.kdwg.json"), &error));
    EXPECT_EQ(error, dir.File("sub/y.kdwg.json") + ": entities[0]: expected an object");
}

TEST(XrefBlocks, AreRefusedWithEntitiesOrAnAbsolutePath) {
    // The messages are compared whole. The last case shows that an empty entity list is refused
    // too: having the member is what counts, not what it holds.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"name": "X", "xref": "/etc/x.kdwg.json"})",
         "block \"X\": xref: expected a path relative to the drawing that names it"},
        {R"({"name": "X", "xref": ""})", "block \"X\": xref: empty"},
        {R"({"name": "X", "xref": 5})", "block \"X\": xref: expected a text"},
        {R"({"name": "X", "xref": "x.kdwg.json", "entities": []})",
         "block \"X\": xref: a block that names a drawing file holds no entities of its own"},
    };
    for (const auto& b : bad) {
        std::string error;
        EXPECT_FALSE(hostcontrol::ParseDrawing(Drawing(b.first, ""), &error)) << b.first;
        EXPECT_EQ(error, b.second);
    }
    // Parsed from a text there is no file to start from: the block stays unresolved.
    std::string error;
    auto parsed = hostcontrol::ParseDrawing(Drawing(R"({"name": "X", "xref": "x.kdwg.json"})", Insert("100", "X")), &error);
    ASSERT_TRUE(parsed) << error;
    std::unique_ptr<AcDbDatabase> db(hostcontrol::BuildDatabase(*parsed, &error));
    ASSERT_TRUE(db);
    EXPECT_EQ(XrefOf(db.get(), "X"), nullptr);
}

// f0 (the host) names f1, which names f2, ... up to f<files - 1>, which names nothing.
void WriteChain(const TempDir& dir, size_t files) {
    // With three files, f0 names f1, f1 names f2, and f2 holds just a line. Each file has one
    // entity, so the entity count of a chain equals its number of files.
    for (size_t i = 0; i < files; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".kdwg.json";
        TempDir::Write(dir.File("f" + std::to_string(i) + ".kdwg.json"),
                       i + 1 == files
                           ? Drawing("", Line("100"))
                           : Drawing(R"({"name": "N", "xref": ")" + next + R"("})", Insert("100", "N")));
    }
}

TEST(XrefChain, GoesAsDeepAsTheLimitAndOneFileMoreIsRefusedByTheFileThatNamesIt) {
    TempDir dir;
    // The limit counts references, not files: 64 references join 65 files, f0 to f64, and that
    // chain still loads.
    WriteChain(dir, hostcontrol::kMaxXrefDepth + 1);
    std::string error;
    auto parsed = hostcontrol::ReadDrawingFile(dir.File("f0.kdwg.json"), &error);
    ASSERT_TRUE(parsed) << error;
    // Taken before any build, the count covers the host and every file it reaches, one entity
    // each.
    EXPECT_EQ(parsed->EntityCount(), hostcontrol::kMaxXrefDepth + 1);
    EXPECT_TRUE(parsed->Warnings().empty());

    // The chain is written again over the old one: f64, which ended it, now names f65. That is the
    // 65th reference, so the refusal comes from f64.
    WriteChain(dir, hostcontrol::kMaxXrefDepth + 2);
    const std::string last = dir.File("f" + std::to_string(hostcontrol::kMaxXrefDepth) + ".kdwg.json");
    EXPECT_FALSE(hostcontrol::ReadDrawingFile(dir.File("f0.kdwg.json"), &error));
    // The names f65 and 64 are written out here, so a change of kMaxXrefDepth needs this text
    // changed too.
    EXPECT_EQ(error, last + ": block \"N\": xref " + dir.File("f65.kdwg.json") +
                         ": references nested deeper than 64 files");
}

} // namespace
