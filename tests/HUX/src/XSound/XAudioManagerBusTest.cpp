/*
 * Checks bus volumes and bus control by index, comparing the value the manager stores with the one
 * the kit's bus reports. Volumes can be set before the kit exists; they are stored and applied
 * when the master bank, which declares the buses, is loaded. Tests that reach real buses therefore
 * call StartKit, WriteMasterBanks and LoadMasterBank in that order.
 */
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "XSound/XSoundInstance.h"
#include "audio/AudioBus.h"

namespace
{
float KitBusVolume(XAudioManager* manager, const char* path)
{
    AudioBus bus;
    // No volume set here is negative, so -1 shows that the bus was not found or not read.
    float volume = -1.0f;
    if (manager->GetStudioSystem().GetBus(path, &bus) == kAudio_Ok)
        bus.GetVolume(&volume);
    return volume;
}
} // namespace

TEST_F(AudioManagerTest, SmallVolumeChangesAreIgnoredOnlyWhileTheKitRuns)
{
    EXPECT_EQ(m_manager->SetBusVolume(1, 0.995f), S_OK);
    EXPECT_EQ(m_manager->GetBusVolume(1), 0.995f);

    // Initialising again puts the stored volume back to 1.0, the starting point for the comparison
    // below.
    ASSERT_EQ(m_manager->Initialise(), S_OK);
    StartKit();
    WriteMasterBanks();
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    AudioCallLog::Clear();
    // A step of 0.005 from 1.0 is dropped, and the stored value stays too; the step of 0.02
    // further down gets through.
    EXPECT_EQ(m_manager->SetBusVolume(1, 0.995f), S_OK);
    EXPECT_EQ(m_manager->GetBusVolume(1), 1.0f);
    EXPECT_FALSE(AudioCallLog::Contains("Bus.SetVolume"));

    EXPECT_EQ(m_manager->SetBusVolume(1, 0.98f), S_OK);
    EXPECT_EQ(m_manager->GetBusVolume(1), 0.98f);
    EXPECT_EQ(KitBusVolume(m_manager, "bus:/SFX"), 0.98f);
    EXPECT_EQ(AudioCallLog::Count("Bus.SetVolume"), 1u);
}

TEST_F(AudioManagerTest, StoredVolumesReachTheBusesOnceTheMasterBankIsLoaded)
{
    EXPECT_EQ(m_manager->SetBusVolume(2, 0.25f), S_OK);
    EXPECT_EQ(m_manager->SetBusVolume(0, 0.5f), S_OK);
    StartKit();
    WriteMasterBanks();
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    EXPECT_EQ(KitBusVolume(m_manager, "bus:/Music"), 0.25f);
    EXPECT_EQ(KitBusVolume(m_manager, "bus:/SFX"), 1.0f);
    // The master bus keeps the kit's own volume.
    EXPECT_EQ(KitBusVolume(m_manager, "bus:/Master"), 1.0f);
}

TEST_F(AudioManagerTest, BusIndicesPastTheTableAreRefused)
{
    EXPECT_EQ(m_manager->SetBusVolume(10, 0.5f), E_INVALIDARG);
    // Ten buses make 9 the last index. Reading past it gives 0.0, and stopping past it still
    // reports success.
    EXPECT_EQ(m_manager->GetBusVolume(10), 0.0f);
    EXPECT_EQ(m_manager->StopBus(10), S_OK);
}

TEST_F(AudioManagerTest, BusesStopPauseAndResumeTheirEvents)
{
    StartKit();
    WriteMasterBanks();
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    HuxPtr<IXSoundInstance> click, wind;
    ASSERT_EQ(m_manager->CreateSoundInstance("UI/Click", click.Receive(), nullptr), S_OK);
    ASSERT_EQ(m_manager->CreateSoundInstance("Amb/Wind", wind.Receive(), nullptr), S_OK);
    click->Start();
    wind->Start();
    Step();
    // Index 1 is the SFX bus, which carries the click; the wind plays on Ambience, index 3, and
    // must go on.
    EXPECT_EQ(m_manager->StopBus(1), S_OK);
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_TRUE(wind->IsPlaying());

    EXPECT_EQ(m_manager->PauseBus(3), S_OK);
    AudioBus ambience;
    bool paused = false;
    ASSERT_EQ(m_manager->GetStudioSystem().GetBus("bus:/Ambience", &ambience), kAudio_Ok);
    ambience.GetPaused(&paused);
    EXPECT_TRUE(paused);
    EXPECT_EQ(m_manager->ResumeBus(3), S_OK);
    ambience.GetPaused(&paused);
    EXPECT_FALSE(paused);
}
