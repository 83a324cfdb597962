/*
 * Gives a control record its starting values and reads or writes single bits in its two flag
 * blocks. Construction zeroes the memory, then Reset sets the report half and ends with
 * ResetCommands, which also works alone on the command half. The static flag functions share one
 * reader and writer that pick a word by its place in the block.
 */
#include "Skurls/Creature/ControlState.h"

#include <cstring>

namespace
{
// A word of a flag block by its place; the report half's second and third words are not bit
// words (time, index), so they are reached through their bytes.
uint32_t ReadWord(const uint32_t* block, uint32_t place)
{
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(block) + place * sizeof(uint32_t),
                sizeof(word));
    return word;
}

void WriteBit(uint32_t* block, uint32_t place, uint32_t bit, bool on)
{
    // Shifting a 32-bit value by 32 or more is undefined, so such bits are ignored.
    if (block == nullptr || bit >= 32)
        return;
    uint32_t word = ReadWord(block, place);
    word = on ? word | (1u << bit) : word & ~(1u << bit);
    std::memcpy(reinterpret_cast<unsigned char*>(block) + place * sizeof(uint32_t), &word, sizeof(word));
}
} // namespace

ControlState::ControlState()
{
    // Must come before Reset, which would otherwise lose its -1 values. It also covers fields no
    // reset touches, such as airDrag.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    Reset();
}

void ControlState::Reset()
{
    status = kInitialStatus;
    time = 0.0f;
    skurlIndex = -1;
    teamMemberIndex = -1;
    teamIndex = -1;
    vehicleIndex = -1;
    ownerEntityId = -1;
    facingRight = 2;
    position[0] = position[1] = 0.0f;
    velocity[0] = velocity[1] = 0.0f;
    spinAngle = 0.0f;
    reserved[0] = reserved[1] = 0.0f;
    aimValue = 0.0f;
    forcedPower = -1.0f;
    upAxis = downAxis = leftAxis = rightAxis = 0.0f;
    ResetCommands();
}

void ControlState::ResetCommands()
{
    // airDrag, newVelocity, targetPosition and others not listed keep their last values.
    requests = 0;
    modes = kInitialModes;
    gadgetFlags = kInitialGadgetFlags;
    gadgetValue35 = -1.0f;
    activityInterest = kInitialInterest;
    probePosition[0] = probePosition[1] = 0.0f;
    std::memset(poserRequest, 0, sizeof(poserRequest));
    poserValue = 0.0f;
    gadgetValue40 = -1;
}

bool ControlState::TestFlag(const uint32_t* block, uint32_t bit)
{
    return block != nullptr && bit < 32 && (ReadWord(block, 0) >> bit & 1u) != 0;
}

void ControlState::SetFlag(uint32_t* block, uint32_t bit, bool on)
{
    WriteBit(block, 0, bit, on);
}

void ControlState::SetFlagB(uint32_t* block, uint32_t bit, bool on)
{
    WriteBit(block, 1, bit, on);
}

void ControlState::SetFlagC(uint32_t* block, uint32_t bit, bool on)
{
    WriteBit(block, 2, bit, on);
}
