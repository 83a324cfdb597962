// The local users: the twelve slots filled and freed, the lookups over them, the binder
// segments, and the per-frame step that hands every action value to the Gui and the targets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestKit.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveDataKitScope.h"
#include "Main/Code/Game/Src/Skurls/Gui/GuiInputKit.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
// The time UserMan sees through FixedClock. It stands still unless a test sets it, and since a new
// user's Gui index is worked out from it, holding it fixed is what makes those indices
// predictable.
int64_t g_clock = 0;
int64_t FixedClock()
{
    return g_clock;
}

// Every value a user hands its target, frame by frame.
class RecordingTarget : public InputTarget
{
public:
    void SetActionValue(uint32_t action, float value) override { values.emplace_back(action, value); }
    std::vector<std::pair<uint32_t, float>> values;
};

// Boots the input system with one pad and one pointer and gives UserMan a clock the tests control.
// The helpers drive one path: Bind ties an action to a pad control, Press sets the control,
// UserMan::Update carries the value over, and GuiValue reads what arrived.
class UserManTest : public InputTestKit::BootedInput
{
protected:
    // The base must boot first, because the clock and the sources are set on a running input
    // system. No user is added here, so each test decides which slots and Gui indices it gets.
    void SetUp() override
    {
        BootedInput::SetUp();
        g_clock = 0;
        UserMan::SetMicrosecondSource(FixedClock);
        pad = InputTestKit::AddSource("GamePad0", GamePad());
        pointerDevice = PointerDevice();
        InputTestKit::AddSource("Pointer0", pointerDevice);
    }
    void TearDown() override
    {
        // The source is a static setting of UserMan, so it is put back before the base shuts down;
        // otherwise later tests would still run on this file's frozen clock.
        UserMan::SetMicrosecondSource(nullptr);
        BootedInput::TearDown();
    }

    // Binds the user's action to the pad's control.
    void Bind(uint32_t user, const char* action, const char* control)
    {
        // A failed ASSERT in a helper returns from the helper and not from the test, so the
        // calling test runs on with the action unbound. The same goes for Press.
        ASSERT_EQ(UserMan::AddUserMapping(user, action, "GamePad0", control), S_OK);
    }
    // Sets the control on the source itself, where it stays until the next Press. The Gui sees it
    // after UserMan::Update, while IsUserActionActive can already see it before one.
    void Press(const char* control, float value)
    {
        uint32_t index = 0;
        ASSERT_EQ(pad->FindControlIndex(control, &index), S_OK);
        pad->SetValue(index, value);
    }
    // The Gui keeps its values by Gui index and not by user id, so the id is mapped first. The two
    // differ even in the simplest case: at clock 0, user 0 has Gui index 1.
    static float GuiValue(uint32_t user, const char* action)
    {
        return GuiInputValue(UserMan::MapUserToGui(user), FindInputAction(action));
    }

    HuxPtr<InputSource> pad;
    HuxPtr<InputDevice> pointerDevice;
};

