// Size expressions of the scene script: an optional "%", an integer, and optionally "/" and a
// second integer, with no blanks inside. "a/b" is a × D / b and "%a" is a × D / 100, both
// relative to the display dimension D; a plain integer is absolute. Surfaces, their resizing
// and pass viewports evaluate them.
#pragma once

#include <cstdint>

struct SceneSize
{
    int16_t Size = 0;      // the low 16 bits of the 32-bit result
    bool Relative = false; // the size follows the display
    uint32_t Length = 0;   // bytes of the expression, from its first character to its last digit
};

// Evaluates the expression at the start of a zero-terminated text against dimension; reads no
// further than the expression (and never past the terminator). A divisor of 0 gives 0.
SceneSize EvaluateSize(const char* text, int32_t dimension);

// The script's number reader: leading white space, an optional sign, then decimal digits
// (32-bit, wrapping). The script then moves past the run of "1234567890-" at the text's start,
// whose length SceneNumberExtent answers; the two differ for " 5" or "+5", which the script cannot
// step over.
int32_t ReadSceneNumber(const char* text);
uint32_t SceneNumberExtent(const char* text);
