/*
 * Checks how streams open, seek and give out sub-sounds, using stream files written for each test.
 * Opening takes no real time: a file states how many state queries report loading, so the tests
 * step a stream forward by polling it. The fixture supplies an initialised studio and its core
 * system, and releasing the studio ends what came from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitTestFiles.h"
#include "audio/AudioCore.h"
#include "audio/AudioStream.h"

namespace
{
class AudioStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_studio = MakeStudio();
        ASSERT_EQ(m_studio.GetCoreSystem(&m_core), kAudio_Ok);
    }
    void TearDown() override { m_studio.Release(); }

    // Asks for the open state the given number of times and returns the answers in order. Each
    // query counts as a poll and moves a pending open or seek along, so calling this changes the
    // stream.
    std::vector<int32_t> Poll(AudioStream stream, int times)
    {
        std::vector<int32_t> states;
        for (int i = 0; i < times; ++i)
        {
            // Starts at a value that is no expected state, so a call that leaves it unwritten
            // shows in the list.
            int32_t state = -1;
            EXPECT_EQ(stream.GetOpenState(&state), kAudio_Ok);
            states.push_back(state);
        }
        return states;
    }

    KitTestFiles m_files;
    AudioStudio m_studio;
    AudioCore m_core;
};

constexpr uint32_t kMode = kAudioMode_NonBlocking | kAudioMode_3D;
} // namespace

TEST_F(AudioStreamTest, ANonBlockingOpenTakesItsPollsAndSubSoundsSeek)
{
    AudioStreamContents contents;
    contents.openPolls = 1;
    contents.seekPolls = 1;
    contents.subSounds = {"Click_01", "Whoosh"};
    AudioStream stream;
    ASSERT_EQ(
        m_core.CreateStream(m_files.WriteStream("Frontend.fsb", contents).c_str(), kMode, nullptr, &stream),
        kAudio_Ok);
    int32_t count = 0;
    // Refused while loading, and it uses up no poll: the single loading answer is still to come in
    // the next check.
    EXPECT_EQ(stream.GetNumSubSounds(&count), kAudio_ErrNotReady);
    EXPECT_EQ(Poll(stream, 3),
              (std::vector<int32_t>{kAudioOpen_Loading, kAudioOpen_Ready, kAudioOpen_Ready}));
    EXPECT_EQ(stream.GetNumSubSounds(&count), kAudio_Ok);
    EXPECT_EQ(count, 2);

    AudioStream sub;
    // Fetching a sub-sound sets the parent stream seeking. Until one poll has passed, as seekPolls
    // says, a second fetch is refused.
    ASSERT_EQ(stream.GetSubSound(1, &sub), kAudio_Ok);
    AudioStream other;
    EXPECT_EQ(stream.GetSubSound(0, &other), kAudio_ErrNotReady);
    EXPECT_EQ(Poll(stream, 2), (std::vector<int32_t>{kAudioOpen_Seeking, kAudioOpen_Ready}));
    // Room for three characters and the terminator, so "Whoosh" is cut to "Who" and the call
    // reports the cut.
    char name[4];
    EXPECT_EQ(sub.GetName(name, sizeof(name)), kAudio_ErrTruncated);
    EXPECT_STREQ(name, "Who");
    // A sub-sound belongs to its stream and cannot be released by itself; releasing the stream
    // makes its handle invalid.
    EXPECT_EQ(sub.Release(), kAudio_ErrInvalidParam);
    EXPECT_EQ(stream.Release(), kAudio_Ok);
    EXPECT_EQ(sub.GetName(name, sizeof(name)), kAudio_ErrInvalidHandle);
}

TEST_F(AudioStreamTest, OpensThatNeverEndOrFailAreReported)
{
    AudioStreamContents never;
    never.openPolls = kAudioNever;
    AudioStreamContents fails;
    fails.openFails = true;
    const std::string neverPath = m_files.WriteStream("Never.fsb", never);
    const std::string failPath = m_files.WriteStream("Fail.fsb", fails);

    AudioStream stream;
    ASSERT_EQ(m_core.CreateStream(neverPath.c_str(), kMode, nullptr, &stream), kAudio_Ok);
    EXPECT_EQ(Poll(stream, 3), std::vector<int32_t>(3, kAudioOpen_Loading));
    ASSERT_EQ(m_core.CreateStream(failPath.c_str(), kMode, nullptr, &stream), kAudio_Ok);
    EXPECT_EQ(Poll(stream, 2), (std::vector<int32_t>{kAudioOpen_Error, kAudioOpen_Error}));

    // A blocking open cannot wait for ever: it fails at once.
    EXPECT_EQ(m_core.CreateStream(neverPath.c_str(), 0, nullptr, &stream), kAudio_ErrOpenFailed);
    // The variable still held the failed stream from above, so a refused open also clears the
    // caller's handle.
    EXPECT_TRUE(stream.IsNull());
    EXPECT_EQ(m_core.CreateStream(m_files.Path("None.fsb").c_str(), kMode, nullptr, &stream),
              kAudio_ErrFileNotFound);
}

TEST_F(AudioStreamTest, TheFormatIsFixedBeforeInitialisationOnly)
{
    // The fixture's studio is already initialised, while the one created below is not, so only the
    // latter takes a format.
    EXPECT_EQ(m_core.SetSoftwareFormat(0, 0, 0), kAudio_ErrInitialised);
    AudioStudio fresh;
    ASSERT_EQ(AudioStudio::Create(&fresh, kAudioKitVersion), kAudio_Ok);
    AudioCore core;
    ASSERT_EQ(fresh.GetCoreSystem(&core), kAudio_Ok);
    EXPECT_EQ(core.SetSoftwareFormat(48000, 0, 0), kAudio_Ok);
    EXPECT_EQ(core.MixerSuspend(), kAudio_ErrUninitialised);
    fresh.Release();
    // The core handle goes with its studio: the same call now reports a dead handle where it
    // reported an uninitialised system before.
    EXPECT_EQ(core.MixerSuspend(), kAudio_ErrInvalidHandle);
}
