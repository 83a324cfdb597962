// XImage: a texture's pixels, every mip level (of every slice and depth layer) in the one bulk
// byte array "Data", described by "Format", the level-0 size, "MipLevels" and per level a row
// stride and a byte offset. Image loaders make and fill images; texture maps hold them; the
// mip-map, texture-customising and transparency actions and the renderer's upload read and
// rewrite them through the operations below. No setter raises the changed flag.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XS/images/XImageFormat.h"

extern const CLSID CLSID_XImage;

class XImage : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 15;

    // "Flags": bits 1-2 the alpha kind (0 opaque, 1 blended, 2 cut-out); bit 9 keeps "Data"
    // after upload, as "Modifiable" does. The other bits are carried, not interpreted.
    static constexpr uint16_t kAlphaKindShift = 1;
    static constexpr uint16_t kAlphaKindMask = 3;
    static constexpr uint16_t kFlag_KeepPixels = 0x200;

    // ComputeMipLayout flag: also give "Data" the size of every chain.
    static constexpr uint32_t kMipLayout_SizeData = 0x1;

    static XContainerClass* GetStaticClass();

    // Fills "Strides" and "Offsets" for "MipLevels" levels from "Format", "Width" and "Height";
    // with kMipLayout_SizeData also sizes "Data" (total x "NumSlices" x "Depth" bytes, existing
    // bytes kept). Each array is made private and resized only when shared or of another
    // count. E_INVALIDARG, with nothing changed, for a layout whose byte counts do not fit in
    // 32 bits; E_OUTOFMEMORY when an array cannot be had.
    static HRESULT ComputeMipLayout(XImage* image, uint32_t flags);

    // The external pixel source: a buffer the image does not own that the renderer uploads
    // from, at the offsets of "Offsets", while the use flag is set.
    static void SetExternalPixels(XImage* image, const void* pixels, size_t size);
    static void SetUseExternalPixels(XImage* image, bool use);

    // Stores the alpha kind found in level 0 in "Flags" bits 1-2. E_FAIL, the kind left as it
    // was, when level 0 cannot be read whole (neither "Data" nor the external source in use
    // holds it).
    static HRESULT ClassifyAlpha(XImage* image);

    // Makes the image one level of width x height resampled from the old level 0. Fails, the
    // image left as it was, for sizes beyond 16 bits, when "Data" does not hold level 0, and
    // for formats and sizes ResampleImageLevel cannot produce (its status is answered).
    static HRESULT Resize(XImage* image, uint32_t width, uint32_t height);

    uint32_t GetAlphaKind() const { return (m_flags >> kAlphaKindShift) & kAlphaKindMask; }
    // Replaces bits 1-2 of "Flags"; the others stay.
    void SetAlphaKind(uint32_t kind)
    {
        m_flags = static_cast<uint16_t>((m_flags & ~(kAlphaKindMask << kAlphaKindShift)) |
                                        ((kind & kAlphaKindMask) << kAlphaKindShift));
    }
    // Level 0's row stride: Strides[0], or the format's when no layout has been computed.
    uint32_t GetLevelZeroStride() const;
    // The first bytes of level 0 when the pixel source holds at least that many: the external
    // source while it is in use, else "Data"; null otherwise.
    const uint8_t* GetLevelZeroPixels(uint64_t bytes) const;

    XString m_name;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_depth = 1;
    uint16_t m_numSlices = 1;
    uint16_t m_mipLevels = 1;
    uint16_t m_flags = 0;
    uint32_t m_hintFlags = 0;
    HuxArrayRef<HuxArray> m_strides; // uint32_t
    HuxArrayRef<HuxArray> m_offsets; // uint32_t
    uint32_t m_format = kImageFormat_R8G8B8;
    uint32_t m_compression = kCompressionOpUseBest;
    bool m_modifiable = false;
    HuxArrayRef<HuxArray> m_data;     // uint8_t, bulk
    HuxPtr<IXSerializable> m_palette; // an XPalette

    // Runtime state, never stored.
    void* m_texture = nullptr; // the renderer's Metal texture; the renderer frees it
    const uint8_t* m_externalPixels = nullptr;
    size_t m_externalSize = 0;
    bool m_useExternalPixels = false;
    bool m_keepFullSize = false; // consulted before the renderer halves large images

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XImage();
    // The palette goes before the arrays.
    ~XImage() override;
};
