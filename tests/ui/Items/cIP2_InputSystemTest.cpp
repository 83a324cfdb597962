// The 2D input system: control values in, dispatches, scene events and focus moves out.
#include <gtest/gtest.h>

#include <bit>
#include <vector>
#include <cmath>

#include "XMath/XMatrix4.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
// Input-action numbers the fixture binds its UI actions to.
enum : int32_t
{
    // These are the numbers of the controls, kept apart from the UI action numbers they are bound
    // to. Left is control 40 but UI action 1, so a mix-up of the two would show.
    kIn_Left = 40,
    kIn_Right,
    kIn_Up,
    kIn_Down,
    kIn_Accept,
    kIn_MouseL,
    kIn_PointerX,
    kIn_PointerY,
    kIn_Pause,
    kIn_Back,
    kIn_WeaponPanel,
    kIn_PlayersPanel,
};

// The flow scene on screen, showing the test's 2D scene.
class Shown : public cIP2_RFlowBase
{
public:
    explicit Shown(cIP2_2DScene* scene) : m_pScene(scene) {}
    cIP2_2DScene* GetScene() const override { return m_pScene; }

private:
    cIP2_2DScene* m_pScene;
};

struct Stage
{
    // Both members are fully built when the body runs, so the scene can be tied to its flow scene
    // and that one made current. Without this pair of calls the focus system would refuse every
    // move.
    Stage()
    {
        scene.SetFlowScene(&shown);
        flow.SetCurrentScene(&shown);
    }
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    Shown shown{&scene};
};

// The input system takes its clock as a plain function, which cannot carry state, so the time is
// kept here. Tests step it by hand, which makes the double-tap intervals independent of real time.
float s_now = 0.0f;
float SteppedClock()
{
    return s_now;
}

class cIP2_InputDispatchTest : public ::testing::Test
{
protected:
    static constexpr int kItems = 4;

    void SetUp() override
    {
        s_now = 100.0f;
        cIP2_InputSystem::SetClock(&SteppedClock);
        ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        input().BindAction(1, kIn_Left, true);
        input().BindAction(2, kIn_Right, true);
        input().BindAction(3, kIn_Up, true);
        input().BindAction(4, kIn_Down, true);
        input().BindAction(5, kIn_Accept, true);
        input().BindAction(7, kIn_MouseL, true);
        input().BindAction(9, kIn_PointerX, false);
        input().BindAction(10, kIn_PointerY, false);
        input().BindAction(11, kIn_Pause, true);
        // A column of items, each linked down to the next and up to the one before.
        for (int i = 0; i < kItems; ++i)
        {
            items[i].SetID((7001u << 16) | uint32_t(i + 1));
            items[i].SetFlagBits(cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Clickable, true);
            scene.AddItem(&items[i]);
            const uint32_t up = i > 0 ? items[i - 1].GetFullID() : 0;
            // The next item has no ID yet at this point of the loop, so its ID is computed instead
            // of asked for. For item 0 this gives index 2, which item 1 receives in the next
            // round.
            const uint32_t down = i + 1 < kItems ? (7001u << 16) | uint32_t(i + 2) : 0;
            items[i].SetFocusLinks(0, 0, up, down);
            // Played and ClearPlayed follow the event pointer without a check, so every event
            // number they are asked about has to exist beforehand.
            for (int event : {29, 30, 39, 40, 67, 68, 71})
                items[i].GetOrCreateEventSystem()->GetOrCreateEvent(event);
            // The candidates are entered directly and not collected by a refresh, so their places
            // equal the item numbers. No rectangle is needed, because the moves go along the
            // links.
            ASSERT_EQ(scene.GetFocusSystem().AddCandidate(&items[i]), i);
        }
        ASSERT_TRUE(scene.GetFocusSystem().FocusItem(&items[0], 4));
    }
    // The global focus, the clock function and the repeat state are static and would otherwise
    // reach into the next test, the focus as a pointer to an item of this fixture.
    void TearDown() override
    {
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        cIP2_InputSystem::SetClock(nullptr);
        cIP2_InputSystem::ClearRepeatState();
    }

