/*
 * Plays sounds that the caller gets no handle to, and checks that they clean up after themselves.
 * Since PlayOneShot gives back only a status and a length, the tests judge the outcome by the
 * number of live instances of an event path and by the lines in the call log. The kit has to be
 * started and the bank loaded before a sound can be played, and Step moves the kit on.
 */
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"

namespace
{
class OneShotTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        StartKit();
        ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    }
    HRESULT Play(const char* name, int32_t* length = nullptr, const char* sampleBank = nullptr)
    {
        return m_manager->PlayOneShot(name, XVector3f{1.0f, 2.0f, 3.0f}, 0, nullptr, nullptr, length,
                                      sampleBank);
    }
};

void PathFromTable(const char* name, XString& path)
{
    path = XString("event:/UI/") + name;
}
} // namespace

TEST_F(OneShotTest, AOneShotReleasesItselfWhenItStops)
{
    int32_t length = 0;
    ASSERT_EQ(Play("UI/Click", &length), S_OK);
    EXPECT_EQ(length, 250);
    EXPECT_EQ(InstanceCount("event:/UI/Click"), 1);
    Step();
    // A step of 300 goes past the length of 250 reported above.
    Step(300); // it stops, and its callback releases it
    Step();    // the kit then destroys it
    EXPECT_EQ(InstanceCount("event:/UI/Click"), 0);
    EXPECT_TRUE(AudioCallLog::Contains("EventInst.Set3DAttributes(#"));
}

TEST_F(OneShotTest, AOneShotThatCannotStartReleasesItselfToo)
{
    ASSERT_EQ(Play("UI/Broken"), S_OK);
    Step();
    Step();
    EXPECT_EQ(InstanceCount("event:/UI/Broken"), 0);
}

TEST_F(OneShotTest, ParametersAreSetByNameWhenTheEventHasThem)
{
    const char* const names[] = {"Power", "NoSuchParameter"};
    const float values[] = {7.0f, 1.0f};
    // A name the event lacks does not fail the sound: NoSuchParameter is passed over and the
    // answer is still S_OK.
    ASSERT_EQ(
        m_manager->PlayOneShot("UI/Click", XVector3f{0.0f, 0.0f, 0.0f}, 2, names, values, nullptr, nullptr),
        S_OK);
    EXPECT_TRUE(AudioCallLog::Contains("Param.SetValue(#"));
    EXPECT_TRUE(AudioCallLog::Contains("EventInst.GetParameter(#"));
    // A count of 1 promises one name, so a null name array is a bad argument; with a count of 0,
    // as in Play, null arrays are accepted.
    EXPECT_EQ(m_manager->PlayOneShot("UI/Click", XVector3f{}, 1, nullptr, values, nullptr, nullptr),
              E_INVALIDARG);
}

TEST_F(OneShotTest, UnknownEventsAndUnloadedSampleBanksFail)
{
    EXPECT_EQ(Play("UI/Nothing"), E_FAIL);
    EXPECT_EQ(Play("UI/Click", nullptr, "Frontend"), E_FAIL);
    // The refused instance is given back, not left playing or pending.
    Step();
    EXPECT_EQ(InstanceCount("event:/UI/Click"), 0);
}

TEST_F(OneShotTest, TheEventPathCallbackNamesTheEvent)
{
    m_manager->SetEventPathCallback(&PathFromTable);
    EXPECT_EQ(Play("Click"), S_OK);
    EXPECT_TRUE(m_manager->EventExists("Broken"));
    // The callback adds event:/UI/ itself, so this name becomes event:/UI/UI/Click, which the bank
    // does not have.
    EXPECT_FALSE(m_manager->EventExists("UI/Click"));
}

TEST_F(AudioManagerTest, OneShotsNeedTheKitSystem)
{
    // StartKit has not been called here, so the manager has no kit system to play with.
    EXPECT_EQ(m_manager->PlayOneShot("UI/Click", XVector3f{}, 0, nullptr, nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(m_manager->ReleaseEventInstances("UI/Click"), E_FAIL);
}

TEST_F(OneShotTest, ReleaseEventInstancesStopsAndReleasesThemAll)
{
    ASSERT_EQ(Play("Amb/Wind"), S_OK);
    ASSERT_EQ(Play("Amb/Wind"), S_OK);
    Step();
    EXPECT_EQ(m_manager->ReleaseEventInstances("Amb/Wind"), S_OK);
    Step();
    Step();
    EXPECT_EQ(InstanceCount("event:/Amb/Wind"), 0);
    EXPECT_EQ(m_manager->ReleaseEventInstances("Amb/Nothing"), E_FAIL);
}