// Each row is a small scenario that counts on an empty table, which the loop at the end provides.
// The lambdas capture nothing, so no state passes between rows except through the static classes.
TEST_F(UserManTest, TheTableAnswersItsEdgeCases)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a full table adds no one and leaves every Gui user as it was",
         []
         {
             // Fills all the slots and keeps each user's Gui index. Slots are handed out in order
             // from 0, while the Gui indices start elsewhere, which is why they are sorted before
             // being compared below.
             std::vector<int32_t> guis;
             for (uint32_t i = 0; i < UserMan::kMaxUsers; ++i)
             {
                 ASSERT_EQ(UserMan::AddLocalUser(), i);
                 guis.push_back(UserMan::MapUserToGui(i));
             }
             std::vector<bool> enabled;
             // An effectiveLock of 0 is taken as an enabled Gui user. The states are noted before
             // the two refused adds, so an add that fails halfway, after changing a Gui user,
             // would be noticed.
             for (uint32_t gui = 0; gui < 12; ++gui)
                 enabled.push_back((Gui::GetUserState(gui)->effectiveLock == 0));
             EXPECT_EQ(UserMan::AddLocalUser(), UserMan::kNoUser);
             EXPECT_EQ(UserMan::AddGuestUser(GamerSibling()), UserMan::kNoUser);
             for (uint32_t gui = 0; gui < 12; ++gui)
                 EXPECT_EQ((Gui::GetUserState(gui)->effectiveLock == 0), enabled[gui]) << gui;
             std::vector<int32_t> sorted = guis;
             std::sort(sorted.begin(), sorted.end());
             // Twelve users hold the twelve indices 0 to 11 with none repeated, so a full table
             // leaves no Gui user shared and none unused.
             EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
         }},
        {"ids -1, 12 and 100 are never active",
         []
         {
             UserMan::AddLocalUser();
             // Ids are unsigned, so -1 arrives as 0xFFFFFFFF and has to fail the upper bound. 12
             // is the first id past the last slot, 11.
             for (uint32_t id : {0xFFFFFFFFu, 12u, 100u})
             {
                 EXPECT_FALSE(UserMan::IsUserActive(id)) << id;
                 EXPECT_EQ(UserMan::GetUserBinder(id), nullptr) << id;
             }
             EXPECT_TRUE(UserMan::IsUserActive(0));
         }},
        {"an unseated player has no user; of two claiming one the lower slot wins",
         []
         {
             // The two lookups report a missing user differently: the user lookup gives kNoUser,
             // the Gui lookup gives -1.
             EXPECT_EQ(UserMan::GetPlayerUser(5), UserMan::kNoUser);
             EXPECT_EQ(UserMan::GetPlayerGuiIndex(5), -1);
             const uint32_t a = UserMan::AddLocalUser();
             const uint32_t b = UserMan::AddLocalUser();
             UserMan::SetUserPlayerIndex(b, 5);
             EXPECT_EQ(UserMan::GetPlayerUser(5), b);
             // Taking a player another user already has is not refused. The lookup now gives a, in
             // slot 0, instead of b, in slot 1.
             UserMan::SetUserPlayerIndex(a, 5);
             EXPECT_EQ(UserMan::GetPlayerUser(5), a);
             EXPECT_EQ(UserMan::GetPlayerGuiIndex(5), UserMan::MapUserToGui(a));
         }},
        {"a guest of a gamer no slot holds is owned by slot 0",
         []
         {
             UserMan::AddLocalUser();
             // The holder sits in slot 1 on purpose: an owner found through the gamer is then 1
             // and can be told from the fallback owner, 0.
             const uint32_t holder = UserMan::AddLocalUser();
             UserMan::SetUserGamerSibling(holder, GamerSibling(HuxPlatform::Gamer(7, 0), 0));
             const uint32_t stranger = UserMan::AddGuestUser(GamerSibling(HuxPlatform::Gamer(8, 0), 0));
             EXPECT_EQ(UserMan::GetOwnerUser(stranger), 0);
             const uint32_t guest = UserMan::AddGuestUser(GamerSibling(HuxPlatform::Gamer(7, 0), 0));
             // GetOwnerUser returns a signed value because -1 stands for no owner, hence the cast
             // of the unsigned user id.
             EXPECT_EQ(UserMan::GetOwnerUser(guest), int32_t(holder));
             EXPECT_TRUE(UserMan::IsGuestUser(guest));
             EXPECT_FALSE(UserMan::IsGuestUser(holder));
         }},
        {"removing a user frees its guests' link and leaves the primary user on the freed slot",
         []
         {
             const uint32_t owner = UserMan::AddLocalUser();
             UserMan::SetPrimaryUser(owner);
             const GamerSibling sibling(HuxPlatform::Gamer(7, 0), 0);
             UserMan::SetUserGamerSibling(owner, sibling);
             const uint32_t guest = UserMan::AddGuestUser(sibling);
             // Taken while the slot is still filled, so that the same Gui user can be looked at
             // after the removal.
             const int32_t gui = UserMan::MapUserToGui(owner);
             EXPECT_TRUE((Gui::GetUserState(uint32_t(gui))->effectiveLock == 0));
             UserMan::RemoveUser(owner);
             EXPECT_FALSE(UserMan::IsUserActive(owner));
             EXPECT_FALSE((Gui::GetUserState(uint32_t(gui))->effectiveLock == 0));
             // The guest outlives its owner here and its link becomes -1 instead of pointing at a
             // slot that a later user could fill.
             EXPECT_EQ(UserMan::GetOwnerUser(guest), -1);
             // The primary user may thus name an empty slot. Code that uses it has to ask
             // IsUserActive before relying on the user being there.
             EXPECT_EQ(UserMan::GetPrimaryUser(), owner);
             EXPECT_TRUE(UserMan::IsUserActive(guest));
         }},
        {"a queued removal takes the user and its guests at the next step",
         []
         {
             const uint32_t owner = UserMan::AddLocalUser();
             const GamerSibling sibling(HuxPlatform::Gamer(7, 0), 0);
             UserMan::SetUserGamerSibling(owner, sibling);
             const uint32_t guest = UserMan::AddGuestUser(sibling);
             // Queuing changes nothing until Update, so the user can still be used for the rest of
             // the frame. Unlike RemoveUser, which leaves the guests active, the queued removal
             // takes them along.
             UserMan::QueueUserRemoval(owner);
             EXPECT_TRUE(UserMan::IsUserActive(owner));
             UserMan::Update();
             EXPECT_FALSE(UserMan::IsUserActive(owner));
             EXPECT_FALSE(UserMan::IsUserActive(guest));
         }},
        {"push, push, pop, pop restores the first binder; a pop with nothing pushed keeps it",
         []
         {
             const uint32_t user = UserMan::AddLocalUser();
             InputBinder* first = UserMan::GetUserBinder(user);
             UserMan::PopBinderSegment(user, false);
             EXPECT_EQ(UserMan::GetUserBinder(user), first) << "an unpushed pop changes nothing";
             UserMan::PushBinderSegment(user, false);
             // A push puts a different binder in place and keeps the earlier one for the pop. The
             // checks compare addresses, so they show that the very same binder comes back and not
             // an equal copy.
             InputBinder* second = UserMan::GetUserBinder(user);
             EXPECT_NE(second, first);
             UserMan::PushBinderSegment(user, false);
             UserMan::PopBinderSegment(user, false);
             EXPECT_EQ(UserMan::GetUserBinder(user), second);
             UserMan::PopBinderSegment(user, false);
             EXPECT_EQ(UserMan::GetUserBinder(user), first);
             // After push, push, pop the two kept entries both held the first binder.
             UserMan::PopBinderSegment(user, false);
             EXPECT_EQ(UserMan::GetUserBinder(user), first);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Shutting down and starting again empties all the slots, so the first user of each row
        // gets slot 0. The fixed clock stays in place through both calls.
        UserMan::Shutdown();
        UserMan::Initialise();
        c.run();
    }
}