    cIP2_InputSystem& input() { return ui.GetInputSystem(); }
    void Report(int32_t inputAction, float value, int32_t user = 0) { input().OnControlValue(user, inputAction, value); }
    // The answer is the item's place in the column, or -1 both when nothing is focused and when
    // the focus is on an item that a test made itself.
    int Focused() const
    {
        for (int i = 0; i < kItems; ++i)
            if (cIP2_FocusSystem::GetGlobalFocus() == &items[i])
                return i;
        return -1;
    }
    // An event that was played is recognised by its active flag. The flag stays set until
    // something clears it, so a test that looks for a second playing calls ClearPlayed in between.
    bool Played(int item, int event) const { return items[item].GetEventSystem()->GetEvent(event)->m_active; }
    void ClearPlayed()
    {
        for (cIP2_2DP& item : items)
            for (int event : {29, 30, 39, 40, 67, 68, 71})
                item.GetEventSystem()->GetEvent(event)->m_active = false;
    }

    cIP2_2DSystem ui;
    Stage stage;
    // The reference is bound to a member of the stage, so it has to be declared after it.
    cIP2_2DScene& scene = stage.scene;
    cIP2_2DP items[kItems];
};
} // namespace

TEST_F(cIP2_InputDispatchTest, AStickInsideTheDeadZoneMovesNothingAndOneOutsideMoves)
{
    Report(kIn_Down, 0.5f);
    EXPECT_EQ(Focused(), 0) << "0.5 is inside the dead zone";
    // The first report of 0 ends the reading and the second finds the control already at rest. The
    // same pair closes many presses in these tests, so that the next report counts as a new one.
    Report(kIn_Down, 0.0f);
    Report(kIn_Down, 0.0f);
    Report(kIn_Down, 0.6f);
    EXPECT_EQ(Focused(), 1);
}

TEST_F(cIP2_InputDispatchTest, AHeldDirectionActsOnItsFirstAndThenEveryTwelfthReport)
{
    // A full value waits 12 reports between actions, so the focus moves at reports 1, 13 and 25.
    // That is three moves, just enough to go from item 0 to the last one, item 3.
    for (int report = 1; report <= 25; ++report)
    {
        Report(kIn_Down, 1.0f);
        int expected = 0;
        for (int at : {1, 13, 25})
            expected += report >= at ? 1 : 0;
        ASSERT_EQ(Focused(), expected) << "after report " << report;
        if (report == 5)
        {
            // Another direction pressed meanwhile is held off by the block table.
            items[1].SetFocusLinks(0, items[3].GetFullID(), 0, items[2].GetFullID());
            Report(kIn_Right, 1.0f);
            EXPECT_EQ(Focused(), 1) << "the right press is blocked while down is held";
            // The right control is let go before the loop continues. Its press and release must
            // not disturb the count of the held direction, which still acts next at report 13.
            Report(kIn_Right, 0.0f);
            Report(kIn_Right, 0.0f);
        }
    }
    Report(kIn_Down, 0.0f);
    EXPECT_FALSE(cIP2_InputSystem::IsBlocked(2)) << "the release clears the block table";
}

TEST_F(cIP2_InputDispatchTest, TwoQuickPointerPressesOnOneItemAreADoubleTapAndAThirdStartsAnew)
{
    Report(kIn_MouseL, 1.0f);
    EXPECT_TRUE(input().IsPointerDown());
    EXPECT_TRUE(Played(0, 67));
    Report(kIn_MouseL, 0.0f);
    EXPECT_TRUE(Played(0, 68));
    Report(kIn_MouseL, 0.0f);
    ui.GetInputSystem().Update();
    ClearPlayed();

    // An interval of 0.2 seconds still makes a double tap, while the next test shows that 0.25
    // does not.
    s_now += 0.2f;
    Report(kIn_MouseL, 1.0f);
    EXPECT_TRUE(input().IsDoubleTap());
    EXPECT_FALSE(input().IsPointerDown()) << "the second press of a double tap is no pointer press";
    EXPECT_FALSE(Played(0, 71)) << "the double tap plays in the next update";
    input().Update();
    EXPECT_TRUE(Played(0, 71));
    EXPECT_TRUE(Played(0, 30));
    EXPECT_FALSE(input().IsDoubleTap());
    Report(kIn_MouseL, 0.0f);
    Report(kIn_MouseL, 0.0f);

    // This press comes only 0.1 seconds after the one before, well within the interval. It is a
    // first tap again because the double tap used up the two presses before it.
    s_now += 0.1f;
    Report(kIn_MouseL, 1.0f);
    EXPECT_FALSE(input().IsDoubleTap()) << "a third quick press starts a new tap";
    EXPECT_TRUE(input().IsPointerDown());
}

