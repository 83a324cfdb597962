// A scratch folder for kit tests and the bank and stream files they write into it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioBankFile.h"
#include "audio/AudioCallLog.h"
#include "audio/AudioStudio.h"
#include "platform/ios/TempDir.h"

// Turns contents built in memory into real files, since the kit loads by path. Each writer returns
// the full path to pass on to the load call.
class KitTestFiles
{
public:
    std::string Path(const std::string& name) const { return m_dir.File(name); }
    std::string WriteBank(const std::string& name, const AudioBankContents& contents) const
    {
        // A failed write is recorded but does not stop the test; the path is still returned and
        // the load that follows fails on its own.
        EXPECT_TRUE(WriteAudioTextFile(Path(name), FormatAudioBank(contents)));
        return Path(name);
    }
    std::string WriteStream(const std::string& name, const AudioStreamContents& contents) const
    {
        EXPECT_TRUE(WriteAudioTextFile(Path(name), FormatAudioStream(contents)));
        return Path(name);
    }

private:
    TempDir m_dir;
};

// Fields not given here, such as bus, parameters and failsToStart, keep their defaults for the
// caller to change.
inline AudioBankEvent MakeEvent(const std::string& path, int32_t lengthMs, bool looping = false)
{
    AudioBankEvent event;
    event.path = path;
    event.lengthMs = lengthMs;
    event.looping = looping;
    return event;
}

// An initialised system on a manual clock.
inline AudioStudio MakeStudio()
{
    AudioStudio studio;
    // ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence EXPECT.
    EXPECT_EQ(AudioStudio::Create(&studio, kAudioKitVersion), kAudio_Ok);
    EXPECT_EQ(studio.Initialise(32, 0, 0, nullptr), kAudio_Ok);
    // From here on time passes only through AdvanceClock, so lengths can be checked to the
    // millisecond.
    EXPECT_EQ(studio.SetManualClock(true), kAudio_Ok);
    return studio;
}
