// SpeechQueueEntry: one line (or radio cue) waiting in the sound manager's speech ring. A raw
// record of fixed size: it is saved byte for byte in the manager's snapshot block.
#pragma once

#include <cstdint>

struct SpeechQueueEntry
{
    static constexpr uint32_t kNameSize = 64;
    static constexpr uint32_t kSampleBankSize = 67;

    // Seconds before it may play, counted down only while it is the head.
    float delay;
    // Creature index 0..15.
    int32_t creature;
    // Full event paths of the spoken line and of its radio variant.
    char name[kNameSize];
    char radioName[kNameSize];
    // 1 for a speech line, 0 for a "RadioStart" / "RadioEnd" cue.
    uint8_t isLine;
    // The speech sample bank that holds the line, empty when the bank ships none.
    char sampleBank[kSampleBankSize];
};
static_assert(sizeof(SpeechQueueEntry) == 204, "the speech entry is saved as 204 raw bytes");
