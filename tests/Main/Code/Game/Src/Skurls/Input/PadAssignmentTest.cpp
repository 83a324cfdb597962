// The platform's pad bindings applied to the users: who reads which pad, guests following their
// owner, and the list's insert, update and remove rules.
#include <gtest/gtest.h>

#include "InputTestKit.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/UserMan.h"

namespace
{
GamerSibling Sibling(uint64_t code, int32_t index)
{
    return GamerSibling(HuxPlatform::Gamer(code, 0, "Gamer"), index);
}

class PadAssignmentTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        UserMan::ClearPadBindings();
        pads[0] = InputTestKit::AddSource("GamePad0", GamePad());
        pads[1] = InputTestKit::AddSource("GamePad1", GamePad());
    }
    void TearDown() override
    {
        UserMan::ClearPadBindings();
        BootedInput::TearDown();
    }
    // "A" held on one pad only.
    void PressAOn(uint32_t pad)
    {
        uint32_t index = 0;
        ASSERT_EQ(pads[0]->FindControlIndex("A", &index), S_OK);
        for (uint32_t i = 0; i < 2; ++i)
            pads[i]->SetValue(index, i == pad ? 1.0f : 0.0f);
    }
    // The user's current binder reads "A" from the pad.
    bool ReadsPad(uint32_t user, uint32_t pad)
    {
        PressAOn(pad);
        return UserMan::IsUserActionActive(user, "Select");
    }
    // A user of the gamer whose "Select" reads "A" on pad 0.
    uint32_t AddUser(uint64_t gamer)
    {
        const uint32_t user = UserMan::AddLocalUser();
        UserMan::SetUserGamerSibling(user, Sibling(gamer, 0));
        EXPECT_EQ(UserMan::AddUserMapping(user, "Select", "GamePad0", "A"), S_OK);
        return user;
    }

    HuxPtr<InputSource> pads[2];
};

TEST_F(PadAssignmentTest, AGuestFollowsItsOwnerWithAllFourBinders)
{
    const uint32_t owner = AddUser(9001);
    const uint32_t guest = UserMan::AddGuestUser(Sibling(9001, 0));
    ASSERT_EQ(UserMan::AddUserMapping(guest, "Select", "GamePad0", "A"), S_OK);
    for (int i = 0; i < 3; ++i)
        UserMan::PushBinderSegment(guest, false);
    UserMan::ApplyPadBinding("Insert", 9001, 1, false, -1);
    EXPECT_EQ(UserMan::GetUserPadIndex(owner), 1);
    EXPECT_EQ(UserMan::GetUserPadIndex(guest), 1);
    EXPECT_TRUE(ReadsPad(owner, 1));
    EXPECT_FALSE(ReadsPad(owner, 0));
    // Every kept binder reads the new pad as well.
    for (int depth = 0; depth < 4; ++depth)
    {
        EXPECT_TRUE(ReadsPad(guest, 1)) << depth;
        EXPECT_FALSE(ReadsPad(guest, 0)) << depth;
        UserMan::PopBinderSegment(guest, false);
    }
}

TEST_F(PadAssignmentTest, TheListKeepsEntriesInOrderAndIgnoresWhatItDoesNotHold)
{
    const uint32_t primary = AddUser(9002);
    UserMan::SetPrimaryUser(primary);
    // Two inserts for one gamer are two entries; the first decides.
    UserMan::ApplyPadBinding("Insert", 9002, 1, false, -1);
    UserMan::ApplyPadBinding("Insert", 9002, 0, false, -1);
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 1);
    // Unknown gamers, unknown operations and pads without a source change nothing.
    UserMan::ApplyPadBinding("Update", 9999, 0, false, -1);
    UserMan::ApplyPadBinding("Move", 9002, 0, false, -1);
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 1);
    UserMan::ApplyPadBinding("Update", 9002, 2, false, -1);
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 1);
    // A remove drops only the first entry (the primary user stays), so the second now decides.
    UserMan::ApplyPadBinding("Remove", 9002, -1, false, -1);
    EXPECT_TRUE(UserMan::IsUserActive(primary));
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 0);
    // An entry limited to another profile of the gamer no longer matches.
    UserMan::ApplyPadBinding("Update", 9002, 1, false, 3);
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 0);
    UserMan::ApplyPadBinding("Update", 9002, 1, false, 0);
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 1);
    UserMan::ApplyPadBinding("Remove", 9002, -1, false, -1);
    UserMan::ApplyPadBinding("Remove", 9002, -1, false, -1);
    EXPECT_TRUE(UserMan::IsUserActive(primary));
}

TEST_F(PadAssignmentTest, RemovingAGamersBindingFreesItsUsersAndTheirGuests)
{
    UserMan::SetPrimaryUser(AddUser(9003));
    const uint32_t other = AddUser(9004);
    const uint32_t guest = UserMan::AddGuestUser(Sibling(9004, 0));
    UserMan::ApplyPadBinding("Insert", 9004, 1, false, -1);
    ASSERT_TRUE(UserMan::IsUserActive(guest));
    UserMan::ApplyPadBinding("Remove", 9004, -1, false, -1);
    EXPECT_FALSE(UserMan::IsUserActive(other));
    EXPECT_FALSE(UserMan::IsUserActive(guest));
    EXPECT_TRUE(UserMan::IsUserActive(UserMan::GetPrimaryUser()));
}
// With nobody to own it, a guest owns no slot and reads only the pad it is given.
TEST_F(PadAssignmentTest, AGuestWithNobodyToOwnItIsNoOnesGuest)
{
    const uint32_t alone = UserMan::AddGuestUser(GamerSibling());
    ASSERT_NE(alone, UserMan::kNoUser);
    EXPECT_EQ(UserMan::GetOwnerUser(alone), -1);
    EXPECT_EQ(UserMan::GetUserPadIndex(alone), -1);
    const uint32_t given = UserMan::AddGuestUser(GamerSibling(), 1);
    EXPECT_EQ(UserMan::GetOwnerUser(given), int32_t(alone));
    EXPECT_EQ(UserMan::GetUserPadIndex(given), 1);
}
} // namespace
