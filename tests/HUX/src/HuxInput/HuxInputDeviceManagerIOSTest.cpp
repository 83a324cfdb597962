/*
 * Drives the iOS input manager from device creation to event delivery. Each case gets a new
 * manager from the object manager, queues input or changes connections on it, and calls Update,
 * which passes the results to recording callbacks. Devices have fixed positions: keyboard 0, touch
 * surface 1, pads 2 to 5. Calls that name a pad by number therefore mean position 2 plus that
 * number. The recorded events and the refresh counter are shared between cases, so the fixture
 * resets both.
 */
#include <gtest/gtest.h>

#include "HuxInput/HuxInputDeviceManagerIOS.h"
#include "HuxInput/XJoystickDeviceIOS.h"
#include "HuxInput/XKeyboardDeviceIOS.h"
#include "HuxInput/XMouseDeviceIOS.h"
#include "InputTestKit.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

using namespace InputTestKit;

namespace
{
class ManagerIOSTest : public ::testing::Test
{
protected:
    // Classes are registered first, because the manager is created by its class id.
    void SetUp() override
    {
        HuxRegisterClasses();
        Events().clear();
        HuxPtr<IHuxInputDeviceManager> made;
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_HuxInputDeviceManagerIOS,
                                                         &IID_IHuxInputDeviceManager, made.ReceiveVoid()),
                  S_OK);
        manager = static_cast<HuxInputDeviceManagerIOS*>(made.Get());
        // The counter is static and would carry over from an earlier case; the one-device refresh
        // case counts its calls from zero.
        HuxInputDeviceManagerIOS::SetRefreshCounter(0);
    }

    // Takes a device position, not a pad number, and casts without a check: only 2 to 5 are pads.
    XJoystickDeviceIOS* Pad(uint32_t position)
    {
        return static_cast<XJoystickDeviceIOS*>(manager->GetDevice(position));
    }

    HuxPtr<HuxInputDeviceManagerIOS> manager;
};

