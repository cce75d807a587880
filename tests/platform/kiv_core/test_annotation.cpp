/*
 * Tests the text style and drawing scale helpers, the adding of custom entities to a drawing, and
 * the values a multileader label keeps. The helpers fall back on the working drawing, so several
 * tests call them first without a TestDocument and then with one. Once added, an entity belongs to
 * the drawing and can be changed only while open for write; one outside a drawing takes values
 * directly and stays with its creator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gi/girecorder.h"
#include "kiv_core/kivannotation.h"
#include "kiv_core/tdbsymbmultileader.h"
#include "testdrawing.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An entity that asks for a text style while it is drawn.
class StyledProbe : public AcDbEntity {
public:
    // Keeps the id it gets so the test can look at it once drawing is over.
    Adesk::Boolean worldDraw(AcGiWorldDraw*) override {
        style = InitTextStyle("_QOM_DIM");
        return true;
    }
    AcDbObjectId style;
};

} // namespace

TEST(DocGetPScale, IsTheWorkingDrawingsScale) {
    EXPECT_EQ(DocGetPScale(), 1.0); // no drawing
    TestDocument doc;
    EXPECT_EQ(DocGetPScale(), 1.0);
    doc.Db()->setDimscale(100.0);
    EXPECT_EQ(DocGetPScale(), 100.0);
}

// Names are matched without regard to case, so a second call finds the first style instead of
// adding another. Without a drawing, or with an empty or null name, the result is a null id.
TEST(InitTextStyle, AddsTheStyleOnceToTheGivenOrWorkingDrawing) {
    EXPECT_TRUE(InitTextStyle("_KIV_DIM").isNull()); // no drawing
    TestDocument doc;
    const AcDbObjectId id = InitTextStyle("_KIV_DIM");
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), doc.Db());
    EXPECT_EQ(RecordName<AcDbTextStyleTableRecord>(id), "_KIV_DIM");
    EXPECT_EQ(InitTextStyle("_kiv_dim"), id);
    EXPECT_EQ(InitTextStyle("Standard"), doc.Db()->textStyleStandard());
    EXPECT_TRUE(InitTextStyle("").isNull());
    EXPECT_TRUE(InitTextStyle(nullptr).isNull());

    // A database passed in takes precedence over the working one, which is still doc's at this
    // point.
    AcDbDatabase other;
    const AcDbObjectId there = InitTextStyle("_KIV_DIM", &other);
    EXPECT_EQ(there.database(), &other);

    StyledProbe probe;
    AcGiRecordingWorldDraw draw;
    draw.drawEntity(&probe);
    EXPECT_EQ(RecordName<AcDbTextStyleTableRecord>(probe.style), "_QOM_DIM");
    EXPECT_EQ(probe.style.database(), doc.Db());
}

TEST(TDbEntity, AddsToTheCurrentOrModelSpaceAndClosesOnRequest) {
    TestDocument doc;
    // Added with the default argument, the entity is closed on return. The pointer stays usable
    // for these queries because the drawing keeps the object alive.
    auto* closed = new TDbSymbMultiLeader;
    const AcDbObjectId a = closed->AddToCSpace();
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(closed->blockId(), doc.Db()->currentSpaceId());
    EXPECT_FALSE(closed->isWriteEnabled());

    auto* open = new TDbSymbMultiLeader;
    // Passing 0 leaves the entity open for write, so the caller has to close it, as is done below.
    ASSERT_FALSE(open->AddToMSpace(0).isNull());
    EXPECT_EQ(open->blockId(), doc.Db()->modelSpaceId());
    EXPECT_EQ(open->setLayer("0"), Acad::eOk); // still open for write
    open->close();
    EXPECT_TRUE(closed->AddToCSpace().isNull()); // already in the drawing
}

TEST(TDbEntity, WhatCannotBeAddedStaysTheCallers) {
    // The label lives on the stack, so no drawing may take it over. Each attempt here must fail
    // and leave it without a database.
    TDbSymbMultiLeader label; // no working drawing
    EXPECT_TRUE(label.AddToCSpace().isNull());
    EXPECT_TRUE(label.AddToMSpace().isNull());
    EXPECT_EQ(label.database(), nullptr);
    TestDocument doc;
    AcDbBlockTableRecord* space = nullptr;
    // Holding the space open for read makes it impossible to open it for write, which adding an
    // entity needs.
    ASSERT_EQ(acdbOpenObject(space, doc.Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(label.AddToCSpace().isNull()); // the space is busy
    space->close();
}

TEST(TDbSymbMultiLeader, KeepsEveryValueAsSet) {
    TestDocument doc;
    doc.Db()->setDimscale(50.0);
    TDbSymbMultiLeader label;
    EXPECT_STREQ(label.isA()->dxfName(), "KIV_SYMBMULTILEADER");
    // The default length is 2.0 on paper (argument 1). In drawing units (argument 0) it is
    // multiplied by the scale: 2.0 x 50 = 100.
    EXPECT_EQ(label.GetDefaultTextBaseLen(1), 2.0);
    EXPECT_EQ(label.GetDefaultTextBaseLen(0), 100.0);
    const AcDbObjectId style = InitTextStyle("_KIV_DIM");
    EXPECT_EQ(label.SetText1("风管%%C200"), Acad::eOk);
    EXPECT_EQ(label.SetText2("桥架300*100"), Acad::eOk);
    EXPECT_EQ(label.SetLeaderVertexes({AcGePoint3d(1, 2, 3)}), Acad::eOk);
    EXPECT_EQ(label.SetLeaderPoint(AcGePoint3d(4, 5, 3)), Acad::eOk);
    label.SetLayoutRotation(0.25);
    EXPECT_EQ(label.SetTextAlign(1), Acad::eOk);
    EXPECT_EQ(label.SetTextStyleId(style), Acad::eOk);
    EXPECT_EQ(label.SetTextLayerId(doc.Db()->layerZero()), Acad::eOk);
    EXPECT_EQ(label.SetTextHeight(1.2), Acad::eOk);
    EXPECT_EQ(label.SetArrow(1), Acad::eOk);
    EXPECT_EQ(label.SetTextBaseLen(3.0, 1), Acad::eOk);

    EXPECT_STREQ(label.GetText1(), "风管%%C200");
    EXPECT_STREQ(label.GetText2(), "桥架300*100");
    ASSERT_EQ(label.GetLeaderVertexes().size(), 1u);
    EXPECT_EQ(label.GetLeaderVertexes()[0], AcGePoint3d(1, 2, 3));
    TADSGePointList list;
    list.Append(new TADSGePoint3d(7, 8, 9));
    // The null entry is skipped, so three items give two vertices. The new list replaces the
    // vertex (1, 2, 3) set earlier and is not added to it.
    list.Append(nullptr);
    list.Append(new TADSGePoint3d(1, 1, 1));
    EXPECT_EQ(label.SetLeaderVertexes(list), Acad::eOk);
    EXPECT_EQ(label.GetLeaderVertexes(),
              (std::vector<AcGePoint3d>{AcGePoint3d(7, 8, 9), AcGePoint3d(1, 1, 1)}));
    EXPECT_EQ(label.GetLeaderPoint(), AcGePoint3d(4, 5, 3));
    EXPECT_EQ(label.GetLayoutRotation(), 0.25);
    EXPECT_EQ(label.GetTextAlign(), 1);
    EXPECT_EQ(label.GetTextStyleId(), style);
    EXPECT_EQ(label.GetTextLayerId(), doc.Db()->layerZero());
    EXPECT_EQ(label.GetTextHeight(), 1.2);
    EXPECT_EQ(label.GetArrow(), 1);
    EXPECT_EQ(label.GetTextBaseLen(), 3.0);
    EXPECT_EQ(label.IsTextBaseLenOnPaper(), 1);
}

// The setters refuse out-of-range and NaN input with a status. The getters afterwards must still
// show the values of a fresh label: alignment 0, arrow 0, height 3.0 and no vertices.
TEST(TDbSymbMultiLeader, RefusesBadValuesAndChangesNothing) {
    TDbSymbMultiLeader label;
    EXPECT_EQ(label.SetTextAlign(3), Acad::eInvalidInput);
    EXPECT_EQ(label.SetTextAlign(-1), Acad::eInvalidInput);
    EXPECT_EQ(label.SetArrow(2), Acad::eInvalidInput);
    EXPECT_EQ(label.SetTextHeight(0.0), Acad::eInvalidInput);
    EXPECT_EQ(label.SetTextHeight(kNaN), Acad::eInvalidInput);
    EXPECT_EQ(label.SetTextBaseLen(-1.0, 1), Acad::eInvalidInput);
    EXPECT_EQ(label.SetLeaderPoint(AcGePoint3d(kNaN, 0, 0)), Acad::eInvalidInput);
    // The first point is good and the second is not. The list is taken whole or not at all, so the
    // good point must not remain.
    EXPECT_EQ(label.SetLeaderVertexes({AcGePoint3d(), AcGePoint3d(0, kNaN, 0)}), Acad::eInvalidInput);
    EXPECT_EQ(label.GetTextAlign(), 0);
    EXPECT_EQ(label.GetArrow(), 0);
    EXPECT_EQ(label.GetTextHeight(), 3.0);
    EXPECT_TRUE(label.GetLeaderVertexes().empty());

    TestDocument doc;
    auto* added = new TDbSymbMultiLeader;
    // Argument 1 closes the entity after adding, so the setter is refused although the value
    // itself is fine.
    added->AddToCSpace(1);
    EXPECT_EQ(added->SetText1("x"), Acad::eNotOpenForWrite);
}
