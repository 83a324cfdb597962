// TeamColourTable: the four team colours and the white of an invalid colour index, with the
// language keys of their names. The match description answers a team's colour from it; the
// team logic, the HUD and the front end draw with it.
#pragma once

#include <cstdint>

class TeamColourTable
{
public:
    // Entries: the four team colours, then white.
    static constexpr uint32_t kEntryCount = 5;

    // The colour (bytes red, green, blue, alpha in memory); an index above 4 reads entry 4.
    static const uint32_t* Get(uint32_t colourIndex);
    // "Gui.Colour.Red" and so on; "INVALID COLOUR" from index 4 on.
    static const char* GetNameKey(uint32_t colourIndex);
};
