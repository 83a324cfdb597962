// The touch button's frame update: the phases its notices make, a finger that went without an
// end event, the switch between its two callbacks, disabling a held button, and the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/TouchButton.h"

namespace
{
// Every call as "<who>:<phase>/<released normally>".
std::vector<std::string> g_calls;

// A plain function has no state of its own, so the call goes into the global list. Phase 0 is
// pressed, 1 held and 2 released; a clean press is therefore "P:0/1".
void Primary(TouchButton*, int32_t phase, uint8_t clean, void*, float)
{
    g_calls.push_back("P:" + std::to_string(phase) + "/" + std::to_string(clean));
}

void Secondary(TouchButton*, int32_t phase, uint8_t clean, void*, float)
{
    g_calls.push_back("S:" + std::to_string(phase) + "/" + std::to_string(clean));
}

struct ButtonTest : ::testing::Test
{
    ButtonTest()
    {
        // The list outlives a test, so calls left by an earlier one must go before this one's are
        // compared.
        g_calls.clear();
        const float tint[3] = {1.0f, 0.5f, 0.25f};
        // Centre (10, 20), no offset, size 100 by 50, draw scale 1, idle alpha 0.5 and pressed
        // alpha 0.9; the tests below rely on these numbers.
        button.Initialise(10.0f, 20.0f, {0.0f, 0.0f, 100.0f, 50.0f}, tint, nullptr, 1.0f, 0.5f, 0.9f);
        button.SetPrimaryCallback(&Primary, nullptr);
    }
    TouchButton button;
};

TEST_F(ButtonTest, ANormalPressGivesPressedHeldReleasedEachCleanAndTheAlphasFollow)
{
    button.TouchedBy(3, 12.0f, 21.0f);
    button.Update();
    EXPECT_EQ(button.GetAlpha(), 0.9f);
    button.TouchedBy(3, 14.0f, 22.0f);
    button.Update();
    EXPECT_EQ(button.GetTouchX(), 14.0f);
    // The end notice itself calls nothing back; the Update after it reports the clean release and
    // returns to the idle alpha.
    button.TouchEnded(15.0f, 23.0f);
    button.Update();
    EXPECT_EQ(button.GetAlpha(), 0.5f);
    EXPECT_EQ(button.GetTouchId(), -1);
    // With the release already reported, a further update must add no call.
    button.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P:0/1", "P:1/1", "P:2/1"}));
}

TEST_F(ButtonTest, AFingerNotReportedForAFrameIsReleasedUncleanlyOnce)
{
    button.TouchedBy(1, 0.0f, 0.0f);
    button.Update();
    // No TouchedBy came since the last update, so the finger counts as lost and phase 2 arrives
    // with clean 0. The third update finds nothing held.
    button.Update();
    button.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P:0/1", "P:2/0"}));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.IsTouched());
}

TEST_F(ButtonTest, TheSecondaryTakesOverAfterThePrimaryIsClosedAndGivesBackTheSameWay)
{
    button.SetSecondaryCallback(&Secondary, nullptr);
    button.TouchedBy(1, 0.0f, 0.0f);
    button.Update();
    button.TouchedBy(1, 0.0f, 0.0f);
    // The request comes after the press was reported to the primary, so this update first closes
    // the primary with "P:2/1" and then starts the secondary at held, "S:1/1", not at pressed.
    button.UseSecondary();
    button.Update();
    // Asked for one frame only: the next frame the primary has the button again.
    button.TouchedBy(1, 0.0f, 0.0f);
    button.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P:0/1", "P:2/1", "S:1/1", "S:2/1", "P:1/1"}));
    // The secondary was dropped when it closed.
    EXPECT_EQ(button.GetSecondaryCallback(), nullptr);
}

TEST_F(ButtonTest, DisablingAHeldButtonReleasesItUncleanlyAndRestoresTheIdleAlpha)
{
    button.TouchedBy(1, 0.0f, 0.0f);
    button.Update();
    // The release is reported from inside SetEnabled, without waiting for an update, and both the
    // current and the target alpha go back to 0.5.
    button.SetEnabled(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P:0/1", "P:2/0"}));
    EXPECT_EQ(button.GetAlpha(), 0.5f);
    EXPECT_EQ(button.GetTargetAlpha(), 0.5f);
    EXPECT_FALSE(button.IsEnabled());
    // Disabling again, or an update with nothing held, says nothing more.
    button.SetEnabled(false);
    button.Update();
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(ButtonTest, EndingOrDisablingAnIdleButtonSaysNothing)
{
    button.EndTouch();
    button.SetEnabled(false);
    EXPECT_TRUE(g_calls.empty());
    // A pressed button whose finger already lifted is still ended.
    button.SetEnabled(true);
    button.TouchedBy(1, 0.0f, 0.0f);
    button.Update();
    button.TouchEnded(0.0f, 0.0f);
    // EndTouch comes before the update that would have reported a clean release, so the button is
    // still pressed and the release is reported with clean 0.
    button.EndTouch();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P:0/1", "P:2/0"}));
}

TEST_F(ButtonTest, AKeptTouchStaysHeldWithoutNoticesWhileNoTrackerDeniesIt)
{
    // Without this setting the second update would release the button, as no notice follows the
    // first one. With it, the updates go on reporting held.
    button.SetKeepsTouch(true);
    button.TouchedBy(4, 0.0f, 0.0f);
    button.Update();
    button.Update();
    button.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P:0/1", "P:1/1", "P:1/1"}));
}

TEST(TouchButtonPoolTest, ReserveFillsOnlyUpToItsCountAndTakenButtonsComeBackReset)
{
    // The pool is static and shared, so buttons left by other code would upset the counts below.
    TouchButtonPool::Clear();
    TouchButtonPool::Reserve(12);
    // Reserve tops the pool up to a total and does not add to it: 12 are there, so asking for 10
    // changes nothing.
    TouchButtonPool::Reserve(10);
    EXPECT_EQ(TouchButtonPool::GetCount(), 12u);
    TouchButton* button = TouchButtonPool::Take();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TouchButtonPool::GetCount(), 11u);
    const float tint[3] = {0.2f, 0.3f, 0.4f};
    button->Initialise(1.0f, 2.0f, {0.0f, 0.0f, 3.0f, 4.0f}, tint, nullptr, 2.0f, 0.5f, 0.9f);
    button->SetPriority(7);
    // The button goes back while still touched, so the checks below show that the touch is dropped
    // by the reset.
    button->TouchedBy(2, 0.0f, 0.0f);
    TouchButtonPool::Return(button);
    EXPECT_EQ(TouchButtonPool::GetCount(), 12u);
    // The tint check below needs the very button just returned, so it also relies on the pool
    // handing that one out first.
    TouchButton* again = TouchButtonPool::Take();
    EXPECT_EQ(again->GetPriority(), 1);
    EXPECT_EQ(again->GetTouchId(), -1);
    EXPECT_FALSE(again->IsTouched());
    EXPECT_EQ(again->GetX(), TouchButton::kUnplaced);
    // The tint and the alpha survive the reset.
    EXPECT_EQ(again->GetTint()[1], 0.3f);
    EXPECT_EQ(again->GetAlpha(), 0.5f);
    TouchButtonPool::Return(again);
    // An empty pool still hands out a button.
    TouchButtonPool::Clear();
    TouchButton* fresh = TouchButtonPool::Take();
    ASSERT_NE(fresh, nullptr);
    TouchButtonPool::Return(fresh);
    EXPECT_EQ(TouchButtonPool::GetCount(), 1u);
    TouchButtonPool::Clear();
}
} // namespace

TEST_F(ButtonTest, TheRectIsTheUnscaledSizeAroundTheCentreWithTopAboveBottom)
{
    button.SetDrawScale(3.0f);
    // Half of 100 by 50 around (10, 20): left 10 - 50 = -40, right 60, top 20 + 25 = 45, bottom
    // -5. Y grows upwards, and the draw scale of 3 plays no part.
    const TouchButton::Edges r = button.GetRect();
    EXPECT_EQ(r.left, -40.0f);
    EXPECT_EQ(r.top, 45.0f);
    EXPECT_EQ(r.right, 60.0f);
    EXPECT_EQ(r.bottom, -5.0f);
}

TEST_F(ButtonTest, AnOffsetButtonKeepsItsOffsetOutOfTheRectAndTheTouchPositionFollowsNotices)
{
    const float tint[3] = {1.0f, 1.0f, 1.0f};
    // The size 20 by 10 around (-100, 50) gives -110 to -90 and 55 to 45; neither the offset (6,
    // -4) nor the scale of 2 moves an edge.
    button.Initialise(-100.0f, 50.0f, {6.0f, -4.0f, 20.0f, 10.0f}, tint, nullptr, 2.0f, 0.5f, 0.9f);
    EXPECT_EQ(button.GetOffsetX(), 6.0f);
    EXPECT_EQ(button.GetOffsetY(), -4.0f);
    const TouchButton::Edges r = button.GetRect();
    EXPECT_EQ(r.left, -110.0f);
    EXPECT_EQ(r.top, 55.0f);
    EXPECT_EQ(r.right, -90.0f);
    EXPECT_EQ(r.bottom, 45.0f);
    // The pointer is fetched once and read after each notice: it leads to the button's own
    // storage, which the notices write at once, with no update between.
    const float* at = button.GetTouchPosition();
    button.TouchedBy(1, -95.0f, 52.0f);
    EXPECT_EQ(at[0], -95.0f);
    EXPECT_EQ(at[1], 52.0f);
    button.TouchEnded(-93.0f, 51.0f);
    EXPECT_EQ(at[0], -93.0f);
    EXPECT_EQ(at[1], 51.0f);
    // A later placement starts the offset afresh.
    button.Initialise(0.0f, 0.0f, {}, tint, nullptr, 1.0f, 0.5f, 0.9f);
    EXPECT_EQ(button.GetOffsetX(), 0.0f);
}
