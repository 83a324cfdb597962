// The kit's own file formats, as text: a bank file (its events with their lengths, flags,
// buses and parameters, the buses it declares and how its sample data loads) and a stream
// file (a sample bank: how its open goes and its sub-sounds' names). Tests write them with
// the Format functions; the kit reads them with the Parse functions, which check every line.
//
//   hxaudio-bank 1                       hxaudio-stream 1
//   samples 2 | never | fail             open 2 | never | fail
//   bus bus:/Master master               seek 1
//   bus bus:/SFX                         subsound Click_01
//   event event:/UI/Click length 250 3d bus bus:/SFX [loop] [nostart]
//   param MultiSelect 0 4 0              (name, minimum, maximum, default; for the event above)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioKit.h"

// Polls before a load or open completes; kAudioNever keeps it going for ever.
constexpr int32_t kAudioNever = -1;

struct AudioBankEvent
{
    std::string path;
    int32_t lengthMs = 0;
    bool looping = false;
    bool is3D = false;
    bool failsToStart = false;
    std::string bus; // empty: the master bus
    std::vector<AudioParamDesc> parameters;
};

struct AudioBankContents
{
    int32_t samplePolls = 0;
    bool sampleLoadFails = false;
    std::vector<std::string> buses;
    std::string masterBus; // one of buses, or empty
    std::vector<AudioBankEvent> events;
};

struct AudioStreamContents
{
    int32_t openPolls = 0;
    bool openFails = false;
    int32_t seekPolls = 0;
    std::vector<std::string> subSounds;
};

std::string FormatAudioBank(const AudioBankContents& contents);
std::string FormatAudioStream(const AudioStreamContents& contents);
// False, with the line's number and reason in error, when the text is not a valid file.
bool ParseAudioBank(const std::string& text, AudioBankContents* out, std::string* error);
bool ParseAudioStream(const std::string& text, AudioStreamContents* out, std::string* error);
// Whole-file helpers; a missing file answers kAudio_ErrFileNotFound, a bad one kAudio_ErrFormat.
AudioResult ReadAudioTextFile(const char* path, std::string* out);
bool WriteAudioTextFile(const std::string& path, const std::string& text);
