// What the pad-binding list does to the 2D UI's owner when it removes that owner, inside a match
// and in the menus, where no match description is there to load bindings from.
#include <gtest/gtest.h>

#include "InputTestKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// The code tells the gamers apart; the name is the same for all of them.
GamerSibling Sibling(uint64_t code, int32_t index)
{
    return GamerSibling(HuxPlatform::Gamer(code, 0, "Gamer"), index);
}

class PadAssignmentProbeTest : public InputTestKit::BootedInput
{
protected:
    // The base boots the input first. Bindings and the 2D UI's input are shared between tests, so
    // both are reset before the pad is added.
    void SetUp() override
    {
        BootedInput::SetUp();
        UserMan::ClearPadBindings();
        cIP2_2DSystem::GetInstance()->ResetInput();
        pad = InputTestKit::AddSource("GamePad1", GamePad());
    }
    // The test's own state is undone while the input is still up, so the base's teardown comes
    // last.
    void TearDown() override
    {
        MatchSpec::Invalidate();
        cIP2_2DSystem::GetInstance()->ResetInput();
        UserMan::ClearPadBindings();
        BootedInput::TearDown();
    }
    // Ties the new user to a gamer code, by which the pad bindings below name the user they add or
    // remove.
    uint32_t AddUser(uint64_t gamer)
    {
        const uint32_t user = UserMan::AddLocalUser();
        UserMan::SetUserGamerSibling(user, Sibling(gamer, 0));
        return user;
    }

    HuxPtr<InputSource> pad;
};

TEST_F(PadAssignmentProbeTest, RemovingTheUserWhoOwnsTheTwoDimensionalUiGivesItToThePrimary)
{
    struct Case
    {
        const char* name;
        bool matchDescription;
    };
    const Case cases[] = {
        {"in a match", true},
        {"in the menus, with no match description", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Users start over for each case, or those of the first would still be there in the
        // second.
        UserMan::Shutdown();
        UserMan::Initialise();
        UserMan::ClearPadBindings();
        if (c.matchDescription)
            MatchSpec::Reset();
        else
            MatchSpec::Invalidate();
        ASSERT_EQ(MatchSpec::IsAvailable(), c.matchDescription);
        // The 2D UI hears values once it is initialised.
        cIP2_2DSystem ui;
        ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        const uint32_t primary = AddUser(9101);
        UserMan::SetPrimaryUser(primary);
        const uint32_t other = AddUser(9102);
        UserMan::ApplyPadBinding("Insert", 9102, 1, false, -1);
        // The 2D UI counts users in its own numbers, so a user index must go through MapUserToGui
        // before it is set or compared.
        cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(UserMan::MapUserToGui(other));
        UserMan::ApplyPadBinding("Remove", 9102, -1, false, -1);
        ASSERT_FALSE(UserMan::IsUserActive(other));
        EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(primary));
        // The primary's values reach the 2D UI again.
        ui.GetInputSystem().BindAction(5, 3, true);
        // Control 3 is bound to action 5, so the primary's 1.0 must appear as that action's last
        // value. This shows that input really arrives, beyond the owner's number being right.
        ui.GetInputSystem().OnControlValue(UserMan::MapUserToGui(primary), 3, 1.0f);
        EXPECT_EQ(ui.GetInputSystem().GetUser(UserMan::MapUserToGui(primary))->GetAction(5)->GetLastValue(), 1.0f);
    }
}

TEST_F(PadAssignmentProbeTest, RemovingAnotherUserLeavesTheOwnerAsItWas)
{
    MatchSpec::Invalidate();
    const uint32_t primary = AddUser(9103);
    UserMan::SetPrimaryUser(primary);
    // The owner is neither the primary nor the user removed, so a removal that always handed the
    // UI to the primary would fail here.
    const uint32_t owner = AddUser(9104);
    const uint32_t other = AddUser(9105);
    UserMan::ApplyPadBinding("Insert", 9105, 1, false, -1);
    cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(UserMan::MapUserToGui(owner));
    UserMan::ApplyPadBinding("Remove", 9105, -1, false, -1);
    EXPECT_FALSE(UserMan::IsUserActive(other));
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(owner));
}
} // namespace