TEST_F(UserManTest, APopOnAFreshUserLeavesItHearing)
{
    const uint32_t user = UserMan::AddLocalUser();
    // Nothing was pushed, so this pop has nothing to restore. It must neither leave the user
    // without a binder nor count as a suspension, which the press below would show as a value of
    // 0.
    UserMan::PopBinderSegment(user, true);
    ASSERT_NE(UserMan::GetUserBinder(user), nullptr);
    Bind(user, "Select", "A");
    Press("A", 1.0f);
    UserMan::Update();
    EXPECT_EQ(GuiValue(user, "Select"), 1.0f);
    EXPECT_TRUE(UserMan::IsUserActionActive(user, "Select"));
}

// Both users read the same control, so any difference between their values comes from the
// suspension alone.
TEST_F(UserManTest, ASegmentOpenedWithTheFlagSuspendsEveryOtherUser)
{
    const uint32_t replayed = UserMan::AddLocalUser();
    const uint32_t other = UserMan::AddLocalUser();
    Bind(replayed, "Select", "A");
    Bind(other, "Select", "A");
    Press("A", 1.0f);
    // The mapping was made before the push, yet the user still reads 1 afterwards: the new segment
    // keeps the bindings of the one before it.
    UserMan::PushBinderSegment(replayed, true);
    UserMan::Update();
    EXPECT_EQ(GuiValue(replayed, "Select"), 1.0f);
    EXPECT_EQ(GuiValue(other, "Select"), 0.0f);
    // The replays close with the flag they opened with.
    UserMan::PopBinderSegment(replayed, true);
    UserMan::Update();
    // The other user gets the held value back with no new press, since the values are read afresh
    // at each step.
    EXPECT_EQ(GuiValue(other, "Select"), 1.0f);
    Press("A", 0.0f);
    UserMan::Update();
    EXPECT_EQ(GuiValue(other, "Select"), 0.0f);
}

