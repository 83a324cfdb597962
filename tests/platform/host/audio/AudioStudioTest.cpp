/*
 * Checks the studio side of the audio kit: banks, events, instances, buses, parameters and
 * listeners. The fixture writes a bank with a one-shot, a loop and an event that cannot start, and
 * loads it into a studio on a manual clock. Calls such as Start only make a request; Update moves
 * instances on and delivers callbacks, and AdvanceClock is the one source of passing time.
 * Callbacks land in a global list that is cleared before each test. Handles are values that
 * outlive their objects, and using a dead one gives an error result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitTestFiles.h"
#include "audio/AudioBank.h"
#include "audio/AudioBus.h"
#include "audio/AudioEventDesc.h"
#include "audio/AudioEventInst.h"

namespace
{
// Global because the callbacks are plain functions and hold no reference to the fixture.
std::vector<uint32_t> g_calls;

AudioResult Record(uint32_t type, AudioEventInst, void*)
{
    g_calls.push_back(type);
    return kAudio_Ok;
}

// Releases the instance from inside its own callback, which the kit has to survive while it is
// still working through an Update.
AudioResult ReleaseOnStop(uint32_t type, AudioEventInst instance, void*)
{
    if (type == kAudioCallback_Stopped)
        instance.Release();
    return kAudio_Ok;
}

class AudioStudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The call log is static and shared by all studios, so lines of an earlier test could
        // otherwise satisfy a search.
        AudioCallLog::Clear();
        g_calls.clear();
        AudioBankContents contents;
        contents.buses = {"bus:/Master", "bus:/SFX"};
        contents.masterBus = "bus:/Master";
        AudioBankEvent click = MakeEvent("event:/UI/Click", 250);
        click.bus = "bus:/SFX";
        click.parameters.push_back({"Power", 0, 0.0f, 10.0f, 2.0f});
        // The loop names no bus, unlike the click, which is routed to bus:/SFX. The bus test
        // relies on this difference.
        contents.events = {click, MakeEvent("event:/Amb/Wind", 4000, true)};
        AudioBankEvent broken = MakeEvent("event:/UI/Broken", 100);
        broken.failsToStart = true;
        contents.events.push_back(broken);
        m_bankPath = m_files.WriteBank("Main.bank", contents);
        m_studio = MakeStudio();
        ASSERT_EQ(m_studio.LoadBankFile(m_bankPath.c_str(), 0, &m_bank), kAudio_Ok);
    }
    void TearDown() override { m_studio.Release(); }

    // Creates, hooks up and starts an instance but runs no Update, so the caller gets it in the
    // starting state. The callback is set before Start so that no notification is missed.
    AudioEventInst Play(const char* path)
    {
        AudioEventDesc desc;
        AudioEventInst instance;
        EXPECT_EQ(m_studio.GetEvent(path, &desc), kAudio_Ok);
        EXPECT_EQ(desc.CreateInstance(&instance), kAudio_Ok);
        EXPECT_EQ(instance.SetCallback(&Record, kAudioCallback_All), kAudio_Ok);
        EXPECT_EQ(instance.Start(), kAudio_Ok);
        return instance;
    }
    int32_t State(AudioEventInst instance)
    {
        int32_t state = -1;
        EXPECT_EQ(instance.GetPlaybackState(&state), kAudio_Ok);
        return state;
    }

    KitTestFiles m_files;
    std::string m_bankPath;
    AudioStudio m_studio;
    AudioBank m_bank;
};
} // namespace

TEST(AudioStudio, OnlyTheKitsHeaderVersionIsAccepted)
{
    AudioStudio studio;
    // A refused version leaves the handle null, and the same variable can then be used for a
    // proper Create.
    EXPECT_EQ(AudioStudio::Create(&studio, 0x00010900u), kAudio_ErrHeaderMismatch);
    EXPECT_TRUE(studio.IsNull());
    ASSERT_EQ(AudioStudio::Create(&studio, kAudioKitVersion), kAudio_Ok);
    AudioBank bank;
    // Being uninitialised is reported ahead of the missing file, so the order of the two checks
    // matters here.
    EXPECT_EQ(studio.LoadBankFile("/nowhere.bank", 0, &bank), kAudio_ErrUninitialised);
    EXPECT_EQ(studio.Release(), kAudio_Ok);
    EXPECT_EQ(studio.Release(), kAudio_ErrInvalidHandle);
}

TEST_F(AudioStudioTest, BanksLoadOnceAndBringTheirEventsAndBuses)
{
    AudioBank again;
    EXPECT_EQ(m_studio.LoadBankFile(m_bankPath.c_str(), 0, &again), kAudio_ErrAlreadyLoaded);
    EXPECT_EQ(m_studio.LoadBankFile(m_files.Path("Missing.bank").c_str(), 0, &again), kAudio_ErrFileNotFound);
    // The log keeps each call with its arguments and result. This line is that of the fixture's
    // first load, the one that succeeded.
    EXPECT_TRUE(AudioCallLog::Contains("Studio.LoadBankFile(" + m_bankPath + ", 0) = 0"));

    int32_t count = 0;
    EXPECT_EQ(m_bank.GetEventCount(&count), kAudio_Ok);
    EXPECT_EQ(count, 3);
    AudioEventDesc desc;
    EXPECT_EQ(m_studio.GetEvent("event:/Nope", &desc), kAudio_ErrNotFound);
    AudioBus bus;
    EXPECT_EQ(m_studio.GetBus("bus:/SFX", &bus), kAudio_Ok);

    // Unloading takes events, instances and buses along; their handles go dead, not dangling.
    AudioEventInst instance = Play("event:/UI/Click");
    // Taken while an instance is started and a bus handle is held, so both have to be invalidated
    // by the unload and not just the bank's list of events.
    EXPECT_EQ(m_bank.Unload(), kAudio_Ok);
    EXPECT_EQ(m_studio.GetEvent("event:/UI/Click", &desc), kAudio_ErrNotFound);
    EXPECT_EQ(instance.Start(), kAudio_ErrInvalidHandle);
    EXPECT_EQ(bus.SetVolume(0.5f), kAudio_ErrInvalidHandle);
}

TEST_F(AudioStudioTest, AOneShotStopsAfterItsLengthAndALoopDoesNot)
{
    AudioEventInst click = Play("event:/UI/Click");
    AudioEventInst wind = Play("event:/Amb/Wind");
    // Start alone leaves the instance starting; the Update that follows makes it play.
    EXPECT_EQ(State(click), kAudioPlayback_Starting);
    ASSERT_EQ(m_studio.Update(), kAudio_Ok);
    EXPECT_EQ(State(click), kAudioPlayback_Playing);
    // The click lasts 250 ms, so at 249 it must still play. The next step takes the clock to
    // 100249, far past the click and also past the loop's own length of 4000, which does not stop
    // it.
    m_studio.AdvanceClock(249);
    m_studio.Update();
    EXPECT_EQ(State(click), kAudioPlayback_Playing);
    m_studio.AdvanceClock(100000);
    m_studio.Update();
    EXPECT_EQ(State(click), kAudioPlayback_Stopped);
    EXPECT_EQ(State(wind), kAudioPlayback_Playing);
    // Two starts and one stop: running past its length gives the loop no callback.
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{kAudioCallback_Started, kAudioCallback_Started,
                                              kAudioCallback_Stopped}));
}

TEST_F(AudioStudioTest, CallbacksComeFromUpdateAndAReleasedInstanceGoesOnceStopped)
{
    AudioEventDesc desc;
    AudioEventInst instance;
    ASSERT_EQ(m_studio.GetEvent("event:/UI/Click", &desc), kAudio_Ok);
    ASSERT_EQ(desc.CreateInstance(&instance), kAudio_Ok);
    // The mask lets just the stopped notice through, so the callback is not called for the start.
    ASSERT_EQ(instance.SetCallback(&ReleaseOnStop, kAudioCallback_Stopped), kAudio_Ok);
    instance.Start();
    m_studio.Update();
    instance.Stop(kAudioStop_Immediate);
    int32_t count = 0;
    // Stop has taken effect but its callback waits for the next Update, so nothing has released
    // the instance and it still counts.
    desc.GetInstanceCount(&count);
    EXPECT_EQ(count, 1);
    m_studio.Update(); // the stopped callback releases it
    m_studio.Update(); // and the kit destroys it
    desc.GetInstanceCount(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(instance.Start(), kAudio_ErrInvalidHandle);
}

TEST_F(AudioStudioTest, AnEventThatCannotStartSaysSo)
{
    // Play expects Start to succeed even here. The failure shows only after an Update, as a
    // stopped state and a single callback, with no started or stopped notice beside it.
    AudioEventInst broken = Play("event:/UI/Broken");
    m_studio.Update();
    EXPECT_EQ(State(broken), kAudioPlayback_Stopped);
    EXPECT_EQ(g_calls, std::vector<uint32_t>{kAudioCallback_StartFailed});
}

TEST_F(AudioStudioTest, FadeoutStopsAtTheNextUpdateAndBusesReachTheirEvents)
{
    AudioEventInst click = Play("event:/UI/Click");
    AudioEventInst wind = Play("event:/Amb/Wind");
    m_studio.Update();
    // A stop with fadeout passes through the stopping state until the next Update, whereas an
    // immediate stop shows as stopped at once, as the bus calls below rely on.
    click.Stop(kAudioStop_AllowFadeout);
    EXPECT_EQ(State(click), kAudioPlayback_Stopping);
    m_studio.Update();
    EXPECT_EQ(State(click), kAudioPlayback_Stopped);

    // A stopped instance that was not released can be started again, which gives the SFX bus
    // something to stop.
    click.Start();
    AudioBus sfx, master;
    ASSERT_EQ(m_studio.GetBus("bus:/SFX", &sfx), kAudio_Ok);
    ASSERT_EQ(m_studio.GetBus("bus:/Master", &master), kAudio_Ok);
    sfx.StopAllEvents(kAudioStop_Immediate);
    EXPECT_EQ(State(click), kAudioPlayback_Stopped);
    EXPECT_EQ(State(wind), kAudioPlayback_Playing);
    // The wind, which has no bus of its own, is out of reach of SFX but is stopped through the
    // master bus.
    master.StopAllEvents(kAudioStop_Immediate);
    EXPECT_EQ(State(wind), kAudioPlayback_Stopped);
}

TEST_F(AudioStudioTest, ParametersKeepToTheirRange)
{
    AudioEventInst click = Play("event:/UI/Click");
    AudioParam power;
    ASSERT_EQ(click.GetParameter("Power", &power), kAudio_Ok);
    float value = -1.0f;
    power.GetValue(&value);
    EXPECT_EQ(value, 2.0f);
    // The range is 0 to 10 with a default of 2, so 25 is held at 10 and not refused.
    power.SetValue(25.0f);
    power.GetValue(&value);
    EXPECT_EQ(value, 10.0f);
    AudioParam missing;
    EXPECT_EQ(click.GetParameter("Speed", &missing), kAudio_ErrNotFound);
    EXPECT_TRUE(missing.IsNull());
    click.Stop(kAudioStop_Immediate);
    click.Release();
    // Two Updates, as in the callback test: an instance stopped and released is gone after them,
    // and its parameter handle goes with it.
    m_studio.Update();
    m_studio.Update();
    EXPECT_EQ(power.GetValue(&value), kAudio_ErrInvalidHandle);
}

TEST_F(AudioStudioTest, TheListenerCountBoundsTheListeners)
{
    Audio3DAttributes pose;
    pose.position = {1.0f, 2.0f, 3.0f};
    // One listener exists by default, so index 0 is the only valid one until SetNumListeners
    // changes the count.
    EXPECT_EQ(m_studio.SetListenerAttributes(1, pose), kAudio_ErrInvalidParam);
    EXPECT_EQ(m_studio.SetListenerAttributes(0, pose), kAudio_Ok);
    Audio3DAttributes back;
    EXPECT_EQ(m_studio.GetListenerAttributes(0, &back), kAudio_Ok);
    EXPECT_EQ(back.position.z, 3.0f);
    EXPECT_EQ(m_studio.SetNumListeners(9), kAudio_ErrInvalidParam);
}

TEST_F(AudioStudioTest, SampleDataReportsLoadingForItsPolls)
{
    AudioBankContents contents;
    contents.samplePolls = 2;
    AudioBank bank;
    ASSERT_EQ(m_studio.LoadBankFile(m_files.WriteBank("Slow.bank", contents).c_str(), 0, &bank), kAudio_Ok);
    ASSERT_EQ(bank.LoadSampleData(), kAudio_Ok);
    std::vector<int32_t> states;
    // Each query is a poll: with samplePolls at 2 the first two answers are loading, the third is
    // loaded, and the fourth shows that the state then stays.
    for (int i = 0; i < 4; ++i)
    {
        int32_t state = -1;
        bank.GetLoadingState(&state);
        states.push_back(state);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{kAudioLoading_Loading, kAudioLoading_Loading,
                                            kAudioLoading_Loaded, kAudioLoading_Loaded}));
}
