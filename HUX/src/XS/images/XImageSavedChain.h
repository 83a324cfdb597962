// What an image's level chain was before an operation rebuilds it in place (XImage::Resize, the
// mip-map action): the arrays stay alive through the references held here, so the old pixels
// can still be read while the new chain is written, and the whole chain put back when a level
// cannot be made.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/images/XImage.h"

struct XImageSavedChain
{
    HuxArrayRef<HuxArray> data;
    HuxArrayRef<HuxArray> strides;
    HuxArrayRef<HuxArray> offsets;
    uint16_t width;
    uint16_t height;
    uint16_t mipLevels;
    uint16_t flags; // the alpha kind is classified before a resampler can refuse

    explicit XImageSavedChain(const XImage* image)
        : data(image->m_data), strides(image->m_strides), offsets(image->m_offsets), width(image->m_width),
          height(image->m_height), mipLevels(image->m_mipLevels), flags(image->m_flags)
    {
    }
    void Restore(XImage* image) const
    {
        image->m_data = data;
        image->m_strides = strides;
        image->m_offsets = offsets;
        image->m_width = width;
        image->m_height = height;
        image->m_mipLevels = mipLevels;
        image->m_flags = flags;
    }
};