// The copy goes on top of the viewer's own binder like a pushed segment, so an ordinary pop undoes
// it. The viewer has no mapping for SkipReplay itself, so an active action can come only from the
// copy.
TEST_F(UserManTest, ACopiedBinderIsKeptAsAPushAndReadsTheOthersMappings)
{
    const uint32_t player = UserMan::AddLocalUser();
    const uint32_t viewer = UserMan::AddLocalUser();
    Bind(player, "SkipReplay", "B");
    InputBinder* own = UserMan::GetUserBinder(viewer);
    UserMan::CopyUserBinder(player, viewer);
    Press("B", 1.0f);
    EXPECT_TRUE(UserMan::IsUserActionActive(viewer, "SkipReplay"));
    UserMan::PopBinderSegment(viewer, false);
    EXPECT_EQ(UserMan::GetUserBinder(viewer), own);
    EXPECT_FALSE(UserMan::IsUserActionActive(viewer, "SkipReplay"));
}

TEST_F(UserManTest, ARecordingTargetGetsEveryActionEveryFrame)
{
    const uint32_t user = UserMan::AddLocalUser();
    Bind(user, "Select", "A");
    HuxPtr<RecordingTarget> target(new RecordingTarget);
    UserMan::AttachInputTarget(user, target);
    UserMan::AttachInputTarget(user, target);
    Press("A", 0.5f);
    UserMan::Update();
    // Attaching does not look for duplicates, so each of the 120 actions is told twice, which
    // makes 240 entries.
    ASSERT_EQ(target->values.size(), 2u * GetInputActionCount()) << "attached twice, told twice";
    ASSERT_EQ(GetInputActionCount(), 120u);
    for (uint32_t i = 0; i < 120; ++i)
        EXPECT_EQ(target->values[2 * i].first, i);
    // Both tellings of an action come before the next action, so action i is found at places 2i
    // and 2i + 1. Had the whole list been told once per attachment, action 1 would be at place 1
    // instead.
    EXPECT_EQ(target->values[2 * uint32_t(FindInputAction("Select"))].second, 0.5f);
    UserMan::DetachInputTarget(user, target);
    UserMan::DetachInputTarget(user, target);
    target->values.clear();
    UserMan::Update();
    EXPECT_TRUE(target->values.empty());
    // UserMan holds a reference to a target while it is attached. After both detaches only the
    // test's own pointer is left, so the count is back to 1.
    EXPECT_EQ(target->GetRefCount(), 1u);
}

