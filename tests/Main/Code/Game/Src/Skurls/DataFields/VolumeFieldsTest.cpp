// The audio screen's volume fields: each press moves one volume a tenth on the tenths, applies
// it and saves it when the save service is idle; the ends of the range change nothing.
#include <gtest/gtest.h>

#include "../Profile/SaveRequestKit.h"
#include "../Sound/SoundKit.h"
#include "OptionsScreenKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/VolumeFields.h"
#include "Skurls/Profile/SaveData.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
{
    const cNDS_FieldCallback field = FieldCallback(&RegisterVolumeFields, index);
    EXPECT_NE(field, nullptr) << index;
    return field != nullptr ? field(request) : 0u;
}

class VolumeFieldsTest : public ::testing::Test, protected OptionsScreenKit
{
protected:
    void SetUp() override
    {
        OptionsScreenKit::SetUp(
            "MainData = { MusicVolume = 1.0; SoundVolume = 1.0; NarrationVolume = 1.0; }");
        cache->MusicVolume = cache->SoundVolume = cache->NarrationVolume = 1.0f;
    }
    void TearDown() override { OptionsScreenKit::TearDown(); }
    cNDS_FieldRequest Press(const char* name) { return Request(0, true, name); }
};
} // namespace

TEST(VolumeStepTest, StepsLandOnTheTenthsAndStayInTheRange)
{
    const struct
    {
        float volume;
        int32_t direction;
        float stepped;
        int32_t shown;
    } cases[] = {
        {1.0f, 1, 1.0f, 100}, {0.05f, -1, 0.0f, 0},    {0.05f, 1, 0.2f, 20}, {0.0f, -1, 0.0f, 0},
        {0.7f, 0, 0.7f, 70},  {0.69999f, 1, 0.8f, 80}, {0.5f, -1, 0.4f, 40}, {0.557f, 0, 0.557f, 55},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(StepVolume(c.volume, c.direction), c.stepped) << c.volume << " " << c.direction;
        EXPECT_EQ(ShownVolume(StepVolume(c.volume, c.direction)), c.shown) << c.volume << " " << c.direction;
    }
}

// Ten presses cross the whole range each way, showing every tenth and saving each.
TEST_F(VolumeFieldsTest, TenPressesEachWayShowAndSaveEveryTenth)
{
    SaveRequestCounter saves;
    saves.Count();
    for (int32_t i = 9; i >= 0; --i)
    {
        cNDS_FieldRequest press = Press("BTN_MusicDown");
        EXPECT_EQ(Call(371, &press), 1u);
        EXPECT_EQ(press.m_Value, i * 10);
        EXPECT_EQ(press.m_MaxValue, i * 10);
        saves.Count();
        EXPECT_EQ(ShownVolume(SaveData::GetMusicVolume(kGamer, -1.0f)), i * 10);
    }
    EXPECT_EQ(cache->MusicVolume, 0.0f);
    for (int32_t i = 1; i <= 10; ++i)
    {
        cNDS_FieldRequest press = Press("BTN_MusicUp");
        EXPECT_EQ(Call(371, &press), 1u);
        EXPECT_EQ(press.m_Value, i * 10);
        saves.Count();
        EXPECT_EQ(ShownVolume(SaveData::GetMusicVolume(kGamer, -1.0f)), i * 10);
    }
    EXPECT_EQ(cache->MusicVolume, 1.0f);
    EXPECT_EQ(saves.Count(), 20u);
}

// At the end of the range, or with a name that is no direction, nothing is stored or saved; the
// lock is still taken by every control but the saved narration's.
TEST_F(VolumeFieldsTest, PressesThatChangeNothingSaveNothingButTakeTheLock)
{
    SaveRequestCounter saves;
    saves.Count();
    const struct
    {
        uint32_t field;
        const char* name;
        bool locks;
    } cases[] = {
        {371, "BTN_Up", true}, {372, "BTN_Up", true},   {373, "BTN_Up", false},
        {488, "BTN_Up", true}, {372, "BTN_Side", true}, {373, "BTN_Side", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.name);
        scene.SetInterceptionTarget(0);
        cNDS_FieldRequest press = Press(c.name);
        EXPECT_EQ(Call(c.field, &press), 1u);
        EXPECT_EQ(press.m_Value, 100);
        EXPECT_EQ(scene.GetInterceptionTarget(), c.locks ? lockGroup : 0u);
    }
    EXPECT_EQ(saves.Count(), 0u);
    cNDS_FieldRequest noItem;
    noItem.m_bSet = 1;
    noItem.m_Value = 5;
    EXPECT_EQ(Call(371, &noItem), 0u);
    EXPECT_EQ(noItem.m_Value, 0);
}

