/*
 * Builds a small drawing for each fixture test and checks which entities a selection picks from
 * it, how long the resulting set lives and how entity names convert to ids and back. Filters are
 * result buffer chains, owned by a smart pointer for the length of a case. Selections go through
 * the shared helper, which reads the members in order and frees the set, while tests that call the
 * host directly free their sets themselves. Several tests end by expecting a live set count of
 * zero, so a set left unfreed fails them. The last two tests need no drawing and try the name
 * pattern matcher alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/adshost.h"
#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "selecttestutil.h"
#include "testdrawing.h"

namespace {

using Chain = std::unique_ptr<resbuf, int (*)(resbuf*)>;

// Ties the chain to a scope, so it is released even when an ASSERT leaves the test early. A null
// chain is fine: unique_ptr does not call its deleter for null, which the case without a filter
// relies on.
Chain Own(resbuf* rb) {
    return Chain(rb, acutRelRb);
}

// A small drawing: lines, a circle, solids and a face on the marker layer and others, one entity
// in paper space, one erased solid.
class SelectionTest : public ::testing::Test {
protected:
    // The order of the appends matters: expected lists compare element by element and name the
    // entities in this order. A new entity here also changes the expected lists it matches and the
    // count of 7 checked further down.
    void SetUp() override {
        AcDbDatabase* db = doc.Db();
        line =
            AddTestEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "lay_collision_data");
        circle = AddTestEntity(db, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0),
                               "lay_collision_data");
        marker = AddSolid("lay_collision_data");
        solid = AddSolid("0");
        face =
            AddTestEntity(db, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)),
                          "lay_collision_data");
        pipe = AddTestEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)), "管道1");
        paperLine = AddTestEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1)), "Pipes",
                                  ACDB_PAPER_SPACE);
        // Same type and layer as marker, so a filter for solids on that layer would pick it too if
        // erased entities were not skipped.
        erased = AddSolid("lay_collision_data");
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
        object->erase();
        object->close();
    }

    AcDbObjectId AddSolid(const char* layer) {
        auto* s = new AcDb3dSolid;
        s->createSphere(1.0);
        return AddTestEntity(doc.Db(), s, layer);
    }

    // The ids acedSSGet selects, in order; empty when it answers anything but RTNORM.
    static std::vector<AcDbObjectId> Select(const char* mode, const resbuf* filter) {
        // No corner points are given, so the modes that succeed here are ones that need none. An
        // empty result does not tell a refused filter from one that matched nothing; tests that
        // care ask acedHostFilterIsValid as well.
        return SelectedIds(mode, nullptr, nullptr, filter);
    }

    TestDocument doc;
    AcDbObjectId line, circle, marker, solid, face, pipe, paperLine, erased;
};

} // namespace

// Neighbouring tests in a chain must all hold, while -4 items open and close and/or groups. In the
// case with an or inside an and, pipe is a LINE too but drops out because its layer is not the
// marker layer. In the empty groups case the empty or must not count as a match, or the outer or
// would let in more than the circle.
TEST_F(SelectionTest, EachFilterSelectsExactlyTheMatchingEntities) {
    const char* const kMarkers = "lay_collision_data";
    struct Case {
        const char* what;
        resbuf* filter;
        std::vector<AcDbObjectId> expected;
    } cases[] = {
        {"no filter", nullptr, {line, circle, marker, solid, face, pipe, paperLine}},
        {"one name and a layer", acutBuildList(RTDXF0, "3DSOLID", 8, kMarkers, 0), {marker}},
        {"a name list and a layer",
         acutBuildList(RTDXF0, "LINE,CIRCLE,3DSOLID", 8, kMarkers, 0),
         {line, circle, marker}},
        {"other letter case",
         acutBuildList(RTDXF0, "line,Circle,3dSolid", 8, "LAY_COLLISION_DATA", 0),
         {line, circle, marker}},
        {"* in a name", acutBuildList(RTDXF0, "3D*", 0), {marker, solid, face}},
        {"* alone", acutBuildList(RTDXF0, "*", 8, "P*", 0), {paperLine}},
        {"? in a name", acutBuildList(RTDXF0, "?INE", 0), {line, pipe, paperLine}},
        {"? for one UTF-8 character", acutBuildList(8, "管?1", 0), {pipe}},
        {"? is one character, not two", acutBuildList(8, "???", 0), {pipe}},
        {"* and ? in a layer", acutBuildList(8, "lay_*_dat?", 0), {line, circle, marker, face}},
        {"an empty item amid others", acutBuildList(RTDXF0, "CIRCLE,,3DFACE", 0), {circle, face}},
        {"a trailing comma", acutBuildList(RTDXF0, "CIRCLE,", 0), {circle}},
        {"only empty items", acutBuildList(RTDXF0, ",", 0), {}},
        {"an empty text", acutBuildList(RTDXF0, "", 0), {}},
        {"no partial matches", acutBuildList(RTDXF0, "LIN,3DSOLIDS", 0), {}},
        {"nested groups",
         acutBuildList(-4, "<or", -4, "<and", RTDXF0, "LINE", 8, "pipes", -4, "and>", -4, "<and", RTDXF0,
                       "3DSOLID", 8, "0", -4, "and>", -4, "or>", 0),
         {solid, paperLine}},
        {"an or inside an and",
         acutBuildList(-4, "<AND", -4, "<OR", RTDXF0, "LINE", RTDXF0, "CIRCLE", -4, "OR>", 8, kMarkers, -4,
                       "AND>", 0),
         {line, circle}},
        {"the checkable filter's shape",
         acutBuildList(-4, "<or", -4, "<and", RTDXF0, "3DFACE", -4, "and>", -4, "<and", RTDXF0, "CIRCLE", -4,
                       "and>", -4, "or>", 0),
         {circle, face}},
        {"empty groups",
         acutBuildList(-4, "<and", -4, "and>", -4, "<or", RTDXF0, "CIRCLE", -4, "<or", -4, "or>", -4, "or>",
                       0),
         {circle}},
    };
    for (Case& c : cases) {
        Chain owned = Own(c.filter);
        // Both modes must give the same answer, paper space included, which is why paperLine
        // appears in the expected lists.
        EXPECT_EQ(Select("X", c.filter), c.expected) << c.what;
        EXPECT_EQ(Select("A", c.filter), c.expected) << c.what;
    }
    EXPECT_EQ(acedHostSelectionSetCount(), 0);
}

// A filter's name and layer tests answer as the pattern list does for the entity's own name and
// layer: plain names of the entity's length and of others, wildcards, empty items, letter case.
TEST_F(SelectionTest, FilterTestsAnswerAsTheirPatternLists) {
    // Every list is tried against the type name and the layer of every entity, so most pairs are
    // meant not to match. Some miss by one character: "LIN" and "LINES" surround LINE, and
    // "lay_collision_dat" is one short of the layer name.
    const char* const kLists[] = {
        "LIN,LINES,CIRCL?,3DSOLI",
        "line",
        "L*E,,3DFAC",
        "?INE,CIRCLE",
        "*",
        "",
        ",",
        "3dsolid,3DFACE",
        "CIRCLE,LINE,",
        "lay_collision_dat",
        "LAY_COLLISION_DATA",
        "管道?",
        "管?1",
        "管道1,0",
        "lay_*_dat?",
    };
    // Type names and layers are written out by hand and must stay in step with what SetUp creates.
    const struct {
        AcDbObjectId id;
        const char* dxfName;
        const char* layer;
    } entities[] = {
        {line, "LINE", "lay_collision_data"},
        {circle, "CIRCLE", "lay_collision_data"},
        {solid, "3DSOLID", "0"},
        {face, "3DFACE", "lay_collision_data"},
        {pipe, "LINE", "管道1"},
    };
    for (const auto& e : entities) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, e.id, AcDb::kForRead), Acad::eOk);
        for (const char* list : kLists) {
            Chain byName = Own(acutBuildList(RTDXF0, list, 0));
            Chain byLayer = Own(acutBuildList(8, list, 0));
            // The expected value comes from the pattern matcher itself, so this proves agreement
            // between the two, not that either is right. The NameLists tests pin down the
            // matcher's own answers.
            EXPECT_EQ(acedHostFilterMatches(byName.get(), entity), acedHostNameListMatches(list, e.dxfName))
                << list << " / " << e.dxfName;
            EXPECT_EQ(acedHostFilterMatches(byLayer.get(), entity), acedHostNameListMatches(list, e.layer))
                << list << " / " << e.layer;
        }
        entity->close();
    }
}

TEST_F(SelectionTest, FiltersItCannotApplyAndOtherModesFail) {
    struct Case {
        const char* what;
        resbuf* filter;
    } cases[] = {
        {"an unknown group", acutBuildList(62, 1, 0)},
        {"an unknown operator", acutBuildList(-4, "<not", RTDXF0, "LINE", -4, "not>", 0)},
        {"a group left open", acutBuildList(-4, "<or", RTDXF0, "LINE", 0)},
        {"a group closed by the other kind", acutBuildList(-4, "<or", RTDXF0, "LINE", -4, "and>", 0)},
        {"a close without an open", acutBuildList(RTDXF0, "LINE", -4, "or>", 0)},
    };
    AcDbEntity* entity = nullptr;
    // Four of the five chains name LINE, so with a line as the entity a refusal comes from the
    // malformed chain and not from a type that fails to match.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, line, AcDb::kForRead), Acad::eOk);
    for (Case& c : cases) {
        Chain owned = Own(c.filter);
        // A null chain would mean no filter, which selects everything, so the case must really
        // have been built.
        ASSERT_NE(c.filter, nullptr) << c.what;
        EXPECT_TRUE(Select("X", c.filter).empty()) << c.what;
        EXPECT_FALSE(acedHostFilterIsValid(c.filter)) << c.what;
        EXPECT_FALSE(acedHostFilterMatches(c.filter, entity)) << c.what;
    }
    entity->close();
    // Modes are case sensitive: "a" fails where "A" works. The cast gives the null the same type
    // as the literals, without which the braced list has no single element type.
    for (const char* mode : {"W", "a", "", static_cast<const char*>(nullptr)})
        EXPECT_TRUE(Select(mode, nullptr).empty()) << (mode != nullptr ? mode : "null");
}

TEST_F(SelectionTest, NothingIsSelectedWithoutAWorkingDatabase) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_TRUE(Select("A", nullptr).empty());
    acdbHostApplicationServices()->setWorkingDatabase(doc.Db());
    // Selecting again shows that the missing database caused the empty result. Eight entities were
    // created and one erased, which leaves 7.
    EXPECT_EQ(Select("A", nullptr).size(), 7u);
}

TEST_F(SelectionTest, ASetKeepsItsMembersUntilFreed) {
    ads_name ss;
    ASSERT_EQ(acedSSGet("A", nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(acedHostSelectionSetCount(), 1);
    // Recognisable values, so that a failed call writing to its output would show.
    ads_name ent = {5, 5};
    // With seven members the valid indexes run from 0 to 6, so 7 is the first one past the end.
    EXPECT_EQ(acedSSName(ss, 7, ent), RTERROR);
    EXPECT_EQ(acedSSName(ss, -1, ent), RTERROR);
    EXPECT_EQ(ent[0], 5); // left as it was
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, ss), Acad::eInvalidInput); // a set is no entity
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    // The name stays dead after the first free: freeing again or asking for the length is an
    // error, and n keeps its -1.
    EXPECT_EQ(acedSSFree(ss), RTERROR);
    long n = -1;
    EXPECT_EQ(acedSSLength(ss, &n), RTERROR);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(acedHostSelectionSetCount(), 0);
}

TEST_F(SelectionTest, EntityNamesAndIdsConvertBothWays) {
    ads_name ent;
    ASSERT_EQ(acdbGetAdsName(ent, circle), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, ent), Acad::eOk);
    EXPECT_EQ(id, circle);
    // Converting a second time shows that a lookup does not use the name up.
    EXPECT_EQ(acdbGetObjectId(id, ent), Acad::eOk);
    EXPECT_EQ(acdbGetAdsName(ent, AcDbObjectId::kNull), Acad::eNullObjectId);
    AcDbObjectId unknown;
    unknown.setFromOldId(0x7ffffff0);
    EXPECT_EQ(acdbGetAdsName(ent, unknown), Acad::eUnknownHandle);
    // Keeps the second half of a valid name and changes just the first, so half a match is not
    // enough.
    ads_name stale = {0x7ffffff0, ent[1]};
    EXPECT_EQ(acdbGetObjectId(id, stale), Acad::eUnknownHandle);
    EXPECT_EQ(acdbGetObjectId(id, nullptr), Acad::eInvalidInput);
}

TEST_F(SelectionTest, TheHostMakesSetsOfGivenIds) {
    ads_name ss;
    ASSERT_EQ(acedHostNewSelectionSet({face, line, face}, ss), RTNORM);
    long n = 0;
    acedSSLength(ss, &n);
    EXPECT_EQ(n, 2);
    // Must come before ss is reused: the next call overwrites the name, and the first set could
    // then no longer be freed.
    acedSSFree(ss);
    // The first of equal ids stays where it stood.
    ASSERT_EQ(acedHostNewSelectionSet({line, face, line, circle, face}, ss), RTNORM);
    std::vector<AcDbObjectId> members;
    acedSSLength(ss, &n);
    for (long i = 0; i < n; ++i) {
        ads_name ent;
        AcDbObjectId id;
        ASSERT_EQ(acedSSName(ss, i, ent), RTNORM);
        ASSERT_EQ(acdbGetObjectId(id, ent), Acad::eOk);
        members.push_back(id);
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(members, (std::vector<AcDbObjectId>{line, face, circle}));
    acedSSFree(ss);
    EXPECT_EQ(acedHostNewSelectionSet({}, ss), RTERROR);
    EXPECT_EQ(acedHostSelectionSetCount(), 0);
}

TEST_F(SelectionTest, EntitiesAreAddedToNewAndLiveSets) {
    ads_name l, c, ss = {0, 0}, same = {0, 0};
    ASSERT_EQ(acdbGetAdsName(l, line), Acad::eOk);
    ASSERT_EQ(acdbGetAdsName(c, circle), Acad::eOk);
    // A null set asks for a new one, whose name comes back in ss. Passing a live set instead adds
    // to it and returns the same name.
    ASSERT_EQ(acedSSAdd(l, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSAdd(c, ss, same), RTNORM);
    EXPECT_EQ(same[0], ss[0]);
    EXPECT_EQ(same[1], ss[1]);
    ASSERT_EQ(acedSSAdd(l, ss, same), RTNORM); // already a member: stays first
    long n = 0;
    acedSSLength(ss, &n);
    ASSERT_EQ(n, 2);
    ads_name member;
    AcDbObjectId id;
    acedSSName(ss, 0, member);
    acdbGetObjectId(id, member);
    EXPECT_EQ(id, line);

    ads_name untouched = {7, 7};
    EXPECT_EQ(acedSSAdd(ss, nullptr, untouched), RTERROR); // a set is no entity
    EXPECT_EQ(acedSSAdd(nullptr, ss, untouched), RTERROR);
    acedSSFree(ss);
    // The entity name l is still good, so the error that follows can only come from the freed set.
    EXPECT_EQ(acedSSAdd(l, ss, untouched), RTERROR); // no longer live
    EXPECT_EQ(untouched[0], 7);
    EXPECT_EQ(acedHostSelectionSetCount(), 0);
}

// A pattern has to cover the whole name: "*PIPE" fails on KIV_PIPE_X because of the tail. In
// "a*b*c" the second star must stretch over "YbZ" to reach the final c. A lone star matches an
// empty name, but an empty item does not.
TEST(NameLists, MatchWholeNamesWithWildcards) {
    struct Case {
        const char* list;
        const char* name;
        bool matches;
    } cases[] = {
        {"KIV_PIPE,KIV_EQUIPMENT", "kiv_equipment", true},
        {"KIV_*", "KIV_", true},
        {"*PIPE", "KIV_PIPE_X", false},
        {"*_*_*", "A_B_C", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"??", "管道", true},
        {"?", "", false},
        {"*", "", true},
        {",", "", false},
        {"INSERT,,KIV_COLUMN,", "KIV_COLUMN", true},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acedHostNameListMatches(c.list, c.name), c.matches) << c.list << " / " << c.name;
    EXPECT_FALSE(acedHostNameListMatches(nullptr, "A"));
    EXPECT_FALSE(acedHostNameListMatches("A", nullptr));
}

// Case folds for A-Z alone: the characters next to them, and bytes of other characters that differ
// as a capital from its small letter would, stay apart.
TEST(NameLists, FoldTheCaseOfAsciiLettersOnly) {
    // The punctuation pairs differ by 0x20, just as a capital and its small letter do: '@' is 0x40
    // and '`' is 0x60. Folding by that bit without a range check would wrongly make them equal.
    struct Case {
        const char* list;
        const char* name;
        bool matches;
    } cases[] = {
        {"AZ", "az", true},
        {"az", "AZ", true},
        {"@", "`", false},
        {"[", "{", false},
        {"^", "~", false},
        {"]", "}", false},
        {"\xC3\x89", "\xC3\xA9", false},
        {"\xC3\xA9", "\xC3\xA9", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acedHostNameListMatches(c.list, c.name), c.matches) << c.list << " / " << c.name;
}
