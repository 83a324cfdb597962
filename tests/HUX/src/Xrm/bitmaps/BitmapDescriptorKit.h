// A bitmap resource as a bundle holds one: one A8R8G8B8 image of the given pixels (words
// 0xAARRGGBB, rows from the top) in a texture map of its sprite shader, one frame of the whole
// image.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"

namespace XrmTest
{
// imageFlags are added to the image's (XImage::kFlag_KeepPixels keeps the pixels after the
// texture is made).
HuxPtr<XBitmapDescriptor> MakeBitmap(const char* name, uint16_t width, uint16_t height,
                                     const std::vector<uint32_t>& words, uint32_t imageFlags = 0);
} // namespace XrmTest