TEST_F(cIP2_InputDispatchTest, APressSlowerThanTheDoubleTapIsTwoTaps)
{
    Report(kIn_MouseL, 1.0f);
    Report(kIn_MouseL, 0.0f);
    Report(kIn_MouseL, 0.0f);
    s_now += 0.25f;
    Report(kIn_MouseL, 1.0f);
    EXPECT_FALSE(input().IsDoubleTap());
}

TEST_F(cIP2_InputDispatchTest, InputWithNothingFocusedRestoresTheFocusFirst)
{
    // The focus went from item 2 (the newest of the history) and nobody holds it.
    ASSERT_TRUE(scene.GetFocusSystem().FocusItem(&items[2], 2));
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
    ASSERT_EQ(Focused(), -1);
    EXPECT_FALSE(input().Dispatch(4, false, 0, false, 0.0f));
    EXPECT_EQ(Focused(), -1) << "a release restores nothing";

    // One press does two things: it restores item 2 and then acts on it. The focus therefore ends
    // on item 3 and not on the restored item.
    EXPECT_TRUE(input().Dispatch(4, true, 0, false, 1.0f));
    EXPECT_EQ(Focused(), 3) << "item 2 restored, and the down press moved on from it along its link";

    // With no usable history entry the press finds nobody and waits out the repeat delay.
    scene.GetFocusSystem().Reset();
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
    EXPECT_FALSE(input().Dispatch(4, true, 0, false, 1.0f));
    EXPECT_EQ(Focused(), -1);
    EXPECT_EQ(cIP2_InputSystem::GetRepeatCounter(), cIP2_InputSystem::kRepeatDelay);
}

TEST_F(cIP2_InputDispatchTest, AnUnhandledPauseMakesTheScenePlayItsPressAndReleaseEvents)
{
    Report(kIn_Pause, 1.0f);
    EXPECT_TRUE(Played(0, 39));
    EXPECT_FALSE(Played(0, 40));
    Report(kIn_Pause, 0.0f);
    EXPECT_TRUE(Played(0, 40));
    EXPECT_EQ(ui.m_ClickMode, 0);
    // The bits are compared because the time has to be the very float the clock returned, with no
    // conversion on the way.
    EXPECT_EQ(std::bit_cast<uint32_t>(ui.m_LastInputTime), std::bit_cast<uint32_t>(s_now));
}

// Each release, of a button or of the pointer, is the 2D system's last input type with the user
// who gave it; a press is not, nothing is while recording is off, and a back navigation forgets it.
TEST_F(cIP2_InputDispatchTest, AReleaseIsTheLastInputTypeWithItsUserWhileRecording)
{
    input().BindAction(12, kIn_Back, true);
    input().BindAction(15, kIn_WeaponPanel, true);
    input().BindAction(30, kIn_PlayersPanel, true);
    // The recorded type is not always the UI action number: pause is bound to action 11 and
    // recorded as 22. The accept and the pointer button both give 11. Each row has its own user,
    // so a user left over from the row before would be noticed.
    const struct
    {
        int32_t inputAction;
        int32_t user;
        uint32_t type;
    } cases[] = {
        {kIn_Accept, 0, 11},      {kIn_Back, 1, 12},         {kIn_Pause, 2, 22}, {kIn_WeaponPanel, 3, 25},
        {kIn_PlayersPanel, 4, 33}, {kIn_MouseL, 5, 11}, {kIn_Down, 6, 4},
    };
    ASSERT_TRUE(ui.IsRecordingLastInput()) << "the front end's screens read it from the start";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "input " << c.inputAction);
        // The previous row left its type behind. It is cleared so that the check after the press
        // cannot be confused by it.
        ui.m_LastInputType = 0;
        Report(c.inputAction, 1.0f, c.user);
        EXPECT_EQ(ui.m_LastInputType, 0u) << "a press is not yet the input";
        Report(c.inputAction, 0.0f, c.user);
        EXPECT_EQ(ui.m_LastInputType, c.type);
        EXPECT_EQ(cIP2_InputSystem::GetLastReleasedUser(), c.user);
    }

    cIP2_InputSystem::ClearLastReleasedType();
    EXPECT_EQ(ui.m_LastInputType, 0u);
    EXPECT_FALSE(cIP2_InputSystem::WasLastReleaseClick());

    ui.SetLastInputRecording(false);
    // User 7 appears in no row above, so finding it afterwards proves that this release was stored
    // even though the input type was not.
    Report(kIn_Pause, 1.0f, 7);
    Report(kIn_Pause, 0.0f, 7);
    EXPECT_EQ(ui.m_LastInputType, 0u);
    EXPECT_EQ(cIP2_InputSystem::GetLastReleasedUser(), 7) << "the repeat logic still keeps its own";
}

