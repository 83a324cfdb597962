// FM_ColourSpan: one colour change inside a text block: from the character at position on
// (in the converted text) the block draws in colour, or, with the end flag, goes back to the
// colour in force before the innermost open span.
#pragma once

#include <cstdint>

struct FM_ColourSpan
{
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint64_t position = 0;
    uint8_t end = 0;
};
