// The "AI" input source: one control per action, every computer team's user bound to it, the
// buttons and stick written into it and shown to the current team's user.
#include <gtest/gtest.h>

#include <memory>

#include "../Input/InputTestKit.h"
#include "../Match/Flow/TurnLogicTestKit.h"
#include "../Match/Harness/MatchHarness.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AISkurlMan.h"

namespace
{
// Runs the computer player's button writer against real users and bindings in a three-team match:
// teams 0 and 1 are played by the computer, team 2 by a human with a key source of its own. Each
// test writes buttons into the shared "AI" source and then looks at two places: the control's
// value in the source, and the action as a team's user sees it. A written button reaches the users
// through a send, so a test that calls SetButton has to call Send before it asks what a user sees.
class AISkurlManTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        InputTestKit::BootedInput::SetUp();
        TurnKit::Setup setup;
        setup.teams = {0, 1, 1};
        setup.extra = [] {
            MatchSpec::SetTeamAICharacter(0, XString("Graboid"));
            MatchSpec::SetTeamAICharacter(1, XString("Ringskurl"));
        };
        // The harness describes a match of its own: ours after it.
        harness = std::make_unique<MatchHarness::Harness>();
        TurnKit::Describe(setup);
        turn = harness->Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        for (uint32_t team = 0; team < 3; ++team)
        {
            // The player index equals the team number, so users[team] is the user that
            // GetPlayerUser(team) returns.
            users[team] = UserMan::AddLocalUser();
            UserMan::SetUserPlayerIndex(users[team], team);
        }
        // The human's own binding of the action, which the computer's source must leave alone.
        source = InputTestKit::AddSource("Keys", InputTestKit::MakeDevice("Keys", {{"Right", 0}}));
        UserMan::ClearUserBindings(users[2]);
        UserMan::AddUserMapping(users[2], "SkurlRight", "Keys", "Right");
        input = std::make_unique<AISkurlMan>();
        input->Initialise();
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the input holder goes while the input system and the
        // match still exist, and the base fixture goes last.
        input.reset();
        source.Reset();
        turn.Reset();
        harness.reset();
        MatchSpec::Invalidate();
        InputTestKit::BootedInput::TearDown();
    }
    // Reads the action through the user's own binding, not the source's control, so it shows what
    // was delivered to that user.
    bool Sees(uint32_t team, const char* action) { return UserMan::IsUserActionActive(users[team], action); }

    std::unique_ptr<MatchHarness::Harness> harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<InputSource> source;
    uint32_t users[3] = {};
    std::unique_ptr<AISkurlMan> input;
};

TEST_F(AISkurlManTest, TheSourceHasAControlPerActionAndIsHeldWhileTheHolderLives)
{
    InputSource* ai = FindInputSource("AI");
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai, input->GetSource());
    EXPECT_EQ(ai->GetValueCount(), GetInputActionCount());
    EXPECT_EQ(GetInputActionCount(), kGameInputActionCount);
    EXPECT_EQ(AISkurlMan::GetInstance(), input.get());
    for (uint32_t button = 0; button < AISkurlMan::kButtonCount; ++button)
        EXPECT_STREQ(GetInputActionName(input->GetActionIndex(button)), AISkurlMan::GetButtonActionName(button));
    // A second Initialise must leave the name lookup and the holder agreeing on one source.
    input->Initialise();
    EXPECT_EQ(FindInputSource("AI"), input->GetSource()) << "made again, listed once";
    input.reset();
    EXPECT_EQ(FindInputSource("AI"), nullptr);
    EXPECT_EQ(AISkurlMan::GetInstance(), nullptr);
}