TEST_F(UserManTest, TheTwoDimensionalUiHearsOnlyUsersReadingAPad)
{
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    const int32_t select = FindInputAction("Select");
    // The 2D UI takes an action value as a control whose number is the action's index, so its own
    // action 5 is bound to Select's index.
    ui.GetInputSystem().BindAction(5, select, true);
    // A local user reads no pad until one is assigned; a guest given pad 0 reads it.
    const uint32_t local = UserMan::AddLocalUser();
    const uint32_t guest = UserMan::AddGuestUser(GamerSibling(), 0);
    // The pad index decides whether the 2D UI hears a user. It does not limit the mappings: the
    // local user, at -1, can still be bound to GamePad0 and passes its value to the Gui.
    ASSERT_EQ(UserMan::GetUserPadIndex(local), -1);
    ASSERT_EQ(UserMan::GetUserPadIndex(guest), 0);
    Bind(local, "Select", "A");
    Bind(guest, "Select", "A");
    Press("A", 1.0f);
    UserMan::Update();
    const auto key = [&ui, select](uint32_t user)
    { return ui.GetInputSystem().GetUser(UserMan::MapUserToGui(user))->GetControlValue(select); };
    EXPECT_EQ(key(local), 0.0f);
    EXPECT_EQ(key(guest), 1.0f);
    EXPECT_EQ(GuiValue(local, "Select"), 1.0f);
    EXPECT_EQ(ui.GetInputSystem().GetUser(UserMan::MapUserToGui(guest))->GetAction(5)->GetLastValue(), 1.0f);
}

// The 2D UI knows the user of its last input by that user's Gui index, which the clock picks and
// which is not the user's id: the player is the one of the user holding that index.
TEST_F(UserManTest, TheLastUiInputsPlayerIsThatOfTheUserHoldingItsGuiIndex)
{
    constexpr int32_t kButton = 40;
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    cIP2_2DScene scene;
    // The scene is declared after the system and is therefore destroyed before it, so it must be
    // taken out again by hand at the end of the test.
    ui.SetActiveScene(&scene);
    cIP2_InputSystem& input = ui.GetInputSystem();
    input.BindAction(15, kButton, true);
    // The first user's Gui index is 11, the second's 0.
    g_clock = 10;
    // Clock 10 gives 10 + 1 = 11 for the first user, and the next index wraps round to 0. The
    // declarators run from left to right, so first gets slot 0 and second gets slot 1.
    const uint32_t first = UserMan::AddLocalUser(), second = UserMan::AddLocalUser();
    ASSERT_EQ(UserMan::MapUserToGui(first), 11);
    ASSERT_EQ(UserMan::MapUserToGui(second), 0);
    UserMan::SetUserPlayerIndex(first, 0);
    UserMan::SetUserPlayerIndex(second, 1);
    input.SetExclusiveUser(-1);
    const struct
    {
        // Index 0 is the telling row: it belongs to user 1, whose player is 1, while reading it as
        // a user id would give player 0. Index 5 is held by no user, so there is no player either.
        int32_t gui;
        uint32_t player;
    } cases[] = {{11, 0}, {0, 1}, {5, UserMan::kNoPlayer}};
    for (const auto& c : cases)
    {
        input.OnControlValue(c.gui, kButton, 1.0f);
        // The last user is noted on release, so the button has to go down and then up.
        input.OnControlValue(c.gui, kButton, 0.0f);
        ASSERT_EQ(cIP2_InputSystem::GetLastReleasedUser(), c.gui);
        EXPECT_EQ(UserMan::GetInputUserPlayerIndex(), c.player) << "Gui index " << c.gui;
    }
    ui.SetActiveScene(nullptr);
    // The last user is kept in static state and outlives the system object. Clearing it stops this
    // test's input from showing up in a later one.
    cIP2_InputSystem::ClearRepeatState();
    EXPECT_EQ(UserMan::GetInputUserPlayerIndex(), UserMan::kNoPlayer) << "no input yet";
}

