// The control record as words: what Reset and ResetCommands write and leave, and the flag blocks
// both spellings of the gadgets address.
#include <gtest/gtest.h>

#include <cstring>

#include "Skurls/Creature/ControlState.h"

namespace
{
// Reads the record as four-byte words, so index 16 is bytes 64 to 67. The copy through memcpy lets
// a float field be looked at as raw bits without breaking the aliasing rules.
uint32_t Word(const ControlState& c, size_t index)
{
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&c) + index * 4, 4);
    return word;
}

// Gives the bits of a float, so that -1.0f can stand in the same table of uint32_t values as the
// integer fields.
uint32_t FloatBits(float f)
{
    uint32_t word;
    std::memcpy(&word, &f, 4);
    return word;
}

// None of the initial values below equals this pattern, so a word that still holds it was not
// written.
constexpr uint32_t kFill = 0xABABABABu;
constexpr size_t kWords = sizeof(ControlState) / 4;
// Words 0 to 20 are the report half and the command half starts here. The loop in the
// ResetCommands test ends at this word.
constexpr size_t kRequestsWord = 21;
} // namespace

TEST(ControlStateTest, ResetSetsEveryInitialValueAndLeavesTheValuesOfTheRequests)
{
    ControlState c;
    // The fill goes on after construction; otherwise a value left by the constructor could pass
    // for one written by Reset.
    std::memset(static_cast<void*>(&c), 0xAB, sizeof(c));
    c.Reset();
    // (word, value) for every field with an initial value; the rest keep the fill.
    const std::pair<size_t, uint32_t> initial[] = {{0, 0x100u},
                                                   {1, 0u},
                                                   {2, 0xFFFFFFFFu},
                                                   {3, 0xFFFFFFFFu},
                                                   {4, 0xFFFFFFFFu},
                                                   {5, 0xFFFFFFFFu},
                                                   {6, 0xFFFFFFFFu},
                                                   {7, 2u},
                                                   {8, 0u},
                                                   {9, 0u},
                                                   {10, 0u},
                                                   {11, 0u},
                                                   {12, 0u},
                                                   {13, 0u},
                                                   {14, 0u},
                                                   {15, 0u},
                                                   {16, FloatBits(-1.0f)},
                                                   {17, 0u},
                                                   {18, 0u},
                                                   {19, 0u},
                                                   {20, 0u},
                                                   {21, 0u},
                                                   {22, 0x038377FEu},
                                                   {23, 0x80u},
                                                   {44, FloatBits(-1.0f)},
                                                   {45, 12u},
                                                   {46, 0u},
                                                   {47, 0u},
                                                   {48, 0u},
                                                   {49, 0u},
                                                   {50, 0u},
                                                   {51, 0u},
                                                   {52, 0u},
                                                   {53, 0xFFFFFFFFu}};
    // Marks the words the table names. Words 0 to 23 and 44 to 53 are listed, so the second loop
    // expects the fill in 24 to 43 and in whatever follows 53.
    bool named[kWords] = {};
    for (const auto& [index, value] : initial)
    {
        EXPECT_EQ(Word(c, index), value) << "word " << index;
        named[index] = true;
    }
    for (size_t i = 0; i < kWords; ++i)
    {
        if (!named[i])
        {
            EXPECT_EQ(Word(c, i), kFill) << "word " << i << " has no initial value";
        }
    }
}

TEST(ControlStateTest, ResetCommandsTouchesOnlyTheCommandHalf)
{
    ControlState c;
    std::memset(static_cast<void*>(&c), 0xAB, sizeof(c));
    // A value that is neither the fill nor the -1 of Reset, so both a write and a reset of this
    // field would show.
    c.forcedPower = 0.75f;
    c.ResetCommands();
    for (size_t i = 0; i < kRequestsWord; ++i)
    {
        // Word 16 is the forced power, which no longer holds the fill; it has its own check below
        // the loop.
        if (i != 16)
        {
            EXPECT_EQ(Word(c, i), kFill) << "report word " << i;
        }
    }
    EXPECT_EQ(c.forcedPower, 0.75f) << "only Reset puts the forced power back";
    EXPECT_EQ(c.requests, 0u);
    EXPECT_EQ(c.modes, ControlState::kInitialModes);
    EXPECT_EQ(c.gadgetFlags, 0x80u);
    EXPECT_EQ(FloatBits(c.gadgetValue35), FloatBits(-1.0f));
    EXPECT_EQ(c.activityInterest, 12);
    EXPECT_EQ(c.gadgetValue40, -1);
    EXPECT_EQ(Word(c, 24), kFill) << "the air drag is a value, not reset";
    // Walking (mode 1) and jumping (mode 2) allowed; gravity (gadget flag 7) on.
    EXPECT_TRUE(c.TestMode(1));
    EXPECT_TRUE(c.TestMode(2));
    // The three modes tested here are clear bits of 0x038377FE: its lowest byte FE lacks bit 0,
    // the next byte 77 lacks bit 11, and 83 above it has bits 18 to 22 clear.
    EXPECT_FALSE(c.TestMode(0));
    EXPECT_FALSE(c.TestMode(11));
    EXPECT_FALSE(c.TestMode(20));
    EXPECT_TRUE(c.TestGadgetFlag(7));
}

TEST(ControlStateTest, TheFlagBlocksAddressThreeConsecutiveWords)
{
    // Reset is not called here, so the expectations below also rely on construction giving the
    // initial values.
    ControlState c;
    // The three setters take the same block pointer and differ in the word they reach: requests
    // first, then modes, then the gadget flags. Reordering those fields would break them.
    ControlState::SetFlag(c.CommandFlags(), 9, true);
    ControlState::SetFlagB(c.CommandFlags(), 20, true);
    ControlState::SetFlagC(c.CommandFlags(), 3, true);
    EXPECT_EQ(c.requests, 1u << 9);
    EXPECT_EQ(c.modes, ControlState::kInitialModes | 1u << 20);
    // The initial 0x80 keeps its bit 7 and gains bit 3: 0x80 + 0x08 = 0x88.
    EXPECT_EQ(c.gadgetFlags, 0x88u);
    EXPECT_TRUE(ControlState::TestFlag(c.CommandFlags(), 9));
    EXPECT_TRUE(c.TestRequest(9));
    // Mode 1 starts out set, so only a real clear makes the next check pass.
    ControlState::SetFlagB(c.CommandFlags(), 1, false);
    EXPECT_FALSE(c.TestMode(1));
    // The report half's block starts at the status.
    ControlState::SetFlag(c.ReportFlags(), 0, true);
    // The status starts as 0x100. Setting bit 0 gives 0x101, and clearing bit 8 leaves 1.
    ControlState::SetFlag(c.ReportFlags(), 8, false);
    EXPECT_EQ(c.status, 1u);
    EXPECT_TRUE(ControlState::TestFlag(c.ReportFlags(), 0));
    // Bits past 31 and a missing block change nothing.
    c.SetRequest(32, true);
    ControlState::SetFlag(nullptr, 1, true);
    // A shift that wrapped its count to five bits would turn 32 into 0 and add bit 0 here.
    EXPECT_EQ(c.requests, 1u << 9);
    EXPECT_FALSE(ControlState::TestFlag(nullptr, 1));
    EXPECT_FALSE(c.TestRequest(40));
}