// Both computer teams' users read the one source, so both see a press (only the current team
// acts on it: its creature is the one that moves); the human's binding stays its own.
TEST_F(AISkurlManTest, TwoComputerTeamsShareTheSourceAndOnlyTheCurrentOneIsShown)
{
    // These are asserts because the expectations below mean nothing unless each team has an
    // active, bound user of the right kind.
    for (uint32_t team = 0; team < 3; ++team)
    {
        ASSERT_EQ(UserMan::GetPlayerUser(team), users[team]);
        ASSERT_TRUE(UserMan::IsUserActive(users[team]));
        ASSERT_NE(UserMan::GetUserBinder(users[team]), nullptr);
    }
    ASSERT_TRUE(MatchSpec::IsTeamComputer(0));
    ASSERT_TRUE(MatchSpec::IsTeamComputer(1));
    ASSERT_FALSE(MatchSpec::IsTeamComputer(2));
    ASSERT_EQ(MatchSpec::GetNumTeams(), 3u);
    turn->SetCurrentTeam(0);
    input->SetButton(AISkurlMan::kButton_Right, 1.0f);
    input->Send();
    EXPECT_TRUE(Sees(0, "SkurlRight"));
    EXPECT_TRUE(Sees(1, "SkurlRight")) << "bound to the same control";
    EXPECT_FALSE(Sees(2, "SkurlRight")) << "the human's keys";
    // Right is still held at 1 from above, so this Send has a press to deliver, and the human's
    // user must not receive it even as the current team.
    turn->SetCurrentTeam(2);
    input->Send();
    EXPECT_FALSE(Sees(2, "SkurlRight")) << "the human's keys";
    // Control 0 of "Keys" is "Right"; updating the user at once makes the press visible without
    // running a frame.
    source->SetValue(0, 1.0f);
    UserMan::UpdateUserInputNow(users[2]);
    EXPECT_TRUE(Sees(2, "SkurlRight"));

    turn->SetCurrentTeam(0);
    // ReleaseAll clears the held values, and the Send after it carries the release to the user.
    input->ReleaseAll();
    input->Send();
    EXPECT_FALSE(Sees(0, "SkurlRight"));
    EXPECT_EQ(input->GetButton(AISkurlMan::kButton_Right), 0.0f);
}

TEST_F(AISkurlManTest, AButtonOutsideTheElevenWritesTheFirstActionsControl)
{
    // Valid buttons are 0 to 10, so 11 is the first one outside and 4000 lies far beyond.
    for (uint32_t button : {11u, 4000u})
    {
        // Without this, control 0 would still hold 1 from button 11 and the pass for 4000 would
        // prove nothing.
        input->ReleaseAll();
        input->SetButton(button, 1.0f);
        EXPECT_EQ(input->GetSource()->GetValue(0), 1.0f) << button;
        EXPECT_EQ(input->GetButton(button), 1.0f) << button;
    }
    input->ReleaseAll();
    // A valid button lands on the control whose index is its action's index.
    input->SetButton(AISkurlMan::kButton_EnterExitVehicle, 1.0f);
    EXPECT_EQ(input->GetSource()->GetValue(uint32_t(FindInputAction("SkurlEnterExitVehicle"))), 1.0f);
}

TEST_F(AISkurlManTest, AMoveKindsStickPressesItsDirectionButtons)
{
    struct Case
    {
        int32_t kind;
        bool left, right, up, down;
    };
    // A diagonal presses two buttons; a walk and the unknown kind -1 press none.
    const Case cases[] = {
        {kAIMove_FlyUpRight, false, true, true, false}, {kAIMove_DriveLeft, true, false, false, false},
        {kAIMove_FlyDown, false, false, false, true},   {kAIMove_FlyUp, false, false, true, false},
        {kAIMove_WalkRight, false, false, false, false}, {-1, false, false, false, false},
    };
    turn->SetCurrentTeam(0);
    for (const Case& c : cases)
    {
        // Every direction held first: the kind releases what it does not press.
        for (uint32_t b = 0; b < 4; ++b)
            input->SetButton(b, 1.0f);
        input->SetMoveDirection(c.kind);
        EXPECT_EQ(input->GetButton(AISkurlMan::kButton_Left), c.left ? 1.0f : 0.0f) << c.kind;
        EXPECT_EQ(input->GetButton(AISkurlMan::kButton_Right), c.right ? 1.0f : 0.0f) << c.kind;
        EXPECT_EQ(input->GetButton(AISkurlMan::kButton_Up), c.up ? 1.0f : 0.0f) << c.kind;
        EXPECT_EQ(input->GetButton(AISkurlMan::kButton_Down), c.down ? 1.0f : 0.0f) << c.kind;
        // No Send is called here, so SetMoveDirection must deliver the buttons itself. After
        // FlyUpRight the user sees right held, and DriveLeft has to take it away again.
        EXPECT_EQ(Sees(0, "SkurlRight"), c.right) << "sent " << c.kind;
    }
}
} // namespace
