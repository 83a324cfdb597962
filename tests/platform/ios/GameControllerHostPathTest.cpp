// The host's controllers reach the game as the program reads them: GCController elements read
// by the shell's controller manager, polled by the game's controller poller through the view
// the shell installs, queued on the input service's pad device and written by the raw input
// translator into "GamePad2" at the input tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Input/PadInputKit.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/GameControllerPoller.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "host/GCController.h"
#include "host/UIDevice.h"
#include "ios/GamePadControllerManagerImpl.h"

namespace
{
using host::GCController;
using InputTestKit::ValueOf;

class GameControllerHostPathTest : public InputTestKit::PadInput
{
protected:
    void SetUp() override
    {
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.4");
        GamePadControllerManagerImpl::DestroyInstance();
        SetGameControllerPlatform(GamePadGetGamePlatform());
        InputTestKit::PadInput::SetUp();
        poller.Reset();
    }
    void TearDown() override
    {
        InputTestKit::PadInput::TearDown();
        SetGameControllerPlatform(nullptr);
        GamePadControllerManagerImpl::DestroyInstance();
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.0");
    }
    // The program's frame for input: the logic step's poll, then the input tick (one for each
    // button event the step may have queued) and the translator's fixed step.
    std::string Frame()
    {
        poller.Update(1.0f / 60.0f);
        InputTestKit::PadInput::Frame(3);
        translator->UpdateScheduled(1.0f / 60.0f);
        char line[160];
        std::snprintf(line, sizeof(line), "A=%g X=%g LeftY=%g RTrigger=%g method=%u count=%d",
                      ValueOf("GamePad2", "A"), ValueOf("GamePad2", "X"), ValueOf("GamePad2", "LeftY"),
                      ValueOf("GamePad2", "RTrigger"),
                      RawInputTranslator::GetLastInputMethod(), translator->GetConnectedControllerCount());
        return line;
    }
    // A scripted session on one extended controller: presses, a stick, a trigger, the unplug.
    std::vector<std::string> Session()
    {
        auto pad = GCController::Make("Pad", false, false, true);
        GCController::Connect(pad);
        host::GCExtendedGamepad* gamepad = pad->extendedGamepad();
        std::vector<std::string> frames;
        frames.push_back(Frame());
        gamepad->buttonA()->setValue(1.0f);
        frames.push_back(Frame());
        gamepad->buttonA()->setValue(0.0f);
        gamepad->buttonX()->setValue(1.0f);
        gamepad->leftThumbstick()->SetValues(0.0f, 0.5f);
        frames.push_back(Frame());
        gamepad->rightTrigger()->setValue(0.3f);
        frames.push_back(Frame());
        gamepad->rightTrigger()->setValue(0.6f);
        frames.push_back(Frame());
        GCController::Disconnect(pad.get());
        frames.push_back(Frame());
        return frames;
    }

    GameControllerPoller poller;
};

TEST_F(GameControllerHostPathTest, HostPadInputLandsOnGamePadTwoFrameByFrame)
{
    const std::vector<std::string> golden = {
        "A=0 X=0 LeftY=0 RTrigger=0 method=0 count=1",
        "A=1 X=0 LeftY=0 RTrigger=0 method=4 count=1",
        "A=0 X=1 LeftY=-0.428571 RTrigger=0 method=4 count=1",
        "A=0 X=1 LeftY=-0.428571 RTrigger=1 method=4 count=1",
        "A=0 X=1 LeftY=-0.428571 RTrigger=1 method=4 count=1",
        "A=0 X=0 LeftY=0 RTrigger=0 method=4 count=0",
    };
    EXPECT_EQ(Session(), golden);
}

// Each host controller is a connected pad to the game: the first pad (the one every controller
// and the on-screen pad feed) from the start, a second controller's pad while it is plugged in.
TEST_F(GameControllerHostPathTest, EachControllerIsAConnectedPadWhileItIsPluggedIn)
{
    auto state = [](const char* name) {
        const InputSource* source = FindInputSource(name);
        return source != nullptr ? source->GetDeviceState() : -1;
    };
    Frame();
    EXPECT_EQ(state("GamePad2"), InputSource::kDeviceState_Connected) << "told when the translator joined";
    EXPECT_EQ(UserMan::CountConnectedPads(), 1u);
    auto first = GCController::Make("First", false, false, true);
    auto second = GCController::Make("Second", false, false, true);
    GCController::Connect(first);
    Frame();
    EXPECT_EQ(UserMan::CountConnectedPads(), 1u) << "the first controller feeds the first pad";
    GCController::Connect(second);
    Frame();
    EXPECT_EQ(state("GamePad3"), InputSource::kDeviceState_Connected);
    EXPECT_EQ(UserMan::CountConnectedPads(), 2u);
    GCController::Disconnect(second.get());
    Frame();
    EXPECT_NE(state("GamePad3"), InputSource::kDeviceState_Connected);
    EXPECT_EQ(UserMan::CountConnectedPads(), 1u);
    GCController::Disconnect(first.get());
    Frame();
    EXPECT_EQ(state("GamePad2"), InputSource::kDeviceState_Connected) << "the on-screen pad still feeds it";
}

TEST_F(GameControllerHostPathTest, TheSameSessionGivesTheSameFramesTwice)
{
    const std::vector<std::string> first = Session();
    RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
    poller = GameControllerPoller();
    poller.Reset();
    EXPECT_EQ(Session(), first);
}
} // namespace
