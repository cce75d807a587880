/*
 * Checks that a pipe acts as a curve between two points while carrying its diameter, codes and
 * named fields.
 */
#include <gtest/gtest.h>

#include "kiv_watermodel/tdbpipe.h"

TEST(TDbPipe, CurveBetweenItsEndsWithItsData) {
    TDbPipe pipe(AcGePoint3d(0, 0, 3000), AcGePoint3d(4000, 0, 3000));
    pipe.SetDiameter(100);
    pipe.SetKind(60000);
    pipe.SetSystemCode(21);
    pipe.SetSizeText("DN100");
    pipe.GetFields().SetField("INSULATE_THICK", 50);
    EXPECT_STREQ(pipe.isA()->dxfName(), "KIV_PIPE");
    EXPECT_NE(AcDbCurve::cast(&pipe), nullptr);
    EXPECT_EQ(pipe.GetKind(), 60000u);
    double thick = 0.0;
    EXPECT_EQ(pipe.GetFields().GFD("INSULATE_THICK", thick), 1);
    EXPECT_EQ(thick, 50);
    // A field that was not set returns 0 and leaves the output argument alone, so a caller's
    // default survives.
    double missing = 7.0;
    EXPECT_EQ(pipe.GetFields().GFD("WEIGHT", missing), 0);
    EXPECT_EQ(missing, 7.0);
    AcGePoint3d s, e, mid;
    pipe.getStartPoint(s);
    pipe.getEndPoint(e);
    pipe.getPointAtParam(2000, mid);
    EXPECT_EQ(e.x, 4000);
    EXPECT_EQ(mid.x, 2000);
    TADSGePoint3d min, max;
    ASSERT_EQ(pipe.GetPlanExtents(min, max), 0);
    // Half the diameter is added around the axis, also past the ends: 3000 - 50 = 2950 and 4000 +
    // 50 = 4050.
    EXPECT_EQ(min.Z(), 2950);
    EXPECT_EQ(max.X(), 4050);
}
