// The four-character keys of tracked values, as 32-bit little-endian character codes: the first
// character in the low byte.
#pragma once

#include <cstdint>

constexpr uint32_t MakeTrackKey(const char (&text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

constexpr uint32_t kTrackKey_Pos2 = MakeTrackKey("Pos2"); // 2D position
constexpr uint32_t kTrackKey_Off2 = MakeTrackKey("Off2"); // 2D offset
constexpr uint32_t kTrackKey_Pos3 = MakeTrackKey("Pos3"); // 3D position
constexpr uint32_t kTrackKey_Vel2 = MakeTrackKey("Vel2"); // 2D velocity
constexpr uint32_t kTrackKey_GrP3 = MakeTrackKey("GrP3");
constexpr uint32_t kTrackKey_Rot3 = MakeTrackKey("Rot3"); // rotation

// The result record of a 2D query ("Pos2", "Off2", "Vel2"): the value, and whether the entity
// answered (an entity that does not know the key leaves it 0).
struct TrackedVector2
{
    float x;
    float y;
    uint8_t answered;
};
