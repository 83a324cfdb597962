// Touches and a key reach the game's pointer as the program takes them: UITouch fingers handed
// to the view controller queue on the touch device, the input tick turns them into touch
// messages for the raw input translator, and its fixed step moves the shared cursor and presses
// "MouseLeft"; a key queued on the device manager makes the keyboard the last input method.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LandscapeViewKit.h"
#include "Main/Code/Game/Src/Skurls/Input/PadInputKit.h"
#include "host/UIScreen.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "metal/MTKView.h"

namespace
{
using host::UITouch;
using InputTestKit::ValueOf;

void GuiOnDrawable(RawInputTranslator::Frames* frames)
{
    *frames = {1024.0f, 576.0f, static_cast<float>(ViewController::GetDrawableWidth()),
               static_cast<float>(ViewController::GetDrawableHeight())};
}

// A landscape screen of 844 x 390 points and 2532 x 1170 pixels under a 1024 x 576 GUI frame.
class TouchHostPathTest : public InputTestKit::PadInput
{
protected:
    void SetUp() override
    {
        controller = LandscapeViewKit::MakeController();
        RawInputTranslator::SetFrameSource(&GuiOnDrawable);
        InputTestKit::PadInput::SetUp();
    }
    void TearDown() override
    {
        InputTestKit::PadInput::TearDown();
        RawInputTranslator::SetFrameSource(nullptr);
        controller.reset();
        LandscapeViewKit::PutScreenBack();
    }
    // The program's frame for input: the input tick (messages, then the pointer flush) and the
    // translator's fixed step; the pointer as the bindings read it.
    std::string Frame()
    {
        InputTestKit::PadInput::Frame();
        translator->UpdateScheduled(1.0f / 60.0f);
        char line[160];
        std::snprintf(line, sizeof(line), "left=%g x=%g y=%g dx=%g dy=%g method=%u", ValueOf("Mouse", "MouseLeft"),
                      ValueOf("Pointer0", "GuiPosX"), ValueOf("Pointer3", "GuiPosY"),
                      ValueOf("Pointer0", "DeltaX"), ValueOf("Pointer0", "DeltaY"),
                      RawInputTranslator::GetLastInputMethod());
        return line;
    }
    std::vector<std::string> Session()
    {
        std::vector<std::string> frames;
        UITouch finger(controller->view(), host::CGPoint{211.0, 97.5});
        const host::UITouchSet touches = {&finger};
        controller->touchesBegan(touches, nullptr);
        frames.push_back(Frame());
        finger.SetLocation(host::CGPoint{422.0, 195.0});
        controller->touchesMoved(touches, nullptr);
        frames.push_back(Frame());
        frames.push_back(Frame());
        controller->touchesEnded(touches, nullptr);
        frames.push_back(Frame());
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_GamePad);
        service->GetDeviceManager()->QueueKeyEvent(4, true, true, "a");
        frames.push_back(Frame());
        return frames;
    }

    std::shared_ptr<LandscapeViewKit::BareController> controller;
};

TEST_F(TouchHostPathTest, AFingerPressesMovesAndLiftsThePointerAndAKeyIsTheKeyboardsMethod)
{
    const std::vector<std::string> golden = {
        "left=1 x=256 y=144 dx=0 dy=0 method=7",
        "left=1 x=256 y=144 dx=0 dy=0 method=7",
        "left=1 x=512 y=288 dx=633 dy=-292.5 method=7",
        // The lift moves to where the finger was: no move, -0 for y up.
        "left=0 x=512 y=288 dx=0 dy=-0 method=7",
        "left=0 x=512 y=288 dx=0 dy=0 method=7",
    };
    EXPECT_EQ(Session(), golden);
}

TEST_F(TouchHostPathTest, TheSameTouchesGiveTheSameFramesTwice)
{
    const std::vector<std::string> first = Session();
    EXPECT_EQ(Session(), first);
}
} // namespace
