// A finger in the 2D UI's frame: the translator made by class id takes the touch messages of a
// 2732 x 2048 render target and the tracker answers its fingers' places in a 1920 x 1080 layout
// with the origin at the screen's centre and y up.
#include <gtest/gtest.h>

#include "../Input/InputTestKit.h"
#include "../Landscape/LandscapeKit.h"
#include "HuxInput/TouchEventMessage.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
void TargetFrames(RawInputTranslator::Frames* frames)
{
    *frames = {1920.0f, 1080.0f, 2732.0f, 2048.0f};
}

class TouchTrackerUiPositionTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        RawInputTranslator::SetFrameSource(&TargetFrames);
        ui.SetScreenSize(1920.0f, 1080.0f);
        translator = LandscapeKit::MakeByClassId<RawInputTranslator>(CLSID_RawInputTranslator);
        ASSERT_TRUE(translator);
    }
    void TearDown() override
    {
        translator.Reset();
        RawInputTranslator::SetFrameSource(nullptr);
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        BootedInput::TearDown();
    }
    // A press at render pixels from the top left, queued as the view queues it (y up).
    void Press(float x, float y)
    {
        TouchEventMessage message(1, 0, x, 2048.0f - y);
        translator->HandleMessage(&message);
        translator->UpdateScheduled(1.0f / 60.0f);
    }
    void Lift()
    {
        TouchEventMessage message(0, 0, 0.0f, 0.0f);
        translator->HandleMessage(&message);
        translator->UpdateScheduled(1.0f / 60.0f);
        translator->UpdateScheduled(1.0f / 60.0f);
    }

    cIP2_2DSystem ui;
    HuxPtr<RawInputTranslator> translator;
};

TEST_F(TouchTrackerUiPositionTest, TheCornersAndTheCentre)
{
    struct Case
    {
        const char* where;
        float px, py;
        float x, y;
    };
    const Case cases[] = {
        {"top left", 0.0f, 0.0f, -960.0f, 540.0f},
        {"top right", 2732.0f, 0.0f, 960.0f, 540.0f},
        {"bottom left", 0.0f, 2048.0f, -960.0f, -540.0f},
        {"bottom right", 2732.0f, 2048.0f, 960.0f, -540.0f},
        {"centre", 1366.0f, 1024.0f, 0.0f, 0.0f},
    };
    TouchTracker* tracker = translator->GetTouchTracker();
    for (const Case& c : cases)
    {
        Press(c.px, c.py);
        const TouchTracker::Touch* touch = tracker->GetFirstTouch();
        ASSERT_NE(touch, nullptr) << c.where;
        float x = 0.0f;
        float y = 0.0f;
        tracker->GetUiPosition(*touch, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.where;
        EXPECT_FLOAT_EQ(y, c.y) << c.where;
        Lift();
        ASSERT_EQ(tracker->GetTouchCount(), 0u) << c.where;
    }
}
} // namespace