TEST_F(cIP2_InputDispatchTest, ThePointerTakesItsAxesOnlyWhileTheCursorIsEnabledWithYFromTheTop)
{
    Report(kIn_PointerY, 0.25f);
    EXPECT_EQ(input().GetPointerY(), 0.0f) << "no pointer input while the cursor is off";
    ui.GetPointerCursor().m_bEnabled = true;
    Report(kIn_PointerY, 0.25f);
    Report(kIn_PointerX, 0.5f);
    EXPECT_EQ(std::bit_cast<uint32_t>(input().GetPointerY()), std::bit_cast<uint32_t>(0.25f));
    // The reports are fractions of the screen, and the update turns them into a position. The
    // moved bit is set by the update that sees a change and dropped by the next one without any.
    input().Update();
    const cIP2_Viewport& screen = ui.GetScreenSize();
    EXPECT_EQ(input().GetPointerPosition()[0], screen.width * 0.5f);
    EXPECT_EQ(input().GetPointerPosition()[1], screen.height * 0.25f);
    EXPECT_NE(input().GetHeldBits() & cIP2_InputSystem::kHeld_PointerMoved, 0u);
    input().Update();
    EXPECT_EQ(input().GetHeldBits() & cIP2_InputSystem::kHeld_PointerMoved, 0u) << "a still pointer";
}

// The pointer source counts y down from the top of the screen; the pointer's screen point keeps
// that row, so that the scenes (y up from the centre) find it on the same side.
TEST_F(cIP2_InputDispatchTest, APointerNearTheTopStaysNearTheTopOfTheScreenAndOneNearTheBottomNearTheBottom)
{
    ui.GetPointerCursor().m_bEnabled = true;
    const cIP2_Viewport& screen = ui.GetScreenSize();
    struct Case
    {
        float reportedY;
        bool upper;
    };
    // The two edges are included, but not the middle: 0.5 would land at centred height 0, which
    // belongs to neither side.
    for (const Case& c : {Case{0.1f, true}, Case{0.9f, false}, Case{0.0f, true}, Case{1.0f, false}})
    {
        Report(kIn_PointerX, 0.5f);
        Report(kIn_PointerY, c.reportedY);
        input().Update();
        float x = input().GetPointerPosition()[0], y = input().GetPointerPosition()[1];
        EXPECT_EQ(y, screen.height * c.reportedY) << c.reportedY;
        // The conversion writes its result back into x and y. Row 0.1 becomes a positive height
        // and row 0.9 a negative one.
        ui.ScreenToCentred(&x, &y);
        EXPECT_EQ(y > 0.0f, c.upper) << c.reportedY << " lands at centred y " << y;
    }
}

