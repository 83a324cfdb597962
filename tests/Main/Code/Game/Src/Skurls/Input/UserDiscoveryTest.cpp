// Start-screen discovery: provisional slots on pads of their own, a start control that must go
// down and up after the detector armed, an invitation's pad, the pad-2 preference, the merged input
// of Gui user 0 while nobody is signed in, and the menus' pad queries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../Profile/SaveDataTestKit.h"
#include "Main/Code/Game/Src/Skurls/Gui/GuiInputKit.h"
#include "Skurls/Input/InputBinder.h"

#include "PlatformPadsKit.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
class UserDiscoveryTest : public InputTestKit::StartScreen
{
protected:
    // Active users in the first slots, so discovery makes provisional slots only above them.
    static void AddUsers(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(UserMan::AddLocalUser(), i);
    }
    // The arming call, then the pad's "A" pressed and let go: the user the release discovers.
    static uint32_t ArmThenPress(const HuxPtr<InputSource>& pad, bool setPrimary = true)
    {
        EXPECT_EQ(UserMan::DiscoverUser(setPrimary), UserMan::kNoUser) << "the arming call";
        SetA(pad, 1.0f);
        EXPECT_EQ(UserMan::DiscoverUser(setPrimary), UserMan::kNoUser) << "down";
        SetA(pad, 0.0f);
        return UserMan::DiscoverUser(setPrimary);
    }
};

TEST_F(UserDiscoveryTest, WithNoPadConnectedEverySlotTakesADistinctPadAfterTheClocksPick)
{
    AddPad(0, false);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    std::set<int32_t> pads;
    for (uint32_t slot = 0; slot < 12; ++slot)
    {
        EXPECT_FALSE(UserMan::IsUserActive(slot)) << "provisional, not active";
        pads.insert(UserMan::GetUserPadIndex(slot));
    }
    EXPECT_EQ(pads.size(), 12u);
    EXPECT_EQ(UserMan::GetUserPadIndex(0), 6) << "the first number after the clock's 5";
    EXPECT_EQ(UserMan::GetUserPadIndex(11), 5);
    UserMan::EndUserDiscovery();
    EXPECT_EQ(UserMan::GetUserPadIndex(0), -1);
}

TEST_F(UserDiscoveryTest, ConnectedPadsComeFirstAndNoStartControlFails)
{
    AddUsers(10);
    EXPECT_EQ(UserMan::BeginUserDiscovery(false), E_FAIL) << "no source of the new slots has \"A\"";
    UserMan::EndUserDiscovery();
    AddPad(9, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(false), S_OK);
    EXPECT_EQ(UserMan::GetUserPadIndex(10), 9) << "the connected pad, though the clock starts at 5";
    EXPECT_EQ(UserMan::GetUserPadIndex(11), 6);
}

struct PressCase
{
    const char* name;
    bool heldAtBegin;
    std::vector<float> values; // "A" before each DiscoverUser call
    size_t discoveredAt;       // index of the call answering slot 9; values.size() for none
};

TEST_F(UserDiscoveryTest, TheStartControlMustGoDownAndUpAfterDiscoveryBegan)
{
    const PressCase cases[] = {
        {"nobody presses: a control that stays up is no press", false, {0, 0, 0, 0}, 4},
        {"not held, pressed then released", false, {0, 1, 1, 0}, 3},
        {"down as the detector arms, then let go, is no press", false, {1, 0, 0, 0}, 4},
        {"down as the detector arms, let go, pressed, released", false, {1, 0, 1, 0}, 3},
        {"held: released, pressed, released", true, {1, 1, 0, 1, 0}, 4},
        {"held and only released", true, {1, 0, 0, 0}, 4},
        {"a value short of 1 is no press", true, {1, 0, 0.5f, 0}, 4},
    };
    HuxPtr<InputSource> pad = AddPad(0, true);
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserMan::Shutdown();
        UserMan::Initialise();
        AddUsers(9);
        SetA(pad, c.heldAtBegin ? 1.0f : 0.0f);
        UserMan::ResetDiscovery();
        ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
        size_t found = c.values.size();
        for (size_t call = 0; call < c.values.size() && found == c.values.size(); ++call)
        {
            SetA(pad, c.values[call]);
            const uint32_t user = UserMan::DiscoverUser(true);
            if (user != UserMan::kNoUser)
            {
                EXPECT_EQ(user, 9u);
                found = call;
            }
        }
        EXPECT_EQ(found, c.discoveredAt);
    }
}

