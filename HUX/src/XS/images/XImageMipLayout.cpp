// XImage's level layout and resize: where each level lies in "Data", and replacing the chain
// by one resampled level.
#include <algorithm>
#include <cstdint>

#include "XBase/XBaseLog.h"
#include "XS/core/XSModule.h"
#include "XS/images/ResampleImageLevel.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageLayout.h"
#include "XS/images/XImageSavedChain.h"

namespace
{
void LogImageWarning(const XImage* image, const char* what, uint64_t value)
{
    XLogLine(g_XSUnitContext.GetWarning(), "XImage '%s' (%u x %u, format %u, %u levels): %s %llu",
             static_cast<const char*>(image->m_name), image->m_width, image->m_height, image->m_format,
             image->m_mipLevels, what, static_cast<unsigned long long>(value));
}

// The array private to the image with count elements of size bytes. Left alone when the
// image holds it alone at that count, as a caller rewriting it in place expects.
void* PrepareArray(HuxArrayRef<HuxArray>& array, uint32_t count, uint32_t size, uint32_t resizeFlags)
{
    if (!array->IsShared() && array.GetCount() == count)
        return array->GetElements();
    return HuxArray::Resize(array.GetField(), count, size, resizeFlags);
}

// The bytes one level chain takes, in 64 bits: 16-bit sides and a 128-bit format can reach
// far past what 32-bit offsets address.
uint64_t ChainBytes(const XImage* image)
{
    uint64_t total = 0;
    uint32_t w = image->m_width;
    uint32_t h = image->m_height;
    for (uint32_t level = 0; level < image->m_mipLevels; ++level)
    {
        total += XImageComputeLevelLayout(image->m_format, w, h).size;
        if (total > UINT32_MAX)
            return total; // no need to add more: the layout is refused already
        w = XImageNextLevelSide(w);
        h = XImageNextLevelSide(h);
    }
    return total;
}

// The layout of ComputeMipLayout; sizing "Data" discards its bytes when discardData is set.
HRESULT LayOut(XImage* image, bool sizeData, bool discardData)
{
    // Check everything first, so a refused layout changes nothing.
    const uint64_t chain = ChainBytes(image);
    if (chain > UINT32_MAX)
    {
        LogImageWarning(image, "level chain does not fit 32-bit offsets, bytes", chain);
        return E_INVALIDARG;
    }
    const uint64_t dataBytes = chain * image->m_numSlices * image->m_depth;
    if (sizeData && dataBytes > UINT32_MAX)
    {
        LogImageWarning(image, "pixel array does not fit 32 bits, bytes", dataBytes);
        return E_INVALIDARG;
    }
    // No slice or no depth layer would leave "Data" empty under offsets of a whole chain, which
    // the caller goes on to write.
    if (sizeData && dataBytes == 0 && chain != 0)
    {
        LogImageWarning(image, "pixel array of no slices or depth layers under a chain of bytes", chain);
        return E_INVALIDARG;
    }

    const uint32_t levels = image->m_mipLevels;
    auto* strides = static_cast<uint32_t*>(
        PrepareArray(image->m_strides, levels, sizeof(uint32_t), HuxArray::kResize_Discard));
    auto* offsets = static_cast<uint32_t*>(
        PrepareArray(image->m_offsets, levels, sizeof(uint32_t), HuxArray::kResize_Discard));
    if (strides == nullptr || offsets == nullptr)
        return E_OUTOFMEMORY;

    uint64_t total = 0;
    uint32_t w = image->m_width;
    uint32_t h = image->m_height;
    for (uint32_t level = 0; level < levels; ++level)
    {
        const XImageLevelLayout layout = XImageComputeLevelLayout(image->m_format, w, h);
        strides[level] = static_cast<uint32_t>(layout.stride);
        offsets[level] = static_cast<uint32_t>(total);
        total += layout.size;
        w = XImageNextLevelSide(w);
        h = XImageNextLevelSide(h);
    }

    if (sizeData)
    {
        const uint32_t flags = discardData ? HuxArray::kResize_Discard : 0;
        if (PrepareArray(image->m_data, static_cast<uint32_t>(dataBytes), 1, flags) == nullptr &&
            dataBytes != 0)
            return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace

HRESULT XImage::ComputeMipLayout(XImage* image, uint32_t flags)
{
    return LayOut(image, (flags & kMipLayout_SizeData) != 0, false);
}

HRESULT XImage::Resize(XImage* image, uint32_t width, uint32_t height)
{
    if (width > UINT16_MAX || height > UINT16_MAX)
        return E_INVALIDARG;

    // Refuse what cannot be resampled before anything changes (block-compressed, 4-bit, float).
    if (!CanResampleImageFormat(image->m_format))
        return E_NOTIMPL;

    // The old chain stays alive (and is put back) through this reference.
    const XImageSavedChain old(image);
    const uint32_t oldStride = image->GetLevelZeroStride();
    // Level 0 by its layout, and its rows at the stride they are read with, which an archive
    // may have set wider.
    const uint64_t oldLevelBytes =
        std::max(XImageComputeLevelLayout(image->m_format, old.width, old.height).size,
                 uint64_t(oldStride) * old.height);
    // After an upload the renderer may have dropped "Data": nothing to resample from.
    if (old.data.GetCount() < oldLevelBytes)
    {
        LogImageWarning(image, "cannot resize: level 0 is not in Data, bytes needed", oldLevelBytes);
        return E_FAIL;
    }

    // A level that cannot be read keeps the kind it had.
    ClassifyAlpha(image);

    image->m_width = static_cast<uint16_t>(width);
    image->m_height = static_cast<uint16_t>(height);
    image->m_mipLevels = 1;
    // Every byte of the new level is written below; no need to copy the old ones first.
    HRESULT hr = LayOut(image, true, true);
    if (SUCCEEDED(hr))
    {
        hr = ResampleImageLevel(old.data.GetElementsAs<uint8_t>(), oldStride, old.width, old.height,
                                image->m_data->GetElementsAs<uint8_t>(), image->GetLevelZeroStride(), width,
                                height, image->m_format, image->GetAlphaKind());
    }
    if (FAILED(hr))
        old.Restore(image);
    return hr;
}