TEST_F(cIP2_InputDispatchTest, OnlyUserSlotsUpToElevenAndTheExclusiveUserAreHeard)
{
    struct Case
    {
        const char* what;
        int32_t exclusive;
        int32_t user;
        bool heard;
    };
    // The slots run from 0 to 11, so 12 and -1 are the nearest numbers outside. An exclusive user
    // of -1 means that there is none.
    const Case cases[] = {
        {"user 12 is past the slots", -1, 12, false},
        {"a negative slot", -1, -1, false},
        {"user 11 with nobody exclusive", -1, 11, true},
        {"the exclusive user", 3, 3, true},
        {"a user other than the exclusive one", 3, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene.GetFocusSystem().FocusItem(&items[0], 4);
        input().SetExclusiveUser(c.exclusive);
        Report(kIn_Down, 1.0f, c.user);
        // The releases come from the same user as the press, so that the direction is not still
        // held when the next case starts.
        Report(kIn_Down, 0.0f, c.user);
        Report(kIn_Down, 0.0f, c.user);
        EXPECT_EQ(Focused(), c.heard ? 1 : 0);
    }
    input().SetExclusiveUser(-1);
}

TEST_F(cIP2_InputDispatchTest, ADisabledActionKeepsItsValueButDoesNotAct)
{
    input().DisableAction(4);
    Report(kIn_Down, 1.0f);
    EXPECT_EQ(Focused(), 0);
    EXPECT_EQ(input().GetUser(0)->GetAction(4)->GetLastValue(), 1.0f);
    EXPECT_EQ(input().GetUser(0)->GetControlValue(kIn_Down), 1.0f);
    // The control is released while the action is still disabled. The report after enabling is
    // then a new press and not the continuation of a held one, so it acts at once.
    Report(kIn_Down, 0.0f);
    input().EnableAllActions();
    Report(kIn_Down, 1.0f);
    EXPECT_EQ(Focused(), 1);
}

TEST(cIP2_InputSystemRepeat, TheRepeatDelayFollowsTheAnalogValue)
{
    // c = trunc(10 / x), at most 10, below 2 gives 1: a held repeating input acts every c + 2.
    struct Case
    {
        float x;
        int32_t every;
    };
    // Worked through: 10 / 0.6 is 16, cut to 10, so 12. 10 / 4 is 2, so 4. 10 / 8 is 1, so 3. The
    // negative value and the huge one fall below 2 and also give 3. A value that is not a number
    // gets the longest wait.
    const Case cases[] = {{1.0f, 12}, {0.6f, 12}, {4.0f, 4}, {8.0f, 3}, {-1.0f, 3}, {1e30f, 3}, {std::nanf(""), 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        cIP2_2DSystem ui;
        Stage stage;
        cIP2_2DScene& scene = stage.scene;
        cIP2_2DP item;
        item.SetID((7001u << 16) | 1u);
        item.SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
        scene.AddItem(&item);
        cIP2_FocusSystem::HandGlobalFocus(&item);
        ASSERT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &item);
        cIP2_InputSystem::ClearRepeatState();
        int acted = 0;
        for (int report = 0; report < 3 * c.every; ++report)
        {
            const int32_t before = cIP2_InputSystem::GetRepeatCounter();
            ui.GetInputSystem().Dispatch(3, true, 0, false, c.x);
            // The item has no links, so a move cannot show that the input acted; the counter has
            // to. It rises with each report that waits, so a report after which it is not higher
            // is counted as one that acted.
            acted += cIP2_InputSystem::GetRepeatCounter() <= before ? 1 : 0;
        }
        EXPECT_EQ(acted, 3);
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        cIP2_InputSystem::ClearRepeatState();
    }
}

namespace
{
// A button the pointer and the accept can reach.
void MakeButton(cIP2_2DP& button, uint32_t index)
{
    button.SetID((7001u << 16) | index);
    // These buttons get no update that would work out their state, so both active flags are set by
    // hand. A pick needs them along with the clickable flag, as the drop-down test shows.
    button.SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Active |
                           cIP2_2DP::kFlag_ParentActive,
                       true);
}

// Counts the clicks it is given.
class Clicked : public cIP2_2DP
{
public:
    // The base is not called: the click is counted and reported as handled. The press bit in the
    // flags separates a press from a release.
    bool OnClick(uint32_t flags) override
    {
        ++((flags & kClick_Press) != 0 ? presses : releases);
        return true;
    }
    int presses = 0;
    int releases = 0;
};
} // namespace