// The values carried are the first non-zero ones that count, in the order Pause, CameraTrackLeft,
// Select, and not the largest. In the first row AnyInput is 0.25 from CameraTrackLeft though
// Select is at 0.75, and AnyRecordableInput skips the unrecordable CameraTrackLeft and takes 0.75.
TEST_F(UserManTest, AnyInputCarriesTheFirstCountedValues)
{
    const uint32_t user = UserMan::AddLocalUser();
    // Pause, CameraTrackLeft and Select all count; Pause and Select are recordable.
    Bind(user, "Pause", "X");
    Bind(user, "CameraTrackLeft", "B");
    Bind(user, "Select", "A");
    struct Case
    {
        float pause, track, select;
        // 0 means that no turn owner is set. With 99, which is not this user's rival, Pause and
        // Select drop out, so AnyInput falls back to CameraTrackLeft's 0.25, or to 0 when that is
        // not pressed.
        uint64_t turnOwner;
        float any, recordable;
    };
    const Case cases[] = {
        {0.0f, 0.25f, 0.75f, 0, 0.25f, 0.75f},
        {0.5f, 0.25f, 0.75f, 0, 0.5f, 0.5f},
        {0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f},
        // Another device's turn: this user's recordable input does not count at all.
        {0.5f, 0.25f, 0.75f, 99, 0.25f, 0.0f},
        {0.5f, 0.0f, 0.75f, 99, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        Press("X", c.pause);
        Press("B", c.track);
        Press("A", c.select);
        UserMan::SetTurnOwnerRival(c.turnOwner);
        UserMan::Update();
        EXPECT_EQ(GuiValue(user, "AnyInput"), c.any) << c.pause << " " << c.track << " " << c.turnOwner;
        EXPECT_EQ(GuiValue(user, "AnyRecordableInput"), c.recordable) << c.pause << " " << c.turnOwner;
    }
    // The turn owner's own user counts its recordable actions, but none as recordable input.
    UserMan::SetUserRival(user, HuxPlatform::Rival(99));
    Press("X", 0.5f);
    UserMan::Update();
    EXPECT_EQ(GuiValue(user, "AnyInput"), 0.5f);
    EXPECT_EQ(GuiValue(user, "AnyRecordableInput"), 0.0f);
    // The turn owner is static as well, so it is cleared before the test ends.
    UserMan::SetTurnOwnerRival(0);
}

TEST_F(UserManTest, ThePollTickFallsOnFramesTwoTenEighteen)
{
    std::vector<int> ticks;
    for (int frame = 1; frame <= 30; ++frame)
    {
        UserMan::Update();
        if (UserMan::IsPollTick())
            ticks.push_back(frame);
    }
    // The first tick comes on the second step and then every eighth step, so the tick can be used
    // for work too costly to do each frame.
    EXPECT_EQ(ticks, (std::vector<int>{2, 10, 18, 26}));
}

// The first index is the clock modulo 12, plus 1, wrapped at 12, and the next users follow on from
// it. 12005 leaves 5 and gives 6, 7, 8; 11 gives 12, which wraps to 0.
TEST_F(UserManTest, GuiIndicesFollowTheClock)
{
    struct Case
    {
        int64_t clock;
        std::vector<int32_t> guis;
    };
    const Case cases[] = {
        {0, {1, 2, 3}},
        {12 * 1000 + 5, {6, 7, 8}},
        {11, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        UserMan::Shutdown();
        UserMan::Initialise();
        // Set after Initialise and still obeyed, which shows that the clock is read when a user is
        // added and not at start-up.
        g_clock = c.clock;
        std::vector<int32_t> guis;
        for (int i = 0; i < 3; ++i)
            guis.push_back(UserMan::MapUserToGui(UserMan::AddLocalUser()));
        EXPECT_EQ(guis, c.guis) << c.clock;
    }
}
// A target writing a source that a later action reads (as a recorder does with its own source):
// the later action goes out with what was written, in the same frame.
class WritingTarget : public InputTarget
{
public:
    WritingTarget(uint32_t action, InputSource* source, uint32_t control)
        : m_action(action), m_pSource(source), m_control(control)
    {
    }
    void SetActionValue(uint32_t action, float value) override
    {
        if (action == m_action)
            m_pSource->SetValue(m_control, value + 0.5f);
    }

private:
    uint32_t m_action;
    // Holds a reference, so the source stays alive for as long as the target may write to it.
    HuxPtr<InputSource> m_pSource;
    uint32_t m_control;
};

TEST_F(UserManTest, EachValueIsReadAfterTheTargetsHadTheActionsBeforeIt)
{
    const uint32_t user = UserMan::AddLocalUser();
    const int32_t first = FindInputAction("Select");
    const int32_t later = FindInputAction("Cancel");
    // The test depends on this order. If Cancel came first, it would be read before the target
    // wrote, and the new value would show one frame late.
    ASSERT_LT(first, later);
    Bind(user, "Select", "A");
    Bind(user, "Cancel", "B");
    uint32_t b = 0;
    ASSERT_EQ(pad->FindControlIndex("B", &b), S_OK);
    Press("A", 0.25f);
    // Cancel's control starts at 0, so the 0.75 expected below can come only from the target's
    // write.
    Press("B", 0.0f);
    HuxPtr<InputTarget> target(new WritingTarget(uint32_t(first), pad, b));
    UserMan::AttachInputTarget(user, target);
    UserMan::Update();
    EXPECT_EQ(GuiValue(user, "Select"), 0.25f);
    EXPECT_EQ(GuiValue(user, "Cancel"), 0.75f);
    UserMan::DetachInputTarget(user, target);
    // What the target wrote stays on the source after the detach, so it has to be cleared before
    // the untouched reading is checked.
    Press("B", 0.0f);
    UserMan::Update();
    EXPECT_EQ(GuiValue(user, "Cancel"), 0.0f) << "without the target, as read";
}
} // namespace

// A user holding its gamer but no share of it takes the share its save data names; a whole
// share, a gamer without save data or without the name, and a user without a gamer stay as
// they are.
TEST_F(UserManTest, AUserWithoutAShareOfItsGamerTakesTheOneItsSaveDataNames)
{
    FreshSaveTree tree;
    // Stands for a gamer held without a share. Share 0 is a real one, so a save naming 0 must be
    // told apart from a save that names nothing.
    constexpr uint32_t kNone = GamerSibling::kNoSibling;
    const struct
    {
        const char* name;
        bool gamer;
        uint32_t held;
        const char* mainData; // null: no save data for the gamer
        uint32_t after;
    } cases[] = {
        {"no share, the save names 2", true, kNone, "MainData = { DefaultSibling = 2; }", 2},
        {"no share, the save names 0", true, kNone, "MainData = { DefaultSibling = 0; }", 0},
        {"a whole share", true, 1, "MainData = { DefaultSibling = 3; }", 1},
        {"no share, no save data", true, kNone, nullptr, kNone},
        {"no share, the save names none", true, kNone, "MainData = { Other = 1; }", kNone},
        {"no gamer", false, kNone, "MainData = { DefaultSibling = 2; }", kNone},
    };
    uint64_t code = 0x5A00;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets a gamer code of its own, starting at 0x5A01, so the save data of one row
        // is not found by the next.
        ++code;
        if (c.mainData != nullptr)
        {
            SaveData::AddGamer(code);
            // The parsed datum is a temporary that lives to the end of this statement, so the raw
            // pointer is good only for the call.
            SaveData::ReplaceMainData(code, InputTestKit::Parse(c.mainData).Get());
        }
        const uint32_t user = UserMan::AddLocalUser();
        ASSERT_NE(user, UserMan::kNoUser);
        const HuxPlatform::Gamer gamer = c.gamer ? HuxPlatform::Gamer(code, 0) : HuxPlatform::Gamer();
        UserMan::SetUserGamerSibling(user, GamerSibling(gamer, c.held));
        UserMan::RestoreGamerFromSave(user);
        const GamerSibling now = UserMan::GetUserGamerSibling(user);
        EXPECT_EQ(now.GetSiblingIndex(), c.after);
        EXPECT_EQ(now.GetGamerHandle().IsValid(), c.gamer) << "the gamer stays the user's";
        UserMan::RemoveUser(user);
    }
    // There is no slot behind this id. Nothing is compared here; the call only has to return.
    UserMan::RestoreGamerFromSave(UserMan::kNoUser);
}