TEST_F(ManagerIOSTest, MakesAKeyboardATouchSurfaceAndFourPadsOfWhichOneConnects)
{
    ASSERT_EQ(manager->GetDeviceCount(), 6u);
    // With the type "any", the index passed below is the plain position, so this array also fixes
    // the device order.
    const char* names[] = {"KeyBoard", "Touch", "GamePad", "GamePad", "GamePad", "GamePad"};
    for (uint32_t i = 0; i < 6; ++i)
    {
        XString name;
        ASSERT_EQ(manager->GetDeviceName(kInputDevice_Any, i, name), S_OK);
        EXPECT_STREQ(name, names[i]);
    }
    uint32_t count = 0;
    IHuxInputDevice** active = manager->GetActiveDevices(&count);
    // The count covers all positions, not just connected devices; unconnected ones are null
    // entries, so callers must test each pointer.
    ASSERT_EQ(count, 6u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(active[i], manager->GetDevice(i)) << i;
    for (uint32_t i = 3; i < 6; ++i)
        EXPECT_EQ(active[i], nullptr) << i;
    // A pad's device index is its position in the list, so the first pad reports 2, not 0.
    for (uint32_t i = 2; i < 6; ++i)
        EXPECT_EQ(Pad(i)->GetDeviceIndex(), i);
    // The mouse is made and let go: none is left alive.
    EXPECT_EQ(XMouseDeviceIOS::GetStaticClass()->GetLiveCount(), 0u);
}

// One selection by type and index, with the result and the position it should lead to.
struct SelectCase
{
    uint32_t type;
    uint32_t index;
    HRESULT result;
    int32_t position; // the device selected, -1 for none
};

class ManagerSelectTest : public ManagerIOSTest, public ::testing::WithParamInterface<SelectCase>
{
};

TEST_P(ManagerSelectTest, GetDeviceStateSelectsByTypeAndIndex)
{
    const SelectCase& c = GetParam();
    // Starts as null, and has to be null after a failed selection too.
    IXDeviceState* state = nullptr;
    EXPECT_EQ(manager->GetDeviceState(c.type, c.index, &state), c.result);
    if (c.position >= 0)
        EXPECT_EQ(state, manager->GetDevice(static_cast<uint32_t>(c.position))->GetState());
    else
        EXPECT_EQ(state, nullptr);
}

// The keyboard ignores the index, so 9 still gives position 0. The mouse type selects the touch
// surface. Pad n is position 2 + n: 3 gives 5, connected or not, and 4 is past the last pad. With
// "any" the index is the position itself, so 5 is the last that works. The touch type selects
// nothing here.
INSTANTIATE_TEST_SUITE_P(Selection, ManagerSelectTest,
                         ::testing::Values(SelectCase{kInputDevice_Keyboard, 9, S_OK, 0},
                                           SelectCase{kInputDevice_Mouse, 0, S_OK, 1},
                                           SelectCase{kInputDevice_GamePad, 0, S_OK, 2},
                                           SelectCase{kInputDevice_GamePad, 3, S_OK, 5},
                                           SelectCase{kInputDevice_GamePad, 4, E_FAIL, -1},
                                           SelectCase{kInputDevice_Any, 5, S_OK, 5},
                                           SelectCase{kInputDevice_Any, 6, E_FAIL, -1},
                                           SelectCase{kInputDevice_Touch, 0, E_FAIL, -1}));

// Registration takes the touch type and refuses the mouse type, while removal takes the mouse type
// and refuses touch. A callback registered for touch therefore has to be removed with the other
// type.
TEST_F(ManagerIOSTest, RegistrationRoutesTouchByTwoButRemovalByOne)
{
    EXPECT_EQ(manager->RegisterCallback(&RecordA, kInputDevice_Mouse), E_FAIL);
    EXPECT_EQ(manager->RegisterCallback(&RecordA, kInputDevice_Touch), S_OK);
    EXPECT_EQ(manager->RegisterCallback(&RecordB, kInputDevice_GamePad), S_OK);
    EXPECT_EQ(manager->RegisterCallback(&RecordB, 4), E_FAIL);
    auto callbacksOf = [&](uint32_t position)
    { return static_cast<XInputDeviceIOS*>(manager->GetDevice(position))->GetCallbacks().size(); };
    EXPECT_EQ(callbacksOf(0), 0u);
    EXPECT_EQ(callbacksOf(1), 1u);
    // One registration for the game-pad type reaches all four pads, connected or not.
    for (uint32_t i = 2; i < 6; ++i)
        EXPECT_EQ(callbacksOf(i), 1u);

    EXPECT_EQ(manager->UnregisterCallback(&RecordA, kInputDevice_Touch), E_FAIL);
    EXPECT_EQ(manager->UnregisterCallback(&RecordA, kInputDevice_Mouse), S_OK);
    EXPECT_EQ(callbacksOf(1), 0u);
    EXPECT_EQ(manager->RegisterCallback(&RecordA, kInputDevice_Any), S_OK);
    EXPECT_EQ(callbacksOf(0), 1u);
    // Two, because RecordB is still on the pads from the registration above.
    EXPECT_EQ(callbacksOf(3), 2u);
}

// Input is queued as touch, mouse, joystick, key but heard as keyboard, touch, pad: Update
// delivers by device position, not in the order of queueing.
TEST_F(ManagerIOSTest, PlatformInputReachesTheConnectedDeviceOfItsKind)
{
    manager->RegisterCallback(&RecordA, kInputDevice_Any);
    manager->QueueTouchEvent(kTouchPhase_Began, 1, 5.0f, 6.0f);
    manager->QueueMouseEvent(0, true, false, 0.0f, 0.0f); // the touch surface drops it
    manager->QueueJoystickEvent(true, false, 3, 1.0f);
    manager->QueueKeyEvent(0x1C, true, true, "\n");
    EXPECT_EQ(manager->Update(), S_OK);

    const std::vector<XInputEvent> seen = SeenByA();
    // Three from four queued, as the mouse event is dropped.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].DeviceType, kInputDevice_Keyboard);
    EXPECT_EQ(seen[1].DeviceType, kInputDevice_Touch);
    EXPECT_EQ(seen[2].DeviceType, kInputDevice_GamePad);
    EXPECT_EQ(seen[2].DeviceIndex, 2u);
}

// The platform reports controllers for the pads: a pad that comes connects and says so at the
// next update, one that goes says so once more though no longer updated, and the first pad (the
// one all game-pad input goes to) stays connected whatever is reported. Asked, every pad tells
// its connection again.
TEST_F(ManagerIOSTest, ReportedPadsConnectAndDisconnectAndSaySo)
{
    manager->RegisterCallback(&RecordA, kInputDevice_GamePad);
    // (device index, status) of the status events an update sends.
    auto statuses = [this] {
        // Cleared before the update, so each call returns only what that one update sent.
        Events().clear();
        EXPECT_EQ(manager->Update(), S_OK);
        std::vector<std::pair<uint32_t, uint32_t>> told;
        for (const XInputEvent& event : SeenByA())
            if (event.Kind == kInputEvent_Status)
                told.emplace_back(event.DeviceIndex, event.Control);
        return told;
    };
    typedef std::vector<std::pair<uint32_t, uint32_t>> Told;
    EXPECT_EQ(statuses(), Told{}) << "nothing changed";
    // Pad number 1 is the device at position 3, which is the index the status events carry.
    EXPECT_EQ(manager->SetPadConnected(1, true), S_OK);
    EXPECT_EQ(statuses(), (Told{{3, kPadConnection_Connected}}));
    EXPECT_TRUE(Pad(3)->IsConnected());
    EXPECT_EQ(statuses(), Told{});
    EXPECT_EQ(manager->SetPadConnected(1, false), S_OK);
    EXPECT_EQ(statuses(), (Told{{3, kPadConnection_Disconnected}}));
    EXPECT_EQ(statuses(), Told{});
    // The call succeeds even though it changes nothing for the first pad.
    EXPECT_EQ(manager->SetPadConnected(0, false), S_OK);
    EXPECT_TRUE(Pad(2)->IsConnected()) << "the first pad stays";
    EXPECT_EQ(manager->SetPadConnected(4, true), E_FAIL) << "there are four pads";
    // Only marks the pads to report; the events go out with the next update, from disconnected
    // pads as well.
    EXPECT_EQ(manager->AnnouncePadStates(), S_OK);
    EXPECT_EQ(statuses(), (Told{{2, kPadConnection_Connected},
                                {3, kPadConnection_Disconnected},
                                {4, kPadConnection_Disconnected},
                                {5, kPadConnection_Disconnected}}));
}

TEST_F(ManagerIOSTest, TheOneDeviceRefreshTestsADeviceOnEveryTwentiethCall)
{
    // Pad 3 connects later; polls run on calls 21, 41, 61 and 81, and the fourth reaches its
    // position (3).
    Pad(3)->SetConnectionState(kPadConnection_Connected);
    uint32_t count = 0;
    // The polls on calls 21, 41 and 61 look at positions 0, 1 and 2, so pad 3 stays null through
    // call 80 even though it is already connected.
    for (int call = 1; call <= 80; ++call)
        ASSERT_EQ(manager->GetActiveDevices(&count)[3], nullptr) << call;
    EXPECT_EQ(manager->GetActiveDevices(&count)[3], Pad(3));
    // The poll restarted the counter and the same call was then counted, hence 1 and not 0.
    EXPECT_EQ(HuxInputDeviceManagerIOS::GetRefreshCounter(), 1u);
    // A full refresh sees it at once, and a game pad's input still goes to the first pad.
    EXPECT_EQ(manager->GetActiveDevice(3), Pad(3));
    // Position 6 is one past the last device and gives null.
    EXPECT_EQ(manager->GetActiveDevice(6), nullptr);
}

TEST_F(ManagerIOSTest, ControlCallbacksGoToTheSelectedPadWithItsPosition)
{
    XInputEvent spec;
    spec.DeviceType = kInputDevice_GamePad;
    spec.DeviceIndex = 1;
    spec.Kind = kInputEvent_Axis;
    // Kept in a variable because removal has to pass the same function again.
    auto watch = [](IHuxInputDevice*, const XInputEvent*, float value) { return value; };
    EXPECT_EQ(manager->AddControlCallback(watch, &spec), S_OK);
    ASSERT_EQ(Pad(3)->GetControlCallbacks().size(), 1u);
    // The stored copy of the spec holds the device position: pad number 1 became 3.
    EXPECT_EQ(Pad(3)->GetControlCallbacks()[0].Spec.DeviceIndex, 3u);
    // Removal takes the spec with the pad number, just as it was given when adding.
    EXPECT_EQ(manager->RemoveControlCallback(watch, &spec), S_OK);
    spec.DeviceIndex = 4;
    EXPECT_EQ(manager->AddControlCallback(watch, &spec), E_FAIL);
    // The keyboard stores no control callbacks but accepts them.
    spec.DeviceType = kInputDevice_Keyboard;
    EXPECT_EQ(manager->AddControlCallback(watch, &spec), S_OK);
}

TEST_F(ManagerIOSTest, ReleaseShiftKeysQueuesOnTheKeyboard)
{
    manager->RegisterCallback(&RecordA, kInputDevice_Keyboard);
    EXPECT_EQ(manager->ReleaseShiftKeys(), S_OK);
    // Nothing is heard until this update, since the release is only queued.
    manager->Update();
    ASSERT_EQ(SeenByA().size(), 1u);
    EXPECT_EQ(SeenByA()[0].Control, kKey_RightShift);
}

TEST_F(ManagerIOSTest, UsersAreCountedOverConnectedDevices)
{
    EXPECT_EQ(manager->GetHighestContiguousUserIndex(), -1);
    manager->GetDevice(0)->SetUserIndex(0);
    manager->GetDevice(2)->SetUserIndex(1);
    // Were this pad counted, users 0, 1 and 2 would give 2 below instead of 1.
    manager->GetDevice(3)->SetUserIndex(2); // not connected
    EXPECT_EQ(manager->GetHighestContiguousUserIndex(), 1);
}
} // namespace
