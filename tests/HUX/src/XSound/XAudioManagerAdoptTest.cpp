// Instances handed over by owners that went away: kept while they play, released once they stop,
// and all of them released when the manager shuts down, so none outlive the kit.
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"

namespace
{
HuxPtr<IXSoundInstance> Started(XAudioManager* manager, const char* event)
{
    HuxPtr<IXSoundInstance> instance;
    EXPECT_EQ(manager->CreateSoundInstance(event, instance.Receive(), nullptr), S_OK);
    if (instance)
    {
        EXPECT_EQ(instance->Start(), S_OK);
    }
    return instance;
}
} // namespace

TEST_F(AudioManagerTest, AnAdoptedInstanceIsReleasedOnceItStops)
{
    StartKit();
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    HuxPtr<IXSoundInstance> click = Started(m_manager, "UI/Click"); // 250 ms
    HuxPtr<IXSoundInstance> wind = Started(m_manager, "Amb/Wind");  // a loop
    ASSERT_TRUE(click && wind);
    m_manager->AdoptInstance(click);
    m_manager->AdoptInstance(wind);
    m_manager->AdoptInstance(nullptr);
    click = nullptr;
    wind = nullptr;
    EXPECT_EQ(m_manager->GetAdoptedCount(), 2u);
    Step(16);
    EXPECT_EQ(m_manager->GetAdoptedCount(), 2u) << "both still play";
    Step(300);
    Step(16);
    EXPECT_EQ(m_manager->GetAdoptedCount(), 1u) << "the one-shot ended and was let go";
    EXPECT_EQ(InstanceCount("event:/UI/Click"), 0);
    EXPECT_EQ(InstanceCount("event:/Amb/Wind"), 1);
}

TEST_F(AudioManagerTest, ShutdownReleasesEveryAdoptedInstance)
{
    StartKit();
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    HuxPtr<IXSoundInstance> wind = Started(m_manager, "Amb/Wind");
    m_manager->AdoptInstance(wind);
    wind = nullptr;
    EXPECT_EQ(m_manager->Shutdown(), S_OK);
    EXPECT_EQ(m_manager->GetAdoptedCount(), 0u);
}