TEST_F(cIP2_InputDispatchTest, AHeldBackAcceptIsReplayedByTheTargetAndInputGoesOnAfterIt)
{
    Clicked button;
    MakeButton(button, 9u);
    scene.AddItem(&button);
    for (int event : {39, 78})
        button.GetOrCreateEventSystem()->GetOrCreateEvent(event);
    cIP2_2DP& confirm = items[3];
    confirm.GetOrCreateEventSystem()->GetOrCreateEvent(cIP2_2DScene::kEvent_Intercepted);
    // While the target is set, the release of an accept is queued instead of reaching the button,
    // and the target plays its intercepted event. In a real screen such a target could be a
    // confirmation.
    scene.SetInterceptionTarget(confirm.GetFullID());
    cIP2_FocusSystem::HandGlobalFocus(&button);
    ASSERT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &button);

    Report(kIn_Accept, 1.0f);
    EXPECT_EQ(button.presses, 1) << "only the release of an accept is held back";
    Report(kIn_Accept, 0.0f);
    EXPECT_EQ(button.releases, 0);
    EXPECT_TRUE(confirm.GetEventSystem()->GetEvent(cIP2_2DScene::kEvent_Intercepted)->m_active);
    EXPECT_FALSE(button.GetEventSystem()->GetEvent(cIP2_2DScene::kEvent_Intercepted)->m_active);
    EXPECT_TRUE(scene.HasQueuedInput());
    EXPECT_TRUE(input().IsInputHeld());
    EXPECT_EQ(ui.m_ClickMode, 1);
    Report(kIn_Pause, 1.0f);
    EXPECT_FALSE(button.GetEventSystem()->GetEvent(39)->m_active) << "nothing is dispatched while held";
    Report(kIn_Pause, 0.0f);

    // The focus is taken elsewhere while the input is held, so that the replay has to bring it
    // back to the button that the accept was meant for.
    scene.GetFocusSystem().FocusItem(&items[1], 4);
    scene.RunDeferredActivation();
    // The press went through when it came; replayed, it is a repeat of the press still held.
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(button.releases, 1) << "the held-back release, dispatched";
    EXPECT_FALSE(scene.IsDeferredActivationRunning());
    EXPECT_FALSE(scene.HasQueuedInput());
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u);
    EXPECT_FALSE(input().IsInputHeld());
    EXPECT_EQ(ui.m_ClickMode, 0);
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &button) << "the source holds the focus again";

    // The replay has cleared the target, so this accept goes all the way through: its release
    // reaches the button as the second one.
    Report(kIn_Accept, 0.0f);
    Report(kIn_Pause, 1.0f);
    EXPECT_TRUE(button.GetEventSystem()->GetEvent(39)->m_active) << "input goes on after the replay";
    Report(kIn_Pause, 0.0f);
    Report(kIn_Pause, 0.0f);
    Report(kIn_Accept, 1.0f);
    Report(kIn_Accept, 0.0f);
    EXPECT_EQ(button.releases, 2) << "an accept is no longer held back";

    // A second replay with nothing queued only clears the record.
    scene.RunDeferredActivation();
    EXPECT_EQ(button.presses, 2);
    EXPECT_EQ(button.releases, 2);
    EXPECT_FALSE(scene.IsDeferredActivationRunning());
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &button);
    // The button is a local of this test, so the static focus lets go of it before it is
    // destroyed.
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
}

TEST_F(cIP2_InputDispatchTest, QueueingAnInputNeedsAnInterceptionTargetAndAUserRecord)
{
    const uint32_t target = items[3].GetFullID();
    items[3].GetOrCreateEventSystem()->GetOrCreateEvent(cIP2_2DScene::kEvent_Intercepted);
    // Each refusal lacks just one of the two requirements: first the target with a user record at
    // hand, then the record with a target set. Neither may leave anything in the queue.
    EXPECT_FALSE(scene.QueueDeferredAction(input().GetUser(2), target, 0, 5, true)) << "no interception target";
    scene.SetInterceptionTarget(target);
    EXPECT_FALSE(scene.QueueDeferredAction(nullptr, target, 0, 5, true)) << "no user record";
    EXPECT_FALSE(scene.HasQueuedInput());
    EXPECT_TRUE(scene.QueueDeferredAction(input().GetUser(2), target, 0, 5, true));
    EXPECT_TRUE(scene.HasQueuedInput());
    EXPECT_TRUE(items[3].GetEventSystem()->GetEvent(cIP2_2DScene::kEvent_Intercepted)->m_active);
    // The replay empties the queue and also clears the target, so a further interception needs the
    // target to be set again.
    scene.RunDeferredActivation();
    EXPECT_FALSE(scene.HasQueuedInput());
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u);
}

namespace
{
XMatrix4f WorldAt(float x, float y)
{
    XMatrix4f m;
    XMatrix4::MakeTranslation(m, x, y, 0.0f);
    return m;
}

// Counts the releases it is given and how each ended.
class Released : public cIP2_2DP
{
public:
    void OnRelease() override
    {
        // The click mode is read before the base handles the release, so it is the mode the
        // release arrived with. It is 1 when the pointer let go outside the item and 0 when it let
        // go on it.
        modes.push_back(cIP2_2DSystem::GetPublished()->m_ClickMode);
        cIP2_2DP::OnRelease();
    }
    bool OnClick(uint32_t flags) override
    {
        // The condition covers the whole expression: a call adds one if it is a release and the
        // click mode is not 1. A release off the item is thus noted in the modes but not counted
        // as a click.
        clicks += (flags & kClick_Press) == 0 && cIP2_2DSystem::GetPublished()->m_ClickMode != 1 ? 1 : 0;
        return true;
    }
    std::vector<int32_t> modes;
    int clicks = 0;
};
} // namespace

