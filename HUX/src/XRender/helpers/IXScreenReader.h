// IXScreenReader: what a window offers when it can hand back the pixels it shows: its size and
// a read of a rectangle into an image. CaptureScreen asks the window for it; the Metal window
// has neither operation, so a capture of it answers that it is not implemented.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class XImage;

extern const IID IID_IXScreenReader;

class IXScreenReader : public IXUnknown
{
public:
    virtual HRESULT GetSize(uint32_t* width, uint32_t* height) = 0;
    // The rectangle's pixels into the image laid out for it.
    virtual HRESULT ReadPixels(uint32_t x, uint32_t y, uint32_t width, uint32_t height, XImage* image) = 0;
};
