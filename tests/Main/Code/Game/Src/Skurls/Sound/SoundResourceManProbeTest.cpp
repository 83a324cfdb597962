// The saved volumes as the program reads them: the signed-in gamer's main save data, through the
// user directory, onto the category buses, with the values a hand-edited or damaged save holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/SaveData.h"

namespace
{
constexpr uint64_t kGamerCode = 0x5151;

class OneUser : public UserMan::Directory
{
public:
    bool IsUserActive(uint32_t user) const override { return active && user == 0; }
    uint32_t GetPrimaryUser() const override { return 0; }
    uint32_t GetPlayerUser(uint32_t) const override { return UserMan::kNoUser; }
    GamerSibling GetUserGamerSibling(uint32_t user) const override
    {
        return user == 0 ? GamerSibling(HuxPlatform::Gamer(kGamerCode, 0), 0) : GamerSibling();
    }
    HuxPlatform::Rival GetPlayerRival(uint32_t) const override { return HuxPlatform::Rival(); }

    bool active = true;
};

class SavedVolumesProbe : public testing::Test
{
protected:
    void SetUp() override
    {
        GameVars::Create();
        UserMan::SetDirectory(&users);
        SaveData::Clear();
    }
    void TearDown() override
    {
        SaveData::Clear();
        UserMan::SetDirectory(nullptr);
        GameVars::Destroy();
    }

    static std::vector<float> Buses(const SoundResourceMan& sounds)
    {
        std::vector<float> volumes;
        for (uint32_t category = 0; category < SoundResourceMan::kCategoryCount; ++category)
            volumes.push_back(sounds.GetCategoryVolume(category));
        return volumes;
    }

    OneUser users;
};
} // namespace

TEST_F(SavedVolumesProbe, ApplyUserVolumesReadsTheGamersSaveAndClampsWhatItHolds)
{
    struct Case
    {
        const char* name;
        const char* mainData; // null: the gamer has no save data
        bool active;
        std::vector<float> buses;
        float music, sound, narration; // GetUserVolume(2), (1), (4)
    };
    const float s = 0.3f; // every category before the call
    const Case cases[] = {
        {"the three saved volumes", "MainData = { MusicVolume = 0.5; SoundVolume = 0.25; NarrationVolume = 0.75; }",
         true, {s, 0.25f, 0.5f, 0.5f, 0.75f, 0.25f, 0.5f, 0.5f, 0.75f, 0.25f}, 0.5f, 0.25f, 0.75f},
        {"an edited 7.0 and -5 are clamped", "MainData = { MusicVolume = 7.0; SoundVolume = -5; }", true,
         {s, 0.0f, 1.0f, 1.0f, s, 0.0f, 1.0f, 1.0f, s, 0.0f}, 1.0f, 0.0f, s},
        {"a volume that is no number leaves its categories",
         "MainData = { MusicVolume = \"loud\"; NarrationVolume = 0.5; }", true,
         {s, s, s, s, 0.5f, s, s, s, 0.5f, s}, s, s, 0.5f},
        {"no save data changes nothing", nullptr, true, {s, s, s, s, s, s, s, s, s, s}, s, s, s},
        {"a user not signed in changes nothing", "MainData = { MusicVolume = 0.5; }", false,
         {s, s, s, s, s, s, s, s, s, s}, s, s, s},
    };
    for (const Case& c : cases)
    {
        SaveData::Clear();
        if (c.mainData != nullptr)
        {
            ASSERT_EQ(SaveData::ReadMainDataText(kGamerCode, c.mainData), S_OK) << c.name;
        }
        users.active = c.active;
        SoundKit::Rig rig;
        for (uint32_t category = 0; category < SoundResourceMan::kCategoryCount; ++category)
            rig.sounds->SetCategoryVolume(category, s);
        rig.sounds->ApplyUserVolumes();
        EXPECT_EQ(Buses(*rig.sounds), c.buses) << c.name;
        EXPECT_FLOAT_EQ(rig.sounds->GetUserVolume(2), c.music) << c.name;
        EXPECT_FLOAT_EQ(rig.sounds->GetUserVolume(1), c.sound) << c.name;
        EXPECT_FLOAT_EQ(rig.sounds->GetUserVolume(4), c.narration) << c.name;
    }
}
