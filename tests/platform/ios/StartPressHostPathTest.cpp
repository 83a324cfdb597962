// What the start screen counts as a press when it comes through the host as a player gives it:
// a controller's "A" (polled by the shell's controller manager into "GamePad2") or a finger on
// the screen (the shared mouse's "MouseLeft"). Only a control pressed and let go after the
// detector armed discovers a user; one already down then, or nobody pressing at all, does not.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HUX/src/XBase/FakeStorage.h"
#include "LandscapeViewKit.h"
#include "Main/Code/Game/Src/Skurls/Input/PadInputKit.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/GameControllerPoller.h"
#include "Skurls/Input/UserMan.h"
#include "XBase/XDefaultStorage.h"
#include "host/GCController.h"
#include "host/UIDevice.h"
#include "host/UIScreen.h"
#include "host/UITouch.h"
#include "ios/GamePadControllerManagerImpl.h"
#include "ios/ViewController.h"
#include "metal/MTKView.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
using host::GCController;

enum class Layer
{
    kPad,
    kTouch,
};

class StartPressHostPathTest : public InputTestKit::PadInput
{
protected:
    void SetUp() override
    {
        controller = LandscapeViewKit::MakeController();
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.4");
        GamePadControllerManagerImpl::DestroyInstance();
        SetGameControllerPlatform(GamePadGetGamePlatform());
        // The users' default bindings read the shipped file.
        std::ifstream in(HUX_BUNDLE_SOURCE_DIR "/CommonData/Scripts/DefaultKeybindings.txt");
        std::stringstream text;
        text << in.rdbuf();
        previous = GetDefaultStorage();
        storage = new FakeStorage("scripts", nullptr);
        storage->files["scripts:/Scripts/DefaultKeybindings.txt"] = text.str();
        SetDefaultStorage(storage);
        InputTestKit::PadInput::SetUp();
        cIP2_2DSystem::GetInstance()->ResetInput();
        poller.Reset();
        pad = GCController::Make("Pad", false, false, true);
        GCController::Connect(pad);
        Frame();
    }
    void TearDown() override
    {
        UserMan::Shutdown();
        UserMan::ResetDiscovery();
        cIP2_2DSystem::GetInstance()->ResetInput();
        UserMan::ReleaseDefaultKeyBindings();
        InputTestKit::PadInput::TearDown();
        SetDefaultStorage(previous);
        SetGameControllerPlatform(nullptr);
        GamePadControllerManagerImpl::DestroyInstance();
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.0");
        finger.reset();
        controller.reset();
        LandscapeViewKit::PutScreenBack();
    }
    // The program's frame for input: the logic step's poll, the input tick and the translator's
    // fixed step.
    void Frame()
    {
        poller.Update(1.0f / 60.0f);
        InputTestKit::PadInput::Frame(3);
        translator->UpdateScheduled(1.0f / 60.0f);
    }
    // The layer's start control put down or let go, as the player's hand does it.
    void Hold(Layer layer, bool down)
    {
        if (layer == Layer::kPad)
        {
            pad->extendedGamepad()->buttonA()->setValue(down ? 1.0f : 0.0f);
            return;
        }
        if (down == (finger != nullptr))
            return;
        if (down)
        {
            finger = std::make_unique<host::UITouch>(controller->view(), host::CGPoint{211.0, 97.5});
            controller->touchesBegan({finger.get()}, nullptr);
            return;
        }
        controller->touchesEnded({finger.get()}, nullptr);
        finger.reset();
    }

    std::shared_ptr<LandscapeViewKit::BareController> controller;
    std::shared_ptr<GCController> pad;
    std::unique_ptr<host::UITouch> finger;
    GameControllerPoller poller;
    HuxPtr<FakeStorage> storage;
    HuxPtr<IXStorage> previous;
};

struct PressCase
{
    const char* name;
    bool downAtBegin;
    // The control during each frame of the start screen's poll: 'D' down, 'U' up.
    const char* frames;
    // The frame whose poll discovers a user; -1 for none.
    int discoveredAt;
};