TEST_F(cIP2_InputDispatchTest, ThePointerFocusesWhatItPressesAndReleasesOnlyWhereItPressed)
{
    Released button;
    MakeButton(button, 20u);
    button.SetRectXYWH(0.0f, 0.0f, 100.0f, 40.0f);
    // The rectangle is centred on the world position, so it covers 150 to 250 across and 80 to 120
    // up. The points 210, 100 and 190, 95 are inside, and 600, 400 is far outside.
    button.SetWorldMatrix(WorldAt(200.0f, 100.0f));
    scene.AddItem(&button);
    button.GetOrCreateEventSystem()->GetOrCreateEvent(30);

    struct Step
    {
        int32_t kind;
        float x, y;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        bool focusedAtEnd;
        std::vector<int32_t> releaseModes;
        int clicks;
    };
    // The kinds are 1 for a press, 2 for a move and 4 for a release. Dragging off takes the focus
    // away and coming back returns it, so the last case ends as a click although the pointer had
    // left in between.
    const Case cases[] = {
        {"a press over nothing", {{1, 600.0f, 400.0f}}, false, {}, 0},
        {"a drag off, then a release off", {{1, 210.0f, 100.0f}, {2, 600.0f, 400.0f}, {4, 600.0f, 400.0f}}, false, {1}, 0},
        {"a drag off and back, then a release",
         {{1, 210.0f, 100.0f}, {2, 600.0f, 400.0f}, {2, 190.0f, 95.0f}, {4, 190.0f, 95.0f}},
         true,
         {0},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene.GetFocusSystem().FocusItem(&items[0], 4);
        button.modes.clear();
        button.clicks = 0;
        button.GetEventSystem()->GetEvent(30)->m_active = false;
        for (const Step& step : c.steps)
            scene.HandlePointer(step.kind, step.x, step.y, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), c.focusedAtEnd ? &button : nullptr);
        EXPECT_EQ(button.modes, c.releaseModes);
        EXPECT_EQ(button.clicks, c.clicks);
        EXPECT_EQ(button.GetEventSystem()->GetEvent(30)->m_active, c.clicks == 1) << "the release event";
        EXPECT_EQ(ui.m_ClickMode, 0);
    }
    EXPECT_EQ(scene.PickItem(210.0f, 100.0f, 10.0f, 0.0f, 0.0f), &button) << "a zoom of 0 is unzoomed";
    // A zoom that is not a number is treated like 0, so the point still hits the button.
    EXPECT_EQ(scene.PickItem(210.0f, 100.0f, 0.0f, 0.0f, std::nanf("")), &button);
    EXPECT_EQ(scene.PickItem(210.0f, 100.0f, 0.0f, 0.0f, 4.0f), nullptr) << "zoomed out of its rectangle";
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
}

