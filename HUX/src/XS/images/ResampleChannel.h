// The separable filtered resampler of the 8-bit channels of an image level, with its two
// kernels: one channel of an interleaved level, or every channel of whole pixels at once (as
// ResampleImageLevel uses it). The weights of each destination column and row are computed
// once, then applied to every row and column. Everything is double precision and each byte's
// terms are summed in a fixed order, so results repeat bit for bit, whichever way is taken.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

// One 8-bit channel of a level: pixels starts at the channel's byte of pixel (0, 0); a pixel's
// byte and its right neighbour's are pixelStep apart, a row and the next rowStride apart. The
// resampler only reads through a source view.
struct ImageChannelView
{
    uint32_t width;
    uint32_t height;
    uint8_t* pixels;
    uint32_t rowStride;
    uint32_t pixelStep;
};

// Filter kinds of ResampleChannel.
constexpr uint32_t kResampleFilter_Hermite = 4;
constexpr uint32_t kResampleFilter_Lanczos3 = 5;

// 2|t|^3 - 3|t|^2 + 1 inside (-1, 1), else 0.
double HermiteFilter(double t);
// sinc(|t|) sinc(|t| / 3) inside (-3, 3), else 0.
double Lanczos3Filter(double t);

// Resamples the source channel into the destination's size. An unknown filter kind reports
// " Assert failed: x" on the standard error stream and uses the Hermite filter. Answers 0
// (also when the destination is empty), E_INVALIDARG for an empty source under a non-empty
// destination, E_OUTOFMEMORY when the weights or the intermediate image cannot be had.
HRESULT ResampleChannel(const ImageChannelView& destination, const ImageChannelView& source, uint32_t filter);

// Every channel of whole pixels: both views point at pixel (0, 0) and their pixel step is the
// number of 8-bit channels of a pixel, the same on both sides. Each channel comes out byte for
// byte as ResampleChannel makes it; answers as ResampleChannel does, E_INVALIDARG also for
// views whose pixel steps differ.
HRESULT ResamplePixels(const ImageChannelView& destination, const ImageChannelView& source, uint32_t filter);

// Whether ResamplePixels may sum four doubles at a time where the processor can (the default)
// rather than two: the bytes are the same either way; tests compare both. Answers the setting
// it replaces.
bool SetResampleWideLanes(bool allowed);