TEST_F(UserDiscoveryTest, TheDiscoveredUserIsActivePrimaryAndOwnsThe2DUi)
{
    AddUsers(9);
    HuxPtr<InputSource> pad = AddPad(0, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    Gui::SetStatusText("Press A");
    Gui::SetStatusFlags(1, 0);
    ASSERT_EQ(ArmThenPress(pad), 9u);
    EXPECT_TRUE(UserMan::IsUserActive(9));
    EXPECT_EQ(UserMan::GetPrimaryUser(), 9u);
    EXPECT_EQ(UserMan::GetUserName(9), XString("ZoroVazu0"));
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(9));
    EXPECT_TRUE((Gui::GetUserState(static_cast<uint32_t>(UserMan::MapUserToGui(9)))->effectiveLock == 0));
    EXPECT_EQ(Gui::GetStatusText(), XString(""));
    EXPECT_EQ(Gui::GetStatusFlags() & 1u, 0u);
    UserMan::EndUserDiscovery();
    EXPECT_TRUE(UserMan::IsUserActive(9));
    EXPECT_FALSE(UserMan::IsUserActive(10));
    EXPECT_EQ(UserMan::GetUserPadIndex(10), -1) << "the others are freed";
}

TEST_F(UserDiscoveryTest, ASlotOnPadTwoIsTakenOverTheOneDiscovered)
{
    AddUsers(10);
    FixClock(1);
    HuxPtr<InputSource> pad1 = AddPad(1, true);
    AddPad(2, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(false), S_OK);
    ASSERT_EQ(UserMan::GetUserPadIndex(10), 1);
    ASSERT_EQ(UserMan::GetUserPadIndex(11), 2);
    EXPECT_EQ(ArmThenPress(pad1, false), 11u) << "slot 10's pad pressed, pad 2's slot is taken";
    EXPECT_FALSE(UserMan::IsUserActive(10));
    EXPECT_EQ(UserMan::GetPrimaryUser(), UserMan::kNoUser) << "without the flag no primary user";
}

// The names of the sources a user's current binder reads.
std::vector<std::string> SourcesOf(uint32_t user)
{
    InputSourceList sources;
    UserMan::GetUserBinder(user)->CollectSources(&sources);
    std::vector<std::string> names;
    for (const HuxPtr<InputSource>& source : sources)
        names.push_back(static_cast<const char*>(source->GetName()));
    return names;
}

// Two pads at the start screen, the scan starting at the second: the player is signed in on the
// pad-2 slot, the second, with no platform gamer, and the first slot is left free. A hot-seat
// team's guest of the player is owned by the player and reads its pad, not a pad of a slot
// nobody holds.
TEST_F(UserDiscoveryTest, AGuestOfTheSignedInPlayerReadsThePlayersPadNotItsOwnSlots)
{
    FixClock(3);
    AddPad(2, true);
    HuxPtr<InputSource> pad3 = AddPad(3, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    const uint32_t primary = ArmThenPress(pad3);
    UserMan::EndUserDiscovery();
    ASSERT_EQ(primary, 1u);
    ASSERT_EQ(UserMan::GetUserPadIndex(primary), 2);
    ASSERT_FALSE(UserMan::IsUserActive(0));
    ASSERT_FALSE(UserMan::GetUserGamerSibling(primary).IsValid());

    const uint32_t guest = UserMan::AddGuestUser(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()));
    ASSERT_EQ(guest, 0u);
    EXPECT_EQ(UserMan::GetOwnerUser(guest), int32_t(primary));
    EXPECT_EQ(UserMan::GetUserPadIndex(guest), 2);
    EXPECT_EQ(SourcesOf(guest), SourcesOf(primary));
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 2) << "the player keeps its pad";
}