TEST_F(cIP2_InputDispatchTest, AnInterceptedPressPlaysOnlyTheTargetsEventUntilTheReplayPressesAndReleases)
{
    Released button;
    MakeButton(button, 20u);
    button.SetRectXYWH(0.0f, 0.0f, 100.0f, 40.0f);
    button.SetWorldMatrix(WorldAt(200.0f, 100.0f));
    scene.AddItem(&button);
    button.GetOrCreateEventSystem()->GetOrCreateEvent(30);
    cIP2_2DP& confirm = items[3];
    confirm.GetOrCreateEventSystem()->GetOrCreateEvent(cIP2_2DScene::kEvent_Intercepted);
    scene.SetInterceptionTarget(confirm.GetFullID());
    cIP2_FocusSystem::HandGlobalFocus(&button);

    scene.HandlePointer(cIP2_2DScene::kPointer_Press, 210.0f, 100.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(confirm.GetEventSystem()->GetEvent(cIP2_2DScene::kEvent_Intercepted)->m_active);
    // The scene must not remember a pressed item here, since the press never reached the button.
    // No pointer release is reported either: the replay below supplies both halves of the click.
    EXPECT_EQ(scene.GetPressedItem(), nullptr) << "nothing was pressed";
    EXPECT_FALSE(button.HasFlagBits(cIP2_2DP::kFlag_Clicked));
    EXPECT_TRUE(button.modes.empty());

    scene.RunDeferredActivation();
    EXPECT_EQ(button.modes, std::vector<int32_t>({0})) << "the replay's press and release";
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(button.GetEventSystem()->GetEvent(30)->m_active);
    EXPECT_EQ(scene.GetInterceptionTarget(), 0u);

    // A second replay with nothing queued only clears the record.
    scene.RunDeferredActivation();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_FALSE(scene.IsDeferredActivationRunning());
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
}

TEST_F(cIP2_InputDispatchTest, AnOpenDropDownTakesThePointerOnlyWhileClickableActiveAndShown)
{
    Released beneath;
    MakeButton(beneath, 20u);
    beneath.SetRectXYWH(0.0f, 0.0f, 100.0f, 40.0f);
    beneath.SetWorldMatrix(WorldAt(200.0f, 100.0f));
    scene.AddItem(&beneath);
    // The open list lies over the button, its centre farther from the pointer.
    Released list;
    MakeButton(list, 21u);
    list.SetRectXYWH(0.0f, 0.0f, 300.0f, 200.0f);
    // The list covers 0 to 300 across and 50 to 250 up, so the picked point 210, 95 lies in both
    // items. It is about 11 from the button's centre and 81 from the list's, so by nearness the
    // button would win.
    list.SetWorldMatrix(WorldAt(150.0f, 150.0f));
    scene.AddItem(&list);
    struct Case
    {
        const char* what;
        uint32_t cleared;
        bool listPicked;
    };
    const Case cases[] = {
        {"clickable, active and shown", 0u, true},
        {"not clickable", cIP2_2DP::kFlag_Clickable, false},
        {"inactive (closing)", cIP2_2DP::kFlag_Active, false},
        {"under a hidden parent", cIP2_2DP::kFlag_ParentActive, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This sets again the flags that the case before took away, so each case lacks at most the
        // one it names.
        MakeButton(list, 21u);
        list.SetFlagBits(c.cleared, false);
        scene.SetOpenDropDown(&list);
        EXPECT_EQ(scene.PickItem(210.0f, 95.0f, 0.0f, 0.0f, 1.0f), c.listPicked ? &list : &beneath);
    }
    scene.SetOpenDropDown(nullptr);
}

namespace
{
// Notes the wheel amounts it is given.
class Scrolled : public cIP2_2DP
{
public:
    bool OnScroll(float amount) override
    {
        amounts.push_back(amount);
        return true;
    }
    std::vector<float> amounts;
};
} // namespace

TEST_F(cIP2_InputDispatchTest, APointerOrWheelReadingThatIsNotANumberOrInfiniteIsDropped)
{
    constexpr int32_t kIn_Wheel = 60;
    input().BindAction(22, kIn_Wheel, false);
    ui.GetPointerCursor().m_bEnabled = true;
    Scrolled wheel;
    MakeButton(wheel, 30u);
    scene.AddItem(&wheel);
    cIP2_FocusSystem::HandGlobalFocus(&wheel);
    Report(kIn_PointerX, 0.5f);
    Report(kIn_PointerY, 0.25f);
    input().Update();
    // The second update sees a pointer that has not moved and drops the moved bit. The checks in
    // the loop could not tell a bad reading from the earlier movement otherwise.
    input().Update();
    const float x = input().GetPointerPosition()[0], y = input().GetPointerPosition()[1];
    Report(kIn_Wheel, 2.0f);
    ASSERT_EQ(wheel.amounts, std::vector<float>({2.0f})) << "a wheel reading reaches the focused item";
    Report(kIn_Wheel, 0.0f);
    const float bad[] = {std::nanf(""), INFINITY, -INFINITY};
    // The casts bring the two enumerators to the type of the wheel constant, since a braced list
    // in a range loop needs one type for all its elements.
    for (int32_t axis : {int32_t(kIn_PointerX), int32_t(kIn_PointerY), kIn_Wheel})
        for (float value : bad)
        {
            SCOPED_TRACE(std::to_string(axis) + " at " + std::to_string(value));
            Report(axis, value);
            // An update follows each bad reading, because the position is worked out there from
            // the stored axes. A bad value that had been stored would spoil the position at this
            // point.
            input().Update();
            EXPECT_EQ(input().GetPointerPosition()[0], x);
            EXPECT_EQ(input().GetPointerPosition()[1], y);
            EXPECT_EQ(input().GetHeldBits() & (cIP2_InputSystem::kHeld_PointerMoved | cIP2_InputSystem::kHeld_Scroll), 0u);
            EXPECT_EQ(wheel.amounts.size(), 1u) << "the wheel is not turned";
        }
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
}
