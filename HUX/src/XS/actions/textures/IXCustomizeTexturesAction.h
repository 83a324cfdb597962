// IXCustomizeTexturesAction: prepares the textures of a graph for a target: filter remapping,
// anisotropy, mip-maps, colour keys, resizing to limits and powers of two, conversion to
// preferred formats and two legacy per-target treatments. Every option is a property with a
// default. Implemented by XCustomizeTexturesAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

class IXCalculateMipMapsAction;

extern const IID IID_IXCustomizeTexturesAction;

class IXCustomizeTexturesAction : public IXGraphFilterAction
{
public:
    // Kinds 3 and 9 select the legacy treatments.
    virtual HRESULT SetTargetKind(uint32_t kind) = 0;
    virtual uint32_t GetTargetKind() = 0;
    virtual HRESULT SetConvertFormats(uint32_t convert) = 0;
    virtual uint32_t GetConvertFormats() = 0;
    // The preferred format of each format 0 to 46 (47: none).
    virtual HRESULT SetFormatMapEntry(uint32_t format, uint32_t target) = 0;
    virtual uint32_t GetFormatMapEntry(uint32_t format) = 0;
    // Fills the preferred formats of 0 to 11 from the supported ones.
    virtual HRESULT SetSupportedFormats(const uint32_t* formats, uint32_t count) = 0;
    // Not implemented: 0x80004001.
    virtual HRESULT ReservedFormatOperation() = 0;
    virtual HRESULT SetSpareMapEntry(uint32_t index, uint32_t value) = 0;
    virtual uint32_t GetSpareMapEntry(uint32_t index) = 0;
    // Not implemented: 0x80004001.
    virtual HRESULT ReservedSpareOperation() = 0;
    virtual HRESULT SetMinWidth(uint32_t value) = 0;
    virtual uint32_t GetMinWidth() = 0;
    virtual HRESULT SetMaxWidth(uint32_t value) = 0;
    virtual uint32_t GetMaxWidth() = 0;
    virtual HRESULT SetMinHeight(uint32_t value) = 0;
    virtual uint32_t GetMinHeight() = 0;
    virtual HRESULT SetMaxHeight(uint32_t value) = 0;
    virtual uint32_t GetMaxHeight() = 0;
    // Bit 0x1 square, bit 0x2 power of two.
    virtual HRESULT SetSizeRule(uint32_t rule) = 0;
    virtual uint32_t GetSizeRule() = 0;
    virtual HRESULT SetResize(uint32_t resize) = 0;
    virtual uint32_t GetResize() = 0;
    // 0 zero, 1 down, 2 nearest, 3 up, 4 largest, other no change.
    virtual HRESULT SetPowerOfTwoRounding(uint32_t rounding) = 0;
    virtual uint32_t GetPowerOfTwoRounding() = 0;
    virtual HRESULT SetApplyMipMaps(uint32_t apply) = 0;
    virtual uint32_t GetApplyMipMaps() = 0;
    virtual HRESULT SetCreateMipMapAction(uint32_t create) = 0;
    virtual uint32_t GetCreateMipMapAction() = 0;
    // Takes a reference (null allowed) and releases the previous one.
    virtual HRESULT SetMipMapAction(IXCalculateMipMapsAction* action) = 0;
    // No reference added.
    virtual IXCalculateMipMapsAction* GetMipMapAction() = 0;
    virtual HRESULT SetColourKeyEnabled(uint8_t enabled) = 0;
    virtual uint8_t GetColourKeyEnabled() = 0;
    // Four floats; the first three are the red, green and blue bytes.
    virtual HRESULT SetColourKey(const float* key) = 0;
    virtual const float* GetColourKey() = 0;
    virtual HRESULT SetOverrideFilters(uint8_t override) = 0;
    virtual uint8_t GetOverrideFilters() = 0;
    virtual HRESULT SetMinFilterMapEntry(uint32_t mode, uint32_t target) = 0;
    virtual uint32_t GetMinFilterMapEntry(uint32_t mode) = 0;
    virtual HRESULT SetMagFilterMapEntry(uint32_t mode, uint32_t target) = 0;
    virtual uint32_t GetMagFilterMapEntry(uint32_t mode) = 0;
    virtual HRESULT SetMipFilterMapEntry(uint32_t mode, uint32_t target) = 0;
    virtual uint32_t GetMipFilterMapEntry(uint32_t mode) = 0;
    virtual HRESULT SetOverrideAnisotropy(uint8_t override) = 0;
    virtual uint8_t GetOverrideAnisotropy() = 0;
    virtual HRESULT SetMaxAnisotropy(float anisotropy) = 0;
    // Enables the treatment of target kind 9.
    virtual HRESULT SetKindOption(uint8_t option) = 0;
    virtual uint8_t GetKindOption() = 0;
};
