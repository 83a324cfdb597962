// The saved volumes as the program reads them: the signed-in gamer's main save data, through the
// primary user, onto the category buses, with the values a hand-edited or damaged save holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Match/Harness/SeatedUsersKit.h"
#include "SoundKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/SaveData.h"

namespace
{
constexpr uint64_t kGamerCode = 0x5151;

// The game variables are made first and destroyed last, so the seated users live wholly within
// them. The save data is reset at both ends, so no test starts with another's save.
class SavedVolumesProbe : public testing::Test
{
protected:
    void SetUp() override
    {
        GameVars::Create();
        users = std::make_unique<MatchHarness::SeatedUsers>();
        SaveDataKit::Reset();
    }
    void TearDown() override
    {
        SaveDataKit::Reset();
        users.reset();
        GameVars::Destroy();
    }

    // Index i of the result is category i, the order in which the cases list their buses.
    static std::vector<float> Buses(const SoundResourceMan& sounds)
    {
        std::vector<float> volumes;
        for (uint32_t category = 0; category < SoundResourceMan::kCategoryCount; ++category)
            volumes.push_back(sounds.GetCategoryVolume(category));
        return volumes;
    }

    // Held by pointer so that SetUp can make it after the game variables rather than with the
    // fixture.
    std::unique_ptr<MatchHarness::SeatedUsers> users;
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
    // None of the saved or clamped values below is 0.3, so a bus still at 0.3 was left alone.
    const float s = 0.3f; // every category before the call
    // MusicVolume goes to categories 2, 3, 6 and 7, SoundVolume to 1, 5 and 9, NarrationVolume to
    // 4 and 8. Category 0 has no saved value and keeps 0.3. A missing or non-numeric volume leaves
    // its own categories alone without stopping the others: "loud" is passed over, yet the
    // narration 0.5 beside it reaches 4 and 8.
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
        SaveDataKit::Reset();
        if (c.mainData != nullptr)
        {
            ASSERT_EQ(SaveDataKit::ReadText(kGamerCode, c.mainData), S_OK) << c.name;
        }
        // The primary user signed in as the gamer, or its slot free.
        UserMan::RemoveUser(0);
        // In the inactive case the save is loaded but slot 0 stays empty, so its 0.5 must not
        // reach the buses.
        if (c.active)
            MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(kGamerCode, 0), 0), UserMan::kNoPlayer);
        UserMan::SetPrimaryUser(0);
        SoundKit::Rig rig;
        for (uint32_t category = 0; category < SoundResourceMan::kCategoryCount; ++category)
            rig.sounds->SetCategoryVolume(category, s);
        rig.sounds->ApplyUserVolumes();
        EXPECT_EQ(Buses(*rig.sounds), c.buses) << c.name;
        // Each user volume reads the same as the bus with its number, also where nothing was
        // applied.
        EXPECT_FLOAT_EQ(rig.sounds->GetUserVolume(2), c.music) << c.name;
        EXPECT_FLOAT_EQ(rig.sounds->GetUserVolume(1), c.sound) << c.name;
        EXPECT_FLOAT_EQ(rig.sounds->GetUserVolume(4), c.narration) << c.name;
    }
}
