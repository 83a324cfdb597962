/*
 * Loads sample banks, which are streams holding named sub-sounds, and checks how the manager
 * counts them and how sounds draw on them. Each test starts with Main.bank loaded, for the events,
 * and with a Frontend stream prepared but not yet loaded. A test then loads that stream under a
 * name and passes the name on when it creates or plays a sound, so the event comes from one bank
 * and its samples from the other.
 */
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "XSound/XSoundInstance.h"

namespace
{
class SampleBankTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        StartKit();
        ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
        AudioStreamContents contents;
        // Opening takes several polls, so LoadSoundBank cannot succeed by asking just once.
        contents.openPolls = 3;
        contents.seekPolls = 2;
        contents.subSounds = {"Hello", "Click_01"};
        m_frontend = WriteStream("Frontend.fsb", contents);
    }
    std::string m_frontend;
};
} // namespace

TEST_F(SampleBankTest, TheBankOpensAsAStreamAndListsItsSubSoundsInLowerCase)
{
    ASSERT_EQ(m_manager->LoadSoundBank(m_frontend.c_str(), "Frontend"), S_OK);
    EXPECT_TRUE(AudioCallLog::Contains("Core.CreateStream(" + m_frontend + ", 65552, null) = 0"));
    int32_t index = -1;
    ASSERT_TRUE(m_manager->FindSoundBank("Frontend", &index));
    EXPECT_EQ(index, 0);
    const XAudioSoundBank* bank = m_manager->GetSoundBank(index);
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->subSoundNames.size(), 2u);
    EXPECT_EQ(bank->subSoundNames[0], "hello");
    EXPECT_EQ(bank->subSoundNames[1], "click_01");

    // Counted by name: the stream goes with the last unload.
    ASSERT_EQ(m_manager->LoadSoundBank(m_frontend.c_str(), "Frontend"), S_OK);
    EXPECT_EQ(AudioCallLog::Count("Core.CreateStream"), 1u);
    EXPECT_EQ(m_manager->UnloadSoundBank("Frontend"), S_OK);
    // Two loads need two unloads: the first leaves the bank findable, the second removes it, and a
    // third fails.
    EXPECT_TRUE(m_manager->FindSoundBank("Frontend", nullptr));
    EXPECT_EQ(m_manager->UnloadSoundBank("Frontend"), S_OK);
    EXPECT_FALSE(m_manager->FindSoundBank("Frontend", &index));
    // A failed search writes -1 over the 0 left from the earlier one.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(m_manager->UnloadSoundBank("Frontend"), E_FAIL);
    EXPECT_TRUE(AudioCallLog::Contains("Stream.Release"));
}

TEST_F(SampleBankTest, AStreamThatNeverOpensFailsWithinTheBound)
{
    AudioStreamContents never;
    never.openPolls = kAudioNever;
    const std::string path = WriteStream("Never.fsb", never);
    EXPECT_EQ(m_manager->LoadSoundBank(path.c_str(), "Never"), E_FAIL);
    EXPECT_FALSE(m_manager->FindSoundBank("Never", nullptr));
    EXPECT_TRUE(AudioCallLog::Contains("Stream.Release(#"));

    AudioStreamContents broken;
    broken.openFails = true;
    const std::string brokenPath = WriteStream("Broken.fsb", broken);
    EXPECT_EQ(m_manager->LoadSoundBank(brokenPath.c_str(), "Broken"), E_FAIL);
    EXPECT_EQ(m_manager->LoadSoundBank((m_dir + "/Missing.fsb").c_str(), "Missing"), E_FAIL);
    // None of the three failed loads may leave a bank behind in slot 0.
    EXPECT_EQ(m_manager->GetSoundBank(0), nullptr);
}

TEST_F(SampleBankTest, ReleaseAllSoundBanksAnswersSuccess)
{
    ASSERT_EQ(m_manager->LoadSoundBank(m_frontend.c_str(), "Frontend"), S_OK);
    ASSERT_EQ(m_manager->LoadSoundBank(m_frontend.c_str(), "Frontend"), S_OK);
    EXPECT_EQ(m_manager->ReleaseAllSoundBanks(), S_OK);
    // One call gives back one load of the bank, not both: two loads leave one after the first call
    // and none after the second. With nothing left the call still answers S_OK.
    EXPECT_TRUE(m_manager->FindSoundBank("Frontend", nullptr));
    EXPECT_EQ(m_manager->ReleaseAllSoundBanks(), S_OK);
    EXPECT_FALSE(m_manager->FindSoundBank("Frontend", nullptr));
    EXPECT_EQ(m_manager->ReleaseAllSoundBanks(), S_OK);
}

TEST_F(SampleBankTest, ASoundInstanceTakesTheSubSoundNamedLikeItsEvent)
{
    ASSERT_EQ(m_manager->LoadSoundBank(m_frontend.c_str(), "Frontend"), S_OK);
    HuxPtr<IXSoundInstance> hello;
    // The part after the slash, Hello, is what matches; the list holds it as hello, so case must
    // not matter.
    ASSERT_EQ(m_manager->CreateSoundInstance("Speech/Hello", hello.Receive(), "Frontend"), S_OK);
    ASSERT_TRUE(hello);
    EXPECT_TRUE(AudioCallLog::Contains("Stream.GetSubSound(#"));
    EXPECT_TRUE(AudioCallLog::Contains("EventInst.SetCallback(#"));

    // Not in the bank: no instance, and the kit's instance is given back.
    HuxPtr<IXSoundInstance> wind;
    EXPECT_EQ(m_manager->CreateSoundInstance("Amb/Wind", wind.Receive(), "Frontend"), E_FAIL);
    EXPECT_FALSE(wind);
    Step();
    EXPECT_EQ(InstanceCount("event:/Amb/Wind"), 0);

    // An unknown bank is ignored.
    EXPECT_EQ(m_manager->CreateSoundInstance("Amb/Wind", wind.Receive(), "Elsewhere"), S_OK);
    // PlayOneShot is stricter: given the name of a sample bank that is not loaded, it fails.
    EXPECT_TRUE(wind);
}

TEST_F(SampleBankTest, AOneShotWithALoadedSampleBankPlays)
{
    ASSERT_EQ(m_manager->LoadSoundBank(m_frontend.c_str(), "Frontend"), S_OK);
    EXPECT_EQ(m_manager->PlayOneShot("Speech/Hello", XVector3f{}, 0, nullptr, nullptr, nullptr, "Frontend"),
              S_OK);
    EXPECT_TRUE(AudioCallLog::Contains("EventInst.SetCallback(#"));
    Step();
    Step(2000);
    Step();
    EXPECT_EQ(InstanceCount("event:/Speech/Hello"), 0);
}
