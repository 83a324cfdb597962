// The pad layouts' names and the control labels under each, including the layouts and labels
// that save data may name past the tables, and the layout each user's gamer keeps.
#include <gtest/gtest.h>

#include <string>

#include "InputTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"

namespace
{
TEST(PadLayoutTest, NamesAndLabelsAnswerForEveryLayoutSaveDataMayHold)
{
    struct Case
    {
        uint32_t layout;
        uint32_t label;
        const char* text;
    };
    const Case labels[] = {
        {1, 8, "FE.Controls.Jump"},     {1, 9, "FE.Controls.FireSelect"}, {0, 8, "FE.Controls.FireSelect"},
        {0, 9, "FE.Controls.Jump"},     {0, 3, "FE.Controls.Movement"},   {1, 10, "FE.Controls.Camera"},
        {2, 0, "INVALID LAYOUT"},       {0, 11, "INVALID LAYOUT"},        {0xFFFFFFFFu, 0, "INVALID LAYOUT"},
    };
    for (const Case& c : labels)
        EXPECT_STREQ(UserMan::GetControlLabel(c.layout, c.label), c.text) << c.layout << " " << c.label;

    const char* const names[] = {"FE.PadLayout.Devezoruva", "FE.PadLayout.Modern", "FE.PadLayout.Touch",
                                 "FE.PadLayout.VirtualPad", "INVALID LAYOUT", "INVALID LAYOUT", "INVALID LAYOUT",
                                 "INVALID LAYOUT"};
    for (uint32_t layout = 0; layout < 8; ++layout)
        EXPECT_STREQ(UserMan::GetPadLayoutName(layout), names[layout]) << layout;
    EXPECT_STREQ(UserMan::GetPadLayoutName(0xFFFFFFFFu), "INVALID LAYOUT");
    EXPECT_EQ(UserMan::GetPadLayoutCount(), 4u);
    EXPECT_STREQ(UserMan::GetDeviceKindName(0), "Keyboard");
    EXPECT_STREQ(UserMan::GetDeviceKindName(1), "GamePad");
    EXPECT_STREQ(UserMan::GetDeviceKindName(2), "");
}

class PadLayoutUserTest : public InputTestKit::BootedInput
{
};

TEST_F(PadLayoutUserTest, TheSaveKeepsALayoutPerGamerAndTheProcessRemembersIt)
{
    // Gamer codes of this test only: the save module keeps every gamer's layout once set or
    // read, until it shuts down.
    constexpr uint64_t kNoSave = 0x5A0001, kNoKey = 0x5A0002, kKeyed = 0x5A0003;
    const FreshSaveTree save;
    SaveDataKit::ReadText(kNoKey, "MainData = { Name = \"n\"; }");
    SaveDataKit::ReadText(kKeyed, "MainData = { UserPadLayout = 3; }");
    uint32_t layout = 77;
    EXPECT_EQ(SaveData::GetUserPadLayout(kNoSave, &layout), E_FAIL);
    EXPECT_EQ(layout, 77u);
    EXPECT_EQ(SaveData::GetUserPadLayout(kNoKey, &layout), E_FAIL);
    EXPECT_EQ(layout, 77u);
    // A stored value is read once from the save, then from memory; both reads succeed.
    EXPECT_EQ(SaveData::GetUserPadLayout(kKeyed, &layout), S_OK);
    EXPECT_EQ(layout, 3u);
    EXPECT_EQ(SaveData::GetUserPadLayout(kKeyed, &layout), S_OK);
    EXPECT_EQ(SaveData::SetUserPadLayout(kKeyed, 1), S_OK);
    // Without save data the layout is still remembered; a missing key is added, which is a
    // success.
    EXPECT_EQ(SaveData::SetUserPadLayout(kNoSave, 2), E_FAIL);
    EXPECT_EQ(SaveData::GetUserPadLayout(kNoSave, &layout), S_OK);
    EXPECT_EQ(layout, 2u);
    EXPECT_EQ(SaveData::SetUserPadLayout(kNoKey, 1), S_OK);
    EXPECT_NE(std::string(SaveDataKit::WriteText(kNoKey)).find("UserPadLayout"), std::string::npos);
    EXPECT_NE(std::string(SaveDataKit::WriteText(kKeyed)).find("UserPadLayout = 1"), std::string::npos);

    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, GamerSibling(HuxPlatform::Gamer(kKeyed, 0, "Gamer"), 0));
    EXPECT_EQ(UserMan::GetUserPadLayout(user), 1u);
    EXPECT_EQ(UserMan::SetUserPadLayout(user, 3), S_OK);
    EXPECT_EQ(UserMan::GetUserPadLayout(user), 3u);
    // Users without a profile, unknown and freed ones read the first layout.
    const uint32_t plain = UserMan::AddLocalUser();
    for (uint32_t other : {plain, 12u, UserMan::kNoUser, 0xFFFFFFFFu})
        EXPECT_EQ(UserMan::GetUserPadLayout(other), 0u) << other;
    UserMan::RemoveUser(user);
    EXPECT_EQ(UserMan::GetUserPadLayout(user), 0u);
    SaveDataKit::Install(kNoKey, nullptr);
    SaveDataKit::Install(kKeyed, nullptr);
}

// A profile reset or a second start of the save module reads each layout from the save again:
// neither a layout set without save data nor one read from a save outlives the module's run.
TEST_F(PadLayoutUserTest, AShutdownForgetsTheLayoutsTheModuleKept)
{
    constexpr uint64_t kNoSave = 0x5B0001, kKeyed = 0x5B0002;
    uint32_t layout = 77;
    {
        const FreshSaveTree first;
        EXPECT_EQ(SaveData::SetUserPadLayout(kNoSave, 2), E_FAIL);
        ASSERT_EQ(SaveDataKit::ReadText(kKeyed, "MainData = { UserPadLayout = 3; }"), S_OK);
        EXPECT_EQ(SaveData::GetUserPadLayout(kKeyed, &layout), S_OK);
        EXPECT_EQ(SaveData::GetUserPadLayout(kKeyed, &layout), S_OK) << "kept after its first read";
        EXPECT_EQ(layout, 3u);
    }
    const FreshSaveTree second;
    layout = 77;
    EXPECT_EQ(SaveData::GetUserPadLayout(kNoSave, &layout), E_FAIL);
    EXPECT_EQ(layout, 77u) << "no save, and nothing kept from the first run";
    ASSERT_EQ(SaveDataKit::ReadText(kKeyed, "MainData = { UserPadLayout = 1; }"), S_OK);
    EXPECT_EQ(SaveData::GetUserPadLayout(kKeyed, &layout), S_OK) << "read from the new save";
    EXPECT_EQ(layout, 1u);
}
} // namespace
