/*
 * Checks pump and equipment entities in memory: their runtime class, what the setters accept, and
 * the extents computed from a block. The first two tests use entities outside a drawing. The
 * extents test first builds a block in a test document, because the extents come from the block's
 * geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "db/acdb.h"
#include "kiv_watermodel/tdbpump.h"
#include "testdrawing.h"
#include "testpoints.h"

namespace {

TEST(WaterEquipment, APumpIsEquipmentOfItsOwnClass) {
    TDbPump pump;
    TDbEquipment tank;
    EXPECT_STREQ(pump.isA()->dxfName(), "KIV_PUMP");
    EXPECT_STREQ(tank.isA()->dxfName(), "KIV_EQUIPMENT");
    EXPECT_EQ(TDbEquipment::cast(&pump), &pump);
    EXPECT_EQ(TDbPump::cast(&tank), nullptr);
}

TEST(WaterEquipment, KeepsItsPointsScaleAndBlock) {
    TDbPump pump;
    EXPECT_EQ(pump.SetInsertPoint(AcGePoint3d(1, 2, 3)), Acad::eOk);
    EXPECT_EQ(pump.SetInsertScale(AcGeScale3d(2, 2, 1)), Acad::eOk);
    // A zero or NaN factor is refused with eInvalidInput, and the scale stored before, (2, 2, 1),
    // stays in place, as the read below shows.
    EXPECT_EQ(pump.SetInsertScale(AcGeScale3d(0, 1, 1)), Acad::eInvalidInput);
    EXPECT_EQ(pump.SetInsertScale(AcGeScale3d(1, NAN, 1)), Acad::eInvalidInput);
    EXPECT_EQ(pump.SetDirectionPoint(AcGePoint3d(0, -3, 0)), Acad::eOk);
    EXPECT_EQ(pump.SetPositionPoint(AcGePoint3d(1, 2, 2500)), Acad::eOk);
    EXPECT_EQ(pump.GetInsertPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(pump.GetInsertScale(), AcGeScale3d(2, 2, 1));
    EXPECT_DOUBLE_EQ(pump.GetRotation(), -M_PI / 2);
    EXPECT_EQ(pump.GetPositionPoint().z, 2500.0);
    EXPECT_EQ(GetEquipmentPosition(&pump).Z(), 2500.0);
    EXPECT_EQ(GetEquipmentPosition(nullptr).Z(), 0.0);
    // A direction along Z has no part in the XY plane, so the rotation falls back to 0 and the
    // earlier -90 degrees is not kept.
    pump.SetDirectionPoint(AcGePoint3d(0, 0, 7));
    EXPECT_EQ(pump.GetRotation(), 0.0);
}

TEST(WaterEquipment, ExtentsAreThoseOfItsBlockPlacedTurnedAndScaled) {
    TestDocument doc;
    const AcDbObjectId block = AddTestBlock(doc.Db(), "PumpBody", AcGePoint3d(10, 0, 0));
    AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(20, 5, 8)), "0", "PumpBody");
    TDbEquipment equipment;
    AcDbExtents ext;
    EXPECT_EQ(equipment.getGeomExtents(ext), Acad::eInvalidExtents); // no block
    equipment.SetBlockId(block);
    // Measured from the block's base point, the line ends at (10, 5, 8). Doubled that is (20, 10,
    // 16), turned 90 degrees (-10, 20, 16), and moved to the insertion point (990, 2020, 16).
    equipment.SetInsertPoint(AcGePoint3d(1000, 2000, 0));
    equipment.SetDirectionPoint(AcGePoint3d(0, 1, 0));
    equipment.SetInsertScale(AcGeScale3d(2, 2, 2));
    ASSERT_EQ(equipment.getGeomExtents(ext), Acad::eOk);
    ExpectPoint(ext.minPoint(), AcGePoint3d(990, 2000, 0));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(1000, 2020, 16));
}

} // namespace
