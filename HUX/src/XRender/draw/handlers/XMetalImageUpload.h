// The image upload of the Metal draw actions: an image's pixels, level by level, into the Metal
// texture its texture map made for it, and the tables it rests on (the engine pixel format of an
// image format, the bytes one row of a level spans). The draw actions' image and texture-map
// handlers call it, and the game does when it makes preloaded textures; one thread at a time per
// image.
#pragma once

#include <cstdint>

#include "XRender/metal/HMetalKeys.h"

class XImage;

// UploadImage option: upload nothing (and answer 1).
constexpr uint32_t kUploadImage_Skip = 0x1;

// The engine pixel-format index of an image format (RGBA8Unorm, 29, for every format without one
// of its own).
uint32_t PixelFormatForImageFormat(uint32_t imageFormat);
// The bytes a row of a level of that width spans (a row of 4 x 4 blocks for ETC2 and EAC), or -1
// for a format the upload does not support.
int32_t BytesPerRow(uint32_t width, uint32_t imageFormat);
// Whether the format is one of the ETC2 and EAC block formats.
bool IsBlockImageFormat(uint32_t imageFormat);

// The description of a two-dimensional texture for the image at that size and level count.
TextureDesc XMetalImageTextureDesc(const XImage& image, uint32_t width, uint32_t height, uint32_t levels);

// Copies the image's levels into its Metal texture, then lets go of the CPU copy of the pixels
// unless the image is modifiable or keeps them (Flags 0x200). Answers 0, or 1 when the image has
// no Metal texture, the option says skip, or a level cannot be copied (its format has no row
// rule, or its bytes do not lie within the pixel source); levels copied before that stay.
uint32_t UploadImage(XImage* image, uint32_t options);
