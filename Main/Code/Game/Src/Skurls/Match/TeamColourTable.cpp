/*
 * Looks up a team's colour and its name key in two parallel tables through one helper that bounds
 * the index, so both tables must keep the same order.
 */
#include "Skurls/Match/TeamColourTable.h"

namespace
{
// Little-endian words of the bytes red, green, blue, alpha.
constexpr uint32_t kColours[TeamColourTable::kEntryCount] = {0xFF616AE1, 0xFFE09A3E, 0xFF26C06D, 0xFFF34F8D,
                                                             0xFFFFFFFF};
constexpr const char* kNameKeys[TeamColourTable::kEntryCount] = {
    "Gui.Colour.Red", "Gui.Colour.Blue", "Gui.Colour.Green", "Gui.Colour.Purple", "INVALID COLOUR"};

// Index 2 stays 2, while 5 or anything larger becomes 4, the white entry.
uint32_t Entry(uint32_t colourIndex)
{
    return colourIndex < TeamColourTable::kEntryCount ? colourIndex : TeamColourTable::kEntryCount - 1;
}
} // namespace

const uint32_t* TeamColourTable::Get(uint32_t colourIndex)
{
    return &kColours[Entry(colourIndex)];
}

const char* TeamColourTable::GetNameKey(uint32_t colourIndex)
{
    return kNameKeys[Entry(colourIndex)];
}