TEST_F(StartPressHostPathTest, OnlyAPressAfterTheDetectorArmsDiscoversAUser)
{
    const PressCase cases[] = {
        {"nobody presses", false, "UUUUU", -1},
        {"held as discovery begins, then let go", true, "DUUUU", -1},
        {"down as the detector arms, then let go", false, "DUUUU", -1},
        {"pressed and let go after arming", false, "UDUUU", 2},
        {"held through a few frames after arming", false, "UDDDU", 4},
        {"held as discovery begins, let go, pressed, let go", true, "DUDUU", 3},
    };
    for (Layer layer : {Layer::kPad, Layer::kTouch})
    {
        for (const PressCase& c : cases)
        {
            SCOPED_TRACE(std::string(layer == Layer::kPad ? "pad: " : "touch: ") + c.name);
            UserMan::Shutdown();
            UserMan::Initialise();
            UserMan::ResetDiscovery();
            Hold(layer, c.downAtBegin);
            Frame();
            ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
            int found = -1;
            for (int frame = 0; c.frames[frame] != '\0' && found == -1; ++frame)
            {
                Hold(layer, c.frames[frame] == 'D');
                Frame();
                const uint32_t user = UserMan::DiscoverUser(true);
                if (user != UserMan::kNoUser)
                {
                    found = frame;
                    EXPECT_TRUE(UserMan::IsUserActive(user));
                    EXPECT_EQ(UserMan::GetPrimaryUser(), user);
                    EXPECT_EQ(UserMan::GetUserPadIndex(user), 2) << "the device's pad";
                }
            }
            EXPECT_EQ(found, c.discoveredAt);
            UserMan::EndUserDiscovery();
            Hold(layer, false);
            Frame();
        }
    }
}
} // namespace

// A finger and a controller are two start controls of one slot: each must go down and up by
// itself after the detector armed, and one let go cannot end the other's press.
struct TwoHandsCase
{
    const char* name;
    bool padAtBegin, touchAtBegin;
    // Each frame of the poll: the pad's "A" and the finger, 'D' down or 'U' up.
    const char* pad;
    const char* touch;
    int discoveredAt;
};

TEST_F(StartPressHostPathTest, AFingerAndAControllerAreEachTheirOwnPress)
{
    const TwoHandsCase cases[] = {
        {"the pad held from before, a tap", true, false, "DDDD", "UDUU", 2},
        {"a finger held from before, a press of A", false, true, "UDUU", "DDDD", 2},
        {"both pressed and let go in the same frames", false, false, "UDUU", "UDUU", 2},
        {"both held from before and let go together", true, true, "DUUU", "DUUU", -1},
        {"the pad goes down as the finger comes up, neither let go after", false, true, "UDDD", "DUUU", -1},
        {"a tap ends while A stays down", false, false, "UDDD", "UDUU", 2},
    };
    for (const TwoHandsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserMan::Shutdown();
        UserMan::Initialise();
        UserMan::ResetDiscovery();
        Hold(Layer::kPad, c.padAtBegin);
        Hold(Layer::kTouch, c.touchAtBegin);
        Frame();
        ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
        int found = -1;
        for (int frame = 0; c.pad[frame] != '\0' && c.touch[frame] != '\0' && found == -1; ++frame)
        {
            Hold(Layer::kPad, c.pad[frame] == 'D');
            Hold(Layer::kTouch, c.touch[frame] == 'D');
            Frame();
            const uint32_t user = UserMan::DiscoverUser(true);
            if (user == UserMan::kNoUser)
                continue;
            found = frame;
            EXPECT_EQ(UserMan::GetPrimaryUser(), user);
            EXPECT_EQ(UserMan::GetUserPadIndex(user), 2) << "the device's pad";
        }
        EXPECT_EQ(found, c.discoveredAt);
        UserMan::EndUserDiscovery();
        Hold(Layer::kPad, false);
        Hold(Layer::kTouch, false);
        Frame();
    }
}
