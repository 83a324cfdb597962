// The word-wise overlap of two one-bit images: the moving image placed with its top-left pixel
// at column x (a multiple of 32) and row y of the base image. Each pair of rows is ANDed a
// 32-bit word at a time, with no shifting inside the loop (the masks keep 32 copies shifted
// by 0..31 pixels, so any placement has a copy whose columns line up with the base's words);
// no bit outside either image is read because rows end in zero padding.
#pragma once

#include <cstdint>

class BitmapImage1;

// Whether a set pixel of the moving image lies on a set pixel of the base image.
bool BitmapWordsOverlap(const BitmapImage1& base, int32_t x, int32_t y, const BitmapImage1& moving);
