// The rectangle of an item drawn regardless of the display's aspect ratio.
#include <gtest/gtest.h>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"

TEST(cIP2_2DPAspectTest, OffA16x9DisplayTheItemCoversTheScreenAt16x9)
{
    cIP2_2DP item;
    item.SetRectXYWH(10.0f, 20.0f, 50.0f, 60.0f);
    item.SetScale(2.0f, 0.5f, 1.0f);

    struct Case
    {
        const char* what;
        float screenW, screenH;
        cIP2_Rect rect;
    };
    const Case cases[] = {
        // 4:3: the height fills, the width overflows to 16:9 of it.
        {"a narrow screen", 1440.0f, 1080.0f, {10.0f, 20.0f, 10.0f + 1080.0f * 1.7777778f * 2.0f, 20.0f + 540.0f}},
        // Wider than 16:9: the width fills, the height overflows.
        {"a wide screen", 2400.0f, 1080.0f, {10.0f, 20.0f, 10.0f + 4800.0f, 20.0f + 2400.0f / 1.7777778f * 0.5f}},
    };
    cIP2_2DSystem ui; // a display of its own 100 x 100, so not 16:9
    ASSERT_FALSE(ui.IsDisplay16x9());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ui.SetViewport(0.0f, 0.0f, c.screenW, c.screenH);
        const cIP2_Rect rect = item.GetAspectRect();
        EXPECT_FLOAT_EQ(rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(rect.w, c.rect.w);
        EXPECT_FLOAT_EQ(rect.h, c.rect.h);
    }
}