TEST_F(UserDiscoveryTest, AGamerWhoseSaveDataIsInstalledGetsItsDefaultSibling)
{
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(77, "MainData = { DefaultSibling = 2; }"), S_OK);
    AddUsers(9);
    AddPad(0, true);
    SetA(FindInputSource("GamePad0"), 1.0f);
    platform.gamers = {HuxPlatform::Gamer(77, 0, "Invited")};
    UserMan::ApplyPadBinding("Insert", 77, 0, true, -1);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    ASSERT_EQ(UserMan::DiscoverUser(true), 9u);
    EXPECT_EQ(UserMan::GetUserGamerSibling(9), GamerSibling(HuxPlatform::Gamer(77, 0), 2));
    EXPECT_TRUE(UserMan::GetUserGamerSibling(9).IsValid());
    SaveDataKit::Reset();
}

TEST_F(UserDiscoveryTest, AnInvitationsPadIsDiscoveredAtOnceWithItsGamer)
{
    AddUsers(9);
    AddPad(0, true);
    SetA(FindInputSource("GamePad0"), 1.0f);
    platform.gamers = {HuxPlatform::Gamer(77, 0, "Invited")};
    UserMan::ApplyPadBinding("Insert", 77, 0, true, -1);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    ASSERT_EQ(UserMan::DiscoverUser(true), 9u) << "held, yet the invitation discovers it on the first call";
    EXPECT_EQ(UserMan::GetUserGamerSibling(9).GetGamer(), 77u);
    EXPECT_EQ(UserMan::GetUserGamerSibling(9).GetSiblingIndex(), GamerSibling::kNoSibling)
        << "no save data for the gamer yet";
    ASSERT_EQ(platform.involved.size(), 1u);
    EXPECT_EQ(platform.involved[0], std::make_pair(uint64_t(77), 0u));
}

TEST_F(UserDiscoveryTest, AnEarlierBindingOfThePadWithoutInvitationHidesALaterOne)
{
    AddUsers(9);
    AddPad(0, true);
    SetA(FindInputSource("GamePad0"), 1.0f);
    UserMan::ApplyPadBinding("Insert", 66, 0, false, -1);
    UserMan::ApplyPadBinding("Insert", 77, 0, true, -1);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    EXPECT_EQ(UserMan::DiscoverUser(true), UserMan::kNoUser);
    EXPECT_EQ(UserMan::DiscoverUser(true), UserMan::kNoUser);
}

