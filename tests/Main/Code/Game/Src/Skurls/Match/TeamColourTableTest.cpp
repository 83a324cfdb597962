/*
 * Checks that the team colour table gives four colours with their name keys, and white with an
 * invalid key for the indices past them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Skurls/Match/TeamColourTable.h"

namespace
{
TEST(TeamColourTable, FourColoursThenWhite)
{
    const struct
    {
        uint32_t index;
        uint8_t bytes[4];
        const char* key;
    } entries[] = {
        {0, {225, 106, 97, 255}, "Gui.Colour.Red"},   {1, {62, 154, 224, 255}, "Gui.Colour.Blue"},
        {2, {109, 192, 38, 255}, "Gui.Colour.Green"}, {3, {141, 79, 243, 255}, "Gui.Colour.Purple"},
        {4, {255, 255, 255, 255}, "INVALID COLOUR"},  {9, {255, 255, 255, 255}, "INVALID COLOUR"}};
    for (const auto& entry : entries)
    {
        EXPECT_EQ(std::memcmp(TeamColourTable::Get(entry.index), entry.bytes, 4), 0) << entry.index;
        EXPECT_STREQ(TeamColourTable::GetNameKey(entry.index), entry.key) << entry.index;
    }
    // Read as one little-endian word, red is the lowest byte: 225, 106, 97, 255 are E1, 6A, 61,
    // FF.
    EXPECT_EQ(*TeamColourTable::Get(0), 0xFF616AE1u);
    EXPECT_EQ(*TeamColourTable::Get(3), 0xFFF34F8Du);
}
} // namespace