// The saved narration's control writes the save data and the cache, so the sample control then
// shows the same value; a busy save keeps the change in the cache for the next store.
TEST_F(VolumeFieldsTest, TheSavedNarrationReachesTheSampleControlAndABusySaveWaits)
{
    SaveRequestCounter saves;
    saves.Count();
    cNDS_FieldRequest down = Press("BTN_NarrationDown");
    EXPECT_EQ(Call(373, &down), 1u);
    EXPECT_EQ(down.m_Value, 90);
    EXPECT_FLOAT_EQ(SaveData::GetNarrationVolume(kGamer, -1.0f), 0.9f);
    cNDS_FieldRequest look;
    look.m_pItem = item;
    EXPECT_EQ(Call(488, &look), 1u);
    EXPECT_EQ(look.m_Value, 90);
    EXPECT_EQ(saves.Count(), 1u);

    saves.Hold();
    cNDS_FieldRequest sound = Press("BTN_SoundDown");
    EXPECT_EQ(Call(372, &sound), 1u);
    EXPECT_FLOAT_EQ(cache->SoundVolume, 0.9f);
    EXPECT_FLOAT_EQ(SaveData::GetSoundVolume(kGamer, -1.0f), 1.0f) << "busy: the cache only";
    saves.Release();
    EXPECT_EQ(saves.Count(), 1u);
}

// A damaged save may hold any number for a volume: the control shows and steps it from the
// nearest end of the range, never as 500 or past what a shown value can hold.
TEST_F(VolumeFieldsTest, ASavedVolumeOutsideTheRangeIsShownAndSteppedFromItsNearestEnd)
{
    const struct
    {
        float saved;
        const char* name;
        bool set;
        int32_t shown;
        float stored;
    } cases[] = {
        {5.0f, "BTN_MusicUp", false, 100, 5.0f},  {1e30f, "BTN_MusicUp", false, 100, 1e30f},
        {-3.0f, "BTN_MusicUp", false, 0, -3.0f},  {5.0f, "BTN_MusicDown", true, 90, 0.9f},
        {-3.0f, "BTN_MusicUp", true, 10, 0.1f},   {1e30f, "BTN_MusicUp", true, 100, 1e30f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.saved << " " << c.name << " " << c.set);
        cache->MusicVolume = c.saved;
        cNDS_FieldRequest request = Request(0, c.set, c.name);
        EXPECT_EQ(Call(371, &request), 1u);
        EXPECT_EQ(request.m_Value, c.shown);
        EXPECT_EQ(request.m_MaxValue, c.shown);
        EXPECT_FLOAT_EQ(cache->MusicVolume, c.stored);
    }
}

// The sample control speaks the edited team's bank on every press, also where the volume cannot
// go further.
TEST_F(VolumeFieldsTest, TheSampleIsSpokenOnEveryPressAlsoAtTheEndOfTheRange)
{
    SoundKit::Rig rig;
    cache->EditedTeam.SetSpeechBankGID("ClassicMale");
    // The sound system looks the event up under the bank's path.
    const std::string sample = "Studio.GetEvent(event:/Frontend_Speech/ClassicMale)";
    const auto asked = [&rig, &sample]()
    {
        size_t count = 0;
        for (const std::string& line : rig.Take(""))
            if (line.rfind(sample, 0) == 0)
                ++count;
        return count;
    };
    rig.Take("");
    for (const char* name : {"BTN_Up", "BTN_Down", "BTN_Side"})
    {
        SCOPED_TRACE(name);
        cNDS_FieldRequest press = Press(name);
        EXPECT_EQ(Call(488, &press), 1u);
        EXPECT_EQ(asked(), 1u) << sample;
    }
    cNDS_FieldRequest look;
    look.m_pItem = item;
    EXPECT_EQ(Call(488, &look), 1u);
    EXPECT_EQ(asked(), 0u) << "shown, not pressed";
}