TEST_F(UserDiscoveryTest, WhileNobodyIsSignedInAnyPadReachesGuiUserZero)
{
    HuxPtr<InputSource> pad = AddPad(0, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    EXPECT_TRUE((Gui::GetUserState(0)->effectiveLock == 0));
    const int32_t select = FindInputAction("Select");
    ASSERT_GE(select, 0);
    ASSERT_EQ(UserMan::GetUserPadIndex(0), 0) << "the connected pad goes to the first slot";
    SetA(pad, 1.0f);
    UserMan::Update();
    EXPECT_EQ(GuiInputValue(0, select), 1.0f);
    SetA(pad, 0.0f);
    UserMan::Update();
    EXPECT_EQ(GuiInputValue(0, select), 0.0f);
}

// Every provisional slot reads the one mouse and a pointer source of its own, and the pointer
// sources all show the one cursor, as the raw input translator feeds them: an even number of
// slots reading a value must not cancel it.
TEST_F(UserDiscoveryTest, WhileNobodyIsSignedInTheSharedCursorAndMouseReachGuiUserZero)
{
    HuxPtr<InputSource> pad0 = AddPad(0, true);
    HuxPtr<InputSource> pad1 = AddPad(1, true);
    HuxPtr<InputSource> mouse = InputTestKit::AddSource("Mouse", Mouse());
    uint32_t left = 0;
    ASSERT_EQ(mouse->FindControlIndex("MouseLeft", &left), S_OK);
    const int32_t x = FindInputAction("PointerPosNormalisedX");
    const int32_t drag = FindInputAction("MouseDrag");
    const int32_t select = FindInputAction("Select");
    ASSERT_GE(x, 0);
    ASSERT_GE(drag, 0);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    struct Case
    {
        const char* name;
        float cursorX, mouseLeft, a0, a1;
        float wantX, wantDrag, wantSelect;
    };
    const Case cases[] = {
        {"a touch: the cursor and the mouse button", 0.25f, 1.0f, 0.0f, 0.0f, 0.25f, 1.0f, 0.0f},
        {"the cursor at the left edge reads 0", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"one pad's press", 0.75f, 0.0f, 0.0f, 1.0f, 0.75f, 0.0f, 1.0f},
        {"two pads held at once still press", 0.75f, 0.0f, 1.0f, 1.0f, 0.75f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (uint32_t slot = 0; slot < 12; ++slot)
        {
            InputSource* pointer = FindInputSource(("Pointer" + std::to_string(slot)).c_str());
            uint32_t index = 0;
            ASSERT_EQ(pointer->FindControlIndex("NormalisedPosX", &index), S_OK);
            pointer->SetValue(index, c.cursorX);
        }
        mouse->SetValue(left, c.mouseLeft);
        SetA(pad0, c.a0);
        SetA(pad1, c.a1);
        UserMan::Update();
        EXPECT_EQ(GuiInputValue(0, x), c.wantX);
        EXPECT_EQ(GuiInputValue(0, drag), c.wantDrag);
        EXPECT_EQ(GuiInputValue(0, select), c.wantSelect);
    }
}

TEST_F(UserDiscoveryTest, EndingDiscoveryDoesNotSuspendADiscoveredUserOnGuiIndexZero)
{
    FixClock(11); // the discovered user takes Gui index 0
    HuxPtr<InputSource> pad = AddPad(0, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    const uint32_t user = ArmThenPress(pad);
    ASSERT_NE(user, UserMan::kNoUser);
    ASSERT_EQ(UserMan::MapUserToGui(user), 0);
    UserMan::EndUserDiscovery();
    EXPECT_TRUE((Gui::GetUserState(0)->effectiveLock == 0));
    UserMan::Shutdown();
    EXPECT_FALSE((Gui::GetUserState(0)->effectiveLock == 0));
}

TEST_F(UserDiscoveryTest, ARestartedStartScreenFreesItsProvisionalSlots)
{
    AddPad(0, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    UserMan::Shutdown();
    EXPECT_FALSE((Gui::GetUserState(0)->effectiveLock == 0)) << "the merged input went with the shutdown";
    UserMan::Initialise();
    EXPECT_EQ(UserMan::AddLocalUser(), 0u) << "every slot is free again";
}

// The UI outlives the users: a run's sign-in leaves it exclusive to that user's Gui index, and
// the next start in the same process hands its merged input over as Gui user 0 before anyone
// signs in.
TEST_F(UserDiscoveryTest, AfterTheUsersShutDownTheNextStartsMergedInputReachesThe2DUi)
{
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    const int32_t select = FindInputAction("Select");
    ASSERT_GE(select, 0);
    HuxPtr<InputSource> pad = AddPad(0, true);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    const uint32_t user = ArmThenPress(pad);
    ASSERT_NE(user, UserMan::kNoUser);
    ASSERT_NE(UserMan::MapUserToGui(user), 0) << "the sign-in holds a Gui index other than 0";
    ASSERT_EQ(ui.GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(user));
    UserMan::EndUserDiscovery();

    UserMan::Shutdown();
    UserMan::Initialise();
    UserMan::ResetDiscovery();
    ASSERT_EQ(UserMan::BeginUserDiscovery(false), S_OK);
    SetA(pad, 1.0f);
    UserMan::Update();
    EXPECT_EQ(ui.GetInputSystem().GetUser(0)->GetControlValue(select), 1.0f);
    SetA(pad, 0.0f);
    UserMan::Update();
    EXPECT_EQ(ui.GetInputSystem().GetUser(0)->GetControlValue(select), 0.0f);
    UserMan::EndUserDiscovery();
}

TEST_F(UserDiscoveryTest, APadIsReportedOnceItsControlWasPressedAndReleased)
{
    HuxPtr<InputSource> pad0 = AddPad(0, true);
    HuxPtr<InputSource> pad1 = AddPad(1, false);
    HuxPtr<InputSource> pad3 = AddPad(3, true);
    EXPECT_EQ(UserMan::CountConnectedPads(), 2u);
    EXPECT_EQ(UserMan::FindPadReleased("A"), -1);
    SetA(pad1, 1.0f);
    SetA(pad3, 1.0f);
    EXPECT_EQ(UserMan::FindPadReleased("A"), -1);
    SetA(pad1, 0.0f);
    SetA(pad3, 0.0f);
    EXPECT_EQ(UserMan::FindPadReleased("A"), 3) << "pad 1 is not connected";
    EXPECT_EQ(UserMan::FindPadReleased("A"), 3) << "the mark stays";
    EXPECT_EQ(UserMan::FindPadReleased("NoSuchControl"), -1);
    UserMan::ClearPadPressTable();
    EXPECT_EQ(UserMan::FindPadReleased("A"), -1);
}
// The start screen left and entered again without a shutdown, a pad connected only after
// discovery began, and a platform page arriving in between: the pad that comes is discovered
// by its press with the gamer the page binds to it, and Gui user 0 follows the merged input.
TEST_F(UserDiscoveryTest, AnInterruptedDiscoveryStartsAgainAndFindsAPadThatCameLate)
{
    HuxPtr<InputSource> pad0 = AddPad(0, true);
    HuxPtr<InputSource> pad2 = AddPad(2, false);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    EXPECT_EQ(UserMan::DiscoverUser(true), UserMan::kNoUser) << "the arming call";
    UserMan::EndUserDiscovery();
    EXPECT_FALSE((Gui::GetUserState(0)->effectiveLock == 0));

    // Still armed, so no slot is discovered by reading 0 alone; pad 0's "A" is held as the
    // discovery starts again.
    SetA(pad0, 1.0f);
    ASSERT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
    EXPECT_TRUE((Gui::GetUserState(0)->effectiveLock == 0));
    uint32_t onTwo = UserMan::kNoUser;
    for (uint32_t slot = 0; slot < 12; ++slot)
    {
        EXPECT_FALSE(UserMan::IsUserActive(slot));
        if (UserMan::GetUserPadIndex(slot) == 2)
            onTwo = slot;
    }
    ASSERT_NE(onTwo, UserMan::kNoUser) << "a pad not yet connected still has its slot";
    platform.gamers = {HuxPlatform::Gamer(77, 0, "Late")};
    platform.incoming.push_back(InputTestKit::RecordingPlatform::PadBinding("Insert", 77, 2));
    UserMan::Update();
    SetA(pad0, 0.0f);
    EXPECT_EQ(UserMan::DiscoverUser(true), UserMan::kNoUser);
    pad2->SetDeviceState(InputSource::kDeviceState_Connected);
    SetA(pad2, 1.0f);
    EXPECT_EQ(UserMan::DiscoverUser(true), UserMan::kNoUser);
    SetA(pad2, 0.0f);
    const uint32_t user = UserMan::DiscoverUser(true);
    EXPECT_EQ(user, onTwo);
    EXPECT_TRUE(UserMan::IsUserActive(user));
    EXPECT_EQ(UserMan::GetPrimaryUser(), user);
    EXPECT_EQ(UserMan::GetUserGamerSibling(user).GetGamer(), 77u);
    UserMan::EndUserDiscovery();
    EXPECT_EQ((Gui::GetUserState(0)->effectiveLock == 0), UserMan::MapUserToGui(user) == 0);
}
} // namespace
