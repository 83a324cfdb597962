// The untextured quads the scroll bars draw: a rectangle in the item's own frame (its left and
// top edge measured from the item's centre, y up), in one colour or the item's final colours,
// on the item's draw layer, clipped by the item's clip rectangle when it clips.
#pragma once

#include <cstdint>

class cIP2_2DP;

// Null colour: the item's final corner colours.
void IP2_DrawBarQuad(const cIP2_2DP& item, float left, float top, float w, float h, const float* rgba, int32_t key);
