/*
 * Exercises text entities, text styles, the dimension scale, groups and entity layers through the
 * database's public calls. addStyle and addGroup create an object, offer it to its table or
 * dictionary opened for write, and then close or delete it depending on whether it was taken; the
 * tests go on from the returned ids. Tests that need a database build their own, and some add a
 * second one to show how ids from elsewhere are treated. Objects opened through an id are closed
 * again before a later step reopens or erases them, because the open mode decides which calls
 * succeed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dbfixture.h"
#include "gi/girecorder.h"

namespace {

// Both constants serve as bad input. NaN needs its own case because a check such as "value <= 0"
// is false for it and would let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Returns the new style's id. The id stays null when the table cannot be opened or refuses the
// record, for instance because the name is taken.
AcDbObjectId addStyle(AcDbDatabase& db, const char* name) {
    AcDbTextStyleTable* table = nullptr;
    if (db.getTextStyleTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    auto* style = new AcDbTextStyleTableRecord;
    style->setName(name);
    AcDbObjectId id;
    // Once added, the record belongs to the database and is only closed; a refused one still
    // belongs to this function and must be deleted.
    if (table->add(id, style) == Acad::eOk)
        style->close();
    else
        delete style;
    table->close();
    return id;
}

// Adds a group under key to the group dictionary with the given members; the group's id.
AcDbObjectId addGroup(AcDbDatabase& db, const char* key, const std::vector<AcDbObjectId>& members,
                      Acad::ErrorStatus* status = nullptr) {
    auto* group = new AcDbGroup;
    // The members go in while the group is in no database, and the statuses of append are not
    // looked at here.
    for (const AcDbObjectId id : members)
        group->append(id);
    AcDbDictionary* dict = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = db.getGroupDictionary(dict, AcDb::kForWrite);
    // es ends up holding the failure of either the open or setAt, so both lead to the delete below
    // and to the status handed out.
    if (es == Acad::eOk) {
        es = dict->setAt(key, group, id);
        dict->close();
    }
    if (es == Acad::eOk)
        group->close();
    else
        delete group;
    if (status != nullptr) *status = es;
    return id;
}

// The name is copied into a string before the group is closed. A failed open gives a marker text,
// so the caller's comparison fails with a readable message.
std::string groupName(AcDbObjectId id) {
    AcDbGroup* group = nullptr;
    if (acdbOpenObject(group, id, AcDb::kForRead) != Acad::eOk) return "<not open>";
    std::string name = group->name();
    group->close();
    return name;
}

} // namespace

// This text lies on the stack and is in no database, so its setters work without opening it for
// write.
TEST(DbText, NewTextAndItsSetters) {
    AcDbText text;
    EXPECT_EQ(text.position(), AcGePoint3d::kOrigin);
    EXPECT_STREQ(text.textString(), "");
    EXPECT_EQ(text.height(), 2.5);
    EXPECT_EQ(text.rotation(), 0.0);
    EXPECT_EQ(text.widthFactor(), 1.0);
    EXPECT_TRUE(text.textStyle().isNull());
    EXPECT_STREQ(text.isA()->dxfName(), "TEXT");

    EXPECT_EQ(text.setTextString("风管 500*300"), Acad::eOk);
    EXPECT_STREQ(text.textString(), "风管 500*300");
    // A null pointer counts as the empty string and is not refused.
    EXPECT_EQ(text.setTextString(nullptr), Acad::eOk);
    EXPECT_STREQ(text.textString(), "");
    // The tried value is streamed into the message, since the line number alone would not tell
    // which of the four failed.
    for (const double bad : {0.0, -1.0, kNaN, kInf}) {
        EXPECT_EQ(text.setHeight(bad), Acad::eInvalidInput) << bad;
        EXPECT_EQ(text.setWidthFactor(bad), Acad::eInvalidInput) << bad;
    }
    EXPECT_EQ(text.setRotation(kNaN), Acad::eInvalidInput);
    EXPECT_EQ(text.setPosition(AcGePoint3d(0, kInf, 0)), Acad::eInvalidInput);
    // The default is still there, so none of the refused heights was stored.
    EXPECT_EQ(text.height(), 2.5);
    // Null cannot be set, although it is what a new text starts with.
    EXPECT_EQ(text.setTextStyle(AcDbObjectId::kNull), Acad::eInvalidInput);
}

TEST(DbText, TakesAStyleOfItsOwnDatabase) {
    AcDbDatabase db;
    AcDbDatabase other;
    const AcDbObjectId dim = addStyle(db, "_KIV_DIM");
    ASSERT_FALSE(dim.isNull());
    auto* styled = new AcDbText(AcGePoint3d(1, 2, 3), "a", dim, 120.0, 0.5);
    EXPECT_EQ(styled->textStyle(), dim);
    EXPECT_EQ(styled->height(), 120.0);
    EXPECT_EQ(styled->rotation(), 0.5);
    auto* plain = new AcDbText;
    // The style id comes from the other database, so appending to db has to replace it with db's
    // Standard. The plain text, which has no style at all, ends up with the same one.
    auto* foreign = new AcDbText(AcGePoint3d(), "b", addStyle(other, "x"));
    appendTo(db, styled);
    appendTo(db, plain);
    appendTo(db, foreign);
    EXPECT_EQ(styled->textStyle(), dim);
    EXPECT_EQ(plain->textStyle(), db.textStyleStandard());
    EXPECT_EQ(foreign->textStyle(), db.textStyleStandard());
    // After appendTo the text is no longer open for write: reading through the pointer still works
    // above, but a setter is refused.
    EXPECT_EQ(styled->setHeight(5.0), Acad::eNotOpenForWrite);
}

// The recorded direction is (cos, sin) of the rotation. For M_PI / 2 the cosine comes out near
// 6e-17 instead of 0, hence the tolerance of 1e-15.
TEST(DbText, DrawsOneTextAlongItsRotation) {
    AcDbText text(AcGePoint3d(10, 20, 0), "ab", AcDbObjectId::kNull, 1.2, M_PI / 2);
    text.setWidthFactor(0.8);
    text.setColorIndex(5);
    AcGiRecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(&text));
    ASSERT_EQ(draw.primitives().size(), 1u);
    const AcGiRecordedPrimitive& p = draw.primitives()[0];
    EXPECT_EQ(p.kind, AcGiRecordedPrimitive::kText);
    EXPECT_EQ(p.color, 5);
    EXPECT_EQ(p.position, AcGePoint3d(10, 20, 0));
    EXPECT_NEAR(p.direction.x, 0.0, 1e-15);
    EXPECT_NEAR(p.direction.y, 1.0, 1e-15);
    EXPECT_EQ(p.normal, AcGeVector3d::kZAxis);
    EXPECT_EQ(p.height, 1.2);
    EXPECT_EQ(p.widthFactor, 0.8);
    EXPECT_EQ(p.text, "ab");
}

TEST(DbText, LineDrawsInTheColourItsDrawerSets) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    line.setColorIndex(1);
    AcGiRecordingWorldDraw draw;
    draw.subEntityTraits().setColor(3);
    line.worldDraw(&draw);  // drawn inside another entity: the drawer's colour
    draw.drawEntity(&line); // drawn on its own: its colour
    // Primitive 0 comes from the direct worldDraw and primitive 1 from drawEntity, so the order of
    // those two calls fixes which colour is expected where.
    ASSERT_EQ(draw.primitives().size(), 2u);
    EXPECT_EQ(draw.primitives()[0].color, 3);
    EXPECT_EQ(draw.primitives()[1].color, 1);
    EXPECT_EQ(draw.primitives()[1].points, (std::vector<AcGePoint3d>{line.startPoint(), line.endPoint()}));
}

TEST(DbTextStyles, EveryDatabaseHasStandard) {
    AcDbDatabase db;
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // The lookup ignores case, and the id it yields is the one the database itself names as its
    // Standard.
    EXPECT_EQ(table->getAt("STANDARD", id), Acad::eOk);
    EXPECT_EQ(id, db.textStyleStandard());
    // The table must be closed here, because addStyle opens it for write again at the end of the
    // test.
    table->close();
    AcDbTextStyleTableRecord* standard = nullptr;
    // Opened for write, so that the refusals below come from the record being Standard and not
    // from the open mode.
    ASSERT_EQ(acdbOpenObject(standard, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(standard->setName("Other"), Acad::eNotApplicable);
    EXPECT_EQ(standard->erase(), Acad::eNotApplicable);
    const char* font = nullptr;
    standard->fileName(font);
    EXPECT_STREQ(font, "txt.shx");
    standard->close();
    EXPECT_EQ(addStyle(db, "standard"), AcDbObjectId::kNull); // the name is taken
}

TEST(DbDatabase, DimscaleTakesOnlyPositiveFiniteScales) {
    AcDbDatabase db;
    EXPECT_EQ(db.dimscale(), 1.0);
    EXPECT_EQ(db.setDimscale(100.0), Acad::eOk);
    for (const double bad : {0.0, -100.0, kNaN, kInf})
        EXPECT_EQ(db.setDimscale(bad), Acad::eInvalidInput) << bad;
    // The last good value, 100, survives the four refused ones.
    EXPECT_EQ(db.dimscale(), 100.0);
}

// "*A", "*" and "*a" all ask for an anonymous name, and the lowest free number is taken. With *A1
// and *A2 in use, erasing the first makes the next group *A1 again, not *A3.
TEST(DbGroups, AnonymousKeysGetTheNextFreeNumber) {
    AcDbDatabase db;
    const AcDbObjectId line = appendTo(db, new AcDbLine);
    const AcDbObjectId a1 = addGroup(db, "*A", {line});
    const AcDbObjectId a2 = addGroup(db, "*", {line});
    const AcDbObjectId named = addGroup(db, "Pipes", {});
    EXPECT_EQ(groupName(a1), "*A1");
    EXPECT_EQ(groupName(a2), "*A2");
    EXPECT_EQ(groupName(named), "Pipes");
    ASSERT_EQ(eraseObject(a1), Acad::eOk);
    EXPECT_EQ(groupName(addGroup(db, "*a", {})), "*A1"); // the erased group's name is free again

    Acad::ErrorStatus es = Acad::eOk;
    // Group names are compared without regard to case, so "PIPES" collides with "Pipes".
    EXPECT_TRUE(addGroup(db, "PIPES", {}, &es).isNull());
    EXPECT_EQ(es, Acad::eDuplicateKey);
    EXPECT_TRUE(addGroup(db, "", {}, &es).isNull());
    EXPECT_EQ(es, Acad::eInvalidInput);

    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(db.getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
    // The three are *A2, Pipes and the second *A1. The erased group and the two refused ones do
    // not count.
    EXPECT_EQ(dict->numEntries(), 3u);
    std::vector<std::string> names;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next())
        names.push_back(it->name());
    // The iterator belongs to the caller and is deleted while its dictionary is still open.
    delete it;
    dict->close();
    // The walk follows the order of insertion, so the group that reused the name *A1 comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"*A2", "Pipes", "*A1"}));

    AcDbGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, a2, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(group->isAnonymous());
    EXPECT_EQ(group->ownerId(), db.groupDictionaryId());
    group->close();
}

TEST(DbGroups, SetAtNeedsTheDictionaryOpenForWrite) {
    AcDbDatabase db;
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(db.getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
    // The group may live on the stack only because each setAt in this test refuses it; a
    // dictionary that took it would own it.
    AcDbGroup group;
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt("*A", &group, id), Acad::eNotOpenForWrite);
    // The dictionary is open for read here too, so a null pointer is reported ahead of the wrong
    // open mode.
    EXPECT_EQ(dict->setAt("*A", nullptr, id), Acad::eNullObjectPointer);
    dict->close();
    EXPECT_EQ(group.database(), nullptr);
    AcDbDictionary loose;
    EXPECT_EQ(loose.setAt("*A", &group, id), Acad::eNoDatabase);
}

TEST(DbGroups, AppendKeepsOrderAndTakesEntitiesOnly) {
    AcDbDatabase db;
    AcDbDatabase other;
    const AcDbObjectId a = appendTo(db, new AcDbLine);
    const AcDbObjectId b = appendTo(db, new AcDbText);
    const AcDbObjectId elsewhere = appendTo(other, new AcDbLine);
    AcDbGroup loose;
    EXPECT_EQ(loose.append(b), Acad::eOk);
    EXPECT_EQ(loose.append(a), Acad::eOk);
    EXPECT_EQ(loose.append(a), Acad::eDuplicateKey);
    EXPECT_EQ(loose.append(AcDbObjectId::kNull), Acad::eNullObjectId);
    // A layer is a database object but no entity, so it cannot be a member.
    EXPECT_EQ(loose.append(db.layerZero()), Acad::eNotThatKindOfClass);
    EXPECT_EQ(loose.append(elsewhere), Acad::eOk); // a group in no database takes any entity

    // The members are given in the reverse of their creation order, so the checks below can tell
    // append order from id order.
    const AcDbObjectId groupId = addGroup(db, "*A", {b, a});
    AcDbGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    // The loose group took this very id; once a group is in a database, members from another one
    // are refused.
    EXPECT_EQ(group->append(elsewhere), Acad::eInvalidInput);
    AcDbObjectIdArray ids;
    EXPECT_EQ(group->allEntityIds(ids), 2u);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], a);
    // Closed before its member is erased and then opened anew, to see the group's state after the
    // erase.
    group->close();
    ASSERT_EQ(eraseObject(b), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(group->numEntities(), 1u);
    EXPECT_FALSE(group->has(b));
    // The entity is already a member, yet the open mode is what gets reported.
    EXPECT_EQ(group->append(a), Acad::eNotOpenForWrite);
    group->close();
}

TEST(DbEntity, SetLayerByIdTakesALayerOfItsOwnDatabase) {
    AcDbDatabase db;
    AcDbDatabase other;
    const AcDbObjectId labels = addLayer(db, "Lay_Collision_Label", 3);
    const AcDbObjectId elsewhere = addLayer(other, "Elsewhere");
    auto* text = new AcDbText;
    appendTo(db, text);
    AcDbText* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, text->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(open->setLayer(labels), Acad::eOk);
    EXPECT_STREQ(open->layer(), "Lay_Collision_Label");
    // A layer of another database and a null id give the same status as a layer that does not
    // exist.
    EXPECT_EQ(open->setLayer(elsewhere), Acad::eKeyNotFound);
    EXPECT_EQ(open->setLayer(AcDbObjectId::kNull), Acad::eKeyNotFound);
    open->close();
    // The layer can be erased although the text was put on it. Its id, accepted a moment ago, is
    // refused from then on.
    EXPECT_EQ(eraseObject(labels), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(open, text->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(open->setLayer(labels), Acad::eKeyNotFound);
    open->close();
}
