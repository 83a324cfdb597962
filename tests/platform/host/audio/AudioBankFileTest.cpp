/*
 * Checks the text format that describes audio banks and streams to the test kit. Filled contents
 * are formatted, parsed into a fresh object and compared field by field, so writer and reader have
 * to agree. Damaged texts must be refused with a message, while comments and blank lines must make
 * no difference.
 */
#include <gtest/gtest.h>

#include "audio/AudioBankFile.h"

TEST(AudioBankFile, ABankSurvivesFormatAndParse)
{
    AudioBankContents contents;
    contents.samplePolls = 3;
    contents.buses = {"bus:/Master", "bus:/SFX"};
    contents.masterBus = "bus:/Master";
    AudioBankEvent event;
    event.path = "event:/UI/Click";
    event.lengthMs = 250;
    event.is3D = true;
    event.bus = "bus:/SFX";
    // After the name and a number come the minimum, maximum and default. The values 0, 4 and 1.5
    // are exact in binary, so the comparisons below need no tolerance.
    event.parameters.push_back({"MultiSelect", 0, 0.0f, 4.0f, 1.5f});
    contents.events.push_back(event);
    // The second event sets the flags the first leaves alone and has no bus or parameters, so a
    // field carried over from one event to the next would show.
    AudioBankEvent loop;
    loop.path = "event:/Amb/Wind";
    loop.lengthMs = 9000;
    loop.looping = true;
    loop.failsToStart = true;
    contents.events.push_back(loop);

    AudioBankContents back;
    std::string error;
    ASSERT_TRUE(ParseAudioBank(FormatAudioBank(contents), &back, &error)) << error;
    EXPECT_EQ(back.samplePolls, 3);
    EXPECT_EQ(back.buses, contents.buses);
    EXPECT_EQ(back.masterBus, "bus:/Master");
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[0].path, "event:/UI/Click");
    EXPECT_EQ(back.events[0].lengthMs, 250);
    EXPECT_TRUE(back.events[0].is3D);
    EXPECT_FALSE(back.events[0].looping);
    EXPECT_EQ(back.events[0].bus, "bus:/SFX");
    ASSERT_EQ(back.events[0].parameters.size(), 1u);
    EXPECT_EQ(back.events[0].parameters[0].name, "MultiSelect");
    EXPECT_EQ(back.events[0].parameters[0].maximum, 4.0f);
    EXPECT_EQ(back.events[0].parameters[0].defaultValue, 1.5f);
    EXPECT_TRUE(back.events[1].looping);
    EXPECT_TRUE(back.events[1].failsToStart);
}

TEST(AudioBankFile, AStreamSurvivesFormatAndParse)
{
    AudioStreamContents contents;
    // The special "never" count has to come back as itself, beside an ordinary count such as the 2
    // below.
    contents.openPolls = kAudioNever;
    contents.seekPolls = 2;
    contents.subSounds = {"Click_01", "Whoosh"};
    AudioStreamContents back;
    ASSERT_TRUE(ParseAudioStream(FormatAudioStream(contents), &back, nullptr));
    EXPECT_EQ(back.openPolls, kAudioNever);
    EXPECT_FALSE(back.openFails);
    EXPECT_EQ(back.seekPolls, 2);
    EXPECT_EQ(back.subSounds, contents.subSounds);
}

TEST(AudioBankFile, DamagedBanksAreRefused)
{
    // Apart from the first three, which fail at the header, each text has a good header and one
    // fault after it: a parameter with no event before it, a negative or absent length, a minimum
    // above the maximum, a default that is not a number, or a name given twice.
    const char* const cases[] = {
        "",
        "hxaudio-stream 1\n",
        "hxaudio-bank 2\n",
        "hxaudio-bank 1\nsamples lots\n",
        "hxaudio-bank 1\nparam P 0 1 0\n",
        "hxaudio-bank 1\nevent event:/A length -5\n",
        "hxaudio-bank 1\nevent event:/A length\n",
        "hxaudio-bank 1\nevent event:/A length 10 sideways\n",
        "hxaudio-bank 1\nevent event:/A\nparam P 2 1 1\n",
        "hxaudio-bank 1\nevent event:/A\nparam P 0 1 nan\n",
        "hxaudio-bank 1\nevent event:/A\nparam P 0 1 0\nparam P 0 1 0\n",
        "hxaudio-bank 1\nbus bus:/SFX loud\n",
        "hxaudio-bank 1\nmystery\n",
    };
    for (const char* text : cases)
    {
        AudioBankContents contents;
        std::string error;
        EXPECT_FALSE(ParseAudioBank(text, &contents, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AudioBankFile, CommentsAndBlankLinesAreSkipped)
{
    AudioBankContents contents;
    // Comments and blank lines may come even before the header, and a comment may be indented.
    // Both parsers accept a null error pointer when the caller wants no message.
    ASSERT_TRUE(ParseAudioBank("# made by a test\n\nhxaudio-bank 1\n  # note\nevent event:/A length 5\n",
                               &contents, nullptr));
    ASSERT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.events[0].lengthMs, 5);
}
