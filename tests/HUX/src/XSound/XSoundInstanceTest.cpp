/*
 * Makes sound instances through the manager and drives them through start, pause, parameters, stop
 * and release. Make holds each one in a counted pointer, so letting go of that pointer ends the
 * instance, and the call log shows in which order the kit was told. The test of the variant choice
 * needs no kit, since it calls the static function with fixed draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioManagerFixture.h"
#include "XSound/XSoundInstance.h"

namespace
{
class SoundInstanceTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        StartKit();
        ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    }
    HuxPtr<IXSoundInstance> Make(const char* name)
    {
        HuxPtr<IXSoundInstance> sound;
        // A gtest ASSERT can be used only in functions returning void, so a failure here is
        // recorded and the pointer is returned all the same.
        EXPECT_EQ(m_manager->CreateSoundInstance(name, sound.Receive(), nullptr), S_OK) << name;
        return sound;
    }
};
} // namespace

TEST_F(SoundInstanceTest, AnUnknownEventGivesNullAndFailure)
{
    HuxPtr<IXSoundInstance> sound = Make("UI/Click");
    ASSERT_TRUE(sound);
    const uint32_t live = XSoundInstance::GetLiveCount();
    // Detach hands the reference to the raw pointer, so the failing call below gets an out
    // parameter that already owns an instance. It must release that before writing null, or the
    // instance would leak.
    IXSoundInstance* out = sound.Detach();
    EXPECT_EQ(m_manager->CreateSoundInstance("UI/Nothing", &out, nullptr), E_FAIL);
    EXPECT_EQ(out, nullptr);
    // The reference the out parameter held was released too.
    EXPECT_EQ(XSoundInstance::GetLiveCount(), live - 1);
}

TEST_F(SoundInstanceTest, LengthsOfOneShotsAndLoops)
{
    HuxPtr<IXSoundInstance> click = Make("UI/Click");
    HuxPtr<IXSoundInstance> wind = Make("Amb/Wind");
    EXPECT_TRUE(click->IsOneShot());
    EXPECT_EQ(click->GetLength(), 250);
    EXPECT_FALSE(wind->IsOneShot());
    EXPECT_EQ(wind->GetLength(), -1);
    EXPECT_TRUE(click->Is3D());
    EXPECT_FALSE(wind->Is3D());
}

TEST_F(SoundInstanceTest, TheSelectionIsUnsetUntilAHookSetsIt)
{
    HuxPtr<IXSoundInstance> click = Make("UI/Click");
    int32_t selection = 7;
    EXPECT_EQ(click->GetSelection(&selection), E_FAIL);
    click->Start();
    EXPECT_EQ(click->GetSelection(&selection), E_FAIL);
    // A failed read leaves the caller's 7 untouched.
    EXPECT_EQ(selection, 7);
}

TEST_F(SoundInstanceTest, EachStartPicksAVariantInsideTheRange)
{
    HuxPtr<IXSoundInstance> click = Make("UI/Click");
    // The pick is not known in advance, so the test can only hold it to the range, 0 up to but not
    // including 4; the exact mapping is tested below with fixed draws.
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(click->Start(), S_OK);
        const float value = click->GetParameter("MultiSelect");
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 4.0f);
    }
}

TEST(XSoundInstanceVariant, TheDrawMapsOntoTheRange)
{
    struct Case
    {
        float minimum, maximum;
        uint32_t draw;
        float expected;
    };
    // Only bits 1 to 23 of the draw count, and they are divided by 16777215: 0x800000 is 8388608,
    // so its share of 4 comes to just over 2.
    const Case cases[] = {
        {1.0f, 4.0f, 0u, 1.0f}, // below the minimum: the minimum
        {0.0f, 4.0f, 0u, 0.0f},
        {0.0f, 4.0f, 0x800000u, 4.0f * (8388608.0f / 16777215.0f)}, // half way
        {0.0f, 4.0f, 0x1u, 0.0f},                                   // bit 0 is dropped
        {0.0f, 4.0f, 0xFF000000u, 0.0f},                            // so are the top eight bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(XSoundInstance::ChooseMultiSelectValue(c.minimum, c.maximum, c.draw), c.expected) << c.draw;
    // The largest draw stays below the maximum.
    EXPECT_LT(XSoundInstance::ChooseMultiSelectValue(0.0f, 4.0f, 0xFFFFFFFFu), 4.0f);
    // With bit 0 dropped the largest value is 16777214, and 16777214 / 16777215 is still below 1
    // as a float.
    EXPECT_LT(XSoundInstance::ChooseMultiSelectValue(0.0f, 1.0f, 0xFFFFFEu), 1.0f);
}

TEST_F(SoundInstanceTest, DestroyingAPlayingInstanceStopsItFirst)
{
    HuxPtr<IXSoundInstance> wind = Make("Amb/Wind");
    ASSERT_EQ(wind->Start(), S_OK);
    Step();
    ASSERT_TRUE(wind->IsPlaying());
    // Clears away the lines of the start, so that what is found below comes from the destruction.
    AudioCallLog::Clear();
    wind.Reset();
    const std::vector<std::string> lines = AudioCallLog::GetLines();
    const long stop = AudioCallLog::Find("EventInst.Stop(#");
    const long release = AudioCallLog::Find("EventInst.Release(#");
    // Checked first because a failed search gives a negative number, which would become a huge
    // index below.
    ASSERT_GE(stop, 0);
    EXPECT_NE(lines[static_cast<size_t>(stop)].find(", 1) = 0"), std::string::npos);
    EXPECT_GT(release, stop);
    Step(); // the stop is reported
    Step(); // and the released instance goes
    EXPECT_EQ(InstanceCount("event:/Amb/Wind"), 0);
}

TEST_F(SoundInstanceTest, PlaybackControls)
{
    HuxPtr<IXSoundInstance> wind = Make("Amb/Wind");
    EXPECT_FALSE(wind->IsPlaying());
    EXPECT_FALSE(wind->IsPaused());
    wind->Start();
    EXPECT_TRUE(wind->IsPlaying());
    wind->Pause();
    EXPECT_TRUE(wind->IsPaused());
    wind->Resume();
    EXPECT_FALSE(wind->IsPaused());
    EXPECT_EQ(wind->SetVolume(0.5f), S_OK);
    EXPECT_EQ(wind->GetVolume(), 0.5f);
    EXPECT_EQ(wind->SetPitch(1.5f), S_OK);
    EXPECT_EQ(wind->GetPitch(), 1.5f);
    EXPECT_EQ(wind->SetPosition(XVector3f{4.0f, 5.0f, 6.0f}), S_OK);
    EXPECT_EQ(wind->GetPosition().z, 6.0f);
    EXPECT_EQ(wind->TriggerCue(), S_OK);
    EXPECT_EQ(wind->StopWithFadeout(), S_OK);
    Step();
    EXPECT_FALSE(wind->IsPlaying());
    EXPECT_EQ(wind->Reserved0(), E_FAIL);
    EXPECT_EQ(wind->Reserved1(), S_OK);
}

TEST_F(SoundInstanceTest, ParametersByNameAndIndex)
{
    HuxPtr<IXSoundInstance> click = Make("UI/Click");
    EXPECT_EQ(click->GetParameterIndex("Power"), 1);
    EXPECT_EQ(click->GetParameterIndex("Speed"), -1);
    EXPECT_EQ(click->SetParameter("Power", 3.0f), S_OK);
    EXPECT_EQ(click->GetParameterByIndex(1), 3.0f);
    EXPECT_EQ(click->SetParameterByIndex(1, 6.0f), S_OK);
    EXPECT_EQ(click->GetParameter("Power"), 6.0f);
    EXPECT_EQ(click->SetParameter("Speed", 1.0f), E_FAIL);
    // An unknown name reads as 0, which a real parameter can hold as well; GetParameterIndex or
    // the status of SetParameter tells them apart.
    EXPECT_EQ(click->GetParameter("Speed"), 0.0f);
    EXPECT_EQ(click->SetParameterByIndex(9, 1.0f), E_FAIL);
}

TEST_F(SoundInstanceTest, EverySoundStopsPausesAndResumes)
{
    HuxPtr<IXSoundInstance> wind = Make("Amb/Wind");
    HuxPtr<IXSoundInstance> click = Make("UI/Click");
    wind->Start();
    click->Start();
    m_manager->PauseEverySound();
    EXPECT_TRUE(wind->IsPaused());
    EXPECT_TRUE(click->IsPaused());
    m_manager->ResumeEverySound();
    EXPECT_FALSE(click->IsPaused());
    m_manager->StopEverySound();
    EXPECT_FALSE(wind->IsPlaying());
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_EQ(m_manager->StopSound(nullptr), E_FAIL);
}

TEST_F(AudioManagerTest, WithoutTheKitSystemNothingIsMade)
{
    HuxPtr<IXSoundInstance> sound;
    EXPECT_EQ(m_manager->CreateSoundInstance("UI/Click", sound.Receive(), nullptr), S_OK);
    // S_OK with a null pointer: without the kit, creation does not count as a failure, so callers
    // must test the pointer too. PlayOneShot in the same state answers E_FAIL.
    EXPECT_FALSE(sound);
}
