// XCustomizeTexturesAction: walked over a graph, it remaps texture filters and anisotropy,
// gives texture maps mip-maps, turns a colour key into alpha, resizes images to limits and
// powers of two, converts them to preferred formats through the format converters, and
// applies the alpha-halving and palette-swapping treatments of targets 3 and 9. Block-
// compressed images are left alone. Made by class id with every option at its default; one
// action can be applied to many graphs. Out-of-range indices are refused by the setters and
// out-of-range stored values left as they are.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/mipmaps/IXCalculateMipMapsAction.h"
#include "XS/actions/textures/IXCustomizeTexturesAction.h"
#include "XS/images/XImageFormat.h"

class XImage;
class XTextureStage;

extern const CLSID CLSID_XCustomizeTexturesAction;

class XCustomizeTexturesAction final : public XGraphFilterActionImpl<IXCustomizeTexturesAction>
{
public:
    static constexpr uint32_t kFilterModes = 5;
    static constexpr uint32_t kSpareEntries = 5;
    // The sides an image can have.
    static constexpr uint32_t kMaxSide = 0xFFFF;

    HUX_BEGIN_INTERFACE_TABLE(XCustomizeTexturesAction)
    HUX_INTERFACE_ENTRY(IXCustomizeTexturesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXCustomizeTexturesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXCustomizeTexturesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXCustomizeTexturesAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    // The cast is unchecked, so the action passed in must have been made as this class.
    static XCustomizeTexturesAction* Of(XActionBase* action)
    {
        return static_cast<XCustomizeTexturesAction*>(action);
    }

    // Makes the mip-map action when there is none and making one is allowed.
    HRESULT PreApply(XContainer* node) override;

    // The setters built on Store take any value and answer S_OK; one without a meaning is dealt
    // with where it is read. A rounding of 7, for instance, is kept, and RoundToPowerOfTwo then
    // hands the side back unchanged.
    HRESULT SetTargetKind(uint32_t kind) override { return Store(m_targetKind, kind); }
    uint32_t GetTargetKind() override { return m_targetKind; }
    HRESULT SetConvertFormats(uint32_t convert) override { return Store(m_convertFormats, convert); }
    uint32_t GetConvertFormats() override { return m_convertFormats; }
    HRESULT SetFormatMapEntry(uint32_t format, uint32_t target) override;
    uint32_t GetFormatMapEntry(uint32_t format) override;
    HRESULT SetSupportedFormats(const uint32_t* formats, uint32_t count) override;
    HRESULT ReservedFormatOperation() override { return E_NOTIMPL; }
    HRESULT SetSpareMapEntry(uint32_t index, uint32_t value) override;
    uint32_t GetSpareMapEntry(uint32_t index) override;
    HRESULT ReservedSpareOperation() override { return E_NOTIMPL; }
    HRESULT SetMinWidth(uint32_t value) override { return Store(m_minWidth, value); }
    uint32_t GetMinWidth() override { return m_minWidth; }
    HRESULT SetMaxWidth(uint32_t value) override { return Store(m_maxWidth, value); }
    uint32_t GetMaxWidth() override { return m_maxWidth; }
    HRESULT SetMinHeight(uint32_t value) override { return Store(m_minHeight, value); }
    uint32_t GetMinHeight() override { return m_minHeight; }
    HRESULT SetMaxHeight(uint32_t value) override { return Store(m_maxHeight, value); }
    uint32_t GetMaxHeight() override { return m_maxHeight; }
    HRESULT SetSizeRule(uint32_t rule) override { return Store(m_sizeRule, rule); }
    uint32_t GetSizeRule() override { return m_sizeRule; }
    HRESULT SetResize(uint32_t resize) override { return Store(m_resize, resize); }
    uint32_t GetResize() override { return m_resize; }
    HRESULT SetPowerOfTwoRounding(uint32_t rounding) override { return Store(m_rounding, rounding); }
    uint32_t GetPowerOfTwoRounding() override { return m_rounding; }
    HRESULT SetApplyMipMaps(uint32_t apply) override { return Store(m_applyMipMaps, apply); }
    uint32_t GetApplyMipMaps() override { return m_applyMipMaps; }
    HRESULT SetCreateMipMapAction(uint32_t create) override { return Store(m_createMipMapAction, create); }
    uint32_t GetCreateMipMapAction() override { return m_createMipMapAction; }
    HRESULT SetMipMapAction(IXCalculateMipMapsAction* action) override;
    IXCalculateMipMapsAction* GetMipMapAction() override { return m_mipMapAction.Get(); }
    HRESULT SetColourKeyEnabled(uint8_t enabled) override { return Store(m_colourKeyEnabled, enabled); }
    uint8_t GetColourKeyEnabled() override { return m_colourKeyEnabled; }
    HRESULT SetColourKey(const float* key) override;
    // Hands out the address of the member array, so the pointer is good only while the action
    // lives.
    const float* GetColourKey() override { return m_colourKey; }
    HRESULT SetOverrideFilters(uint8_t override) override { return Store(m_overrideFilters, override); }
    uint8_t GetOverrideFilters() override { return m_overrideFilters; }
    HRESULT SetMinFilterMapEntry(uint32_t mode, uint32_t target) override;
    uint32_t GetMinFilterMapEntry(uint32_t mode) override;
    HRESULT SetMagFilterMapEntry(uint32_t mode, uint32_t target) override;
    uint32_t GetMagFilterMapEntry(uint32_t mode) override;
    HRESULT SetMipFilterMapEntry(uint32_t mode, uint32_t target) override;
    uint32_t GetMipFilterMapEntry(uint32_t mode) override;
    HRESULT SetOverrideAnisotropy(uint8_t override) override { return Store(m_overrideAnisotropy, override); }
    uint8_t GetOverrideAnisotropy() override { return m_overrideAnisotropy; }
    HRESULT SetMaxAnisotropy(float anisotropy) override { return Store(m_maxAnisotropy, anisotropy); }
    HRESULT SetKindOption(uint8_t option) override { return Store(m_kindOption, option); }
    uint8_t GetKindOption() override { return m_kindOption; }

    // ---- the handlers' steps ----
    void CustomiseStage(XTextureStage* stage) const;
    // The steps feed each other. A colour key that hits turns the image into A8R8G8B8, and
    // ConvertImage then looks up that format's map entry, not the original one's. Alpha halving
    // tests the format left after conversion: a keyed image still in A8R8G8B8 has alphas 0 and
    // 255, which become 0 and 255 * 128 / 255 = 128.
    void CustomiseImage(XImage* image);
    // A side brought to a power of two by the rounding rule.
    static uint32_t RoundToPowerOfTwo(uint32_t side, uint32_t rounding);

private:
    XCustomizeTexturesAction();
    ~XCustomizeTexturesAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    // Both parameters deduce T, so the value must have exactly the member's type; a mismatch fails
    // to compile instead of converting silently.
    template <class T> static HRESULT Store(T& member, T value)
    {
        member = value;
        return S_OK;
    }
    static uint32_t MapFilter(const uint32_t (&map)[kFilterModes], uint32_t mode);

    // Searches for a matching pixel before changing anything, so an image without one keeps its
    // format and array. If the new layout fails, the old array and format are put back.
    void ApplyColourKey(XImage* image) const;
    // Rounds, then squares to the longer side, then clamps, so the limits have the last word over
    // both rules. With the defaults 300 x 200 becomes 256 x 256: 300 is only 44 above 256 and goes
    // down, while 200 is 72 above 128, more than half of it, and goes up.
    void ResizeImage(XImage* image) const;
    // Converts level by level into a clone and copies that back only after the last level, so a
    // failure halfway leaves the image untouched.
    void ConvertImage(XImage* image) const;

    HuxPtr<IXCalculateMipMapsAction> m_mipMapAction;
    // CustomiseImage singles out only 3 and 9, and 9 also needs a non-zero m_kindOption; the
    // default gets neither treatment.
    uint32_t m_targetKind = 13;
    // The minimum is applied after the maximum and wins a conflict: minimum 512 with maximum 256
    // gives 512.
    uint32_t m_minWidth = 1;
    uint32_t m_maxWidth = 4096;
    uint32_t m_minHeight = 1;
    uint32_t m_maxHeight = 4096;
    uint32_t m_sizeRule = 2;
    uint32_t m_resize = 1;
    // Mode 2 takes the nearer power and sends a tie down: 96 becomes 64, 97 becomes 128. Modes 0
    // and 4 yield 0 and 0xFFFFFFFF, which the clamp in ResizeImage then turns into a limit.
    uint32_t m_rounding = 2;
    uint32_t m_applyMipMaps = 0;
    uint32_t m_createMipMapAction = 2;
    uint8_t m_overrideFilters = 0;
    uint8_t m_kindOption = 0;
    uint8_t m_colourKeyEnabled = 0;
    // Compared on the byte scale, not 0 to 1: 127.9 truncates to 127, and a component of 256 or
    // more matches no pixel. The pixel test reads the first three components only.
    float m_colourKey[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t m_overrideAnisotropy = 0;
    float m_maxAnisotropy = 1.0f;
    uint32_t m_convertFormats = 0;
    // Has no initialiser here, so the constructor must fill it, as it must the three filter maps;
    // ConvertImage uses an entry as the target format.
    uint32_t m_formatMap[kImageFormat_Count];
    uint32_t m_spareMap[kSpareEntries] = {};
    uint32_t m_minFilterMap[kFilterModes];
    uint32_t m_magFilterMap[kFilterModes];
    uint32_t m_mipFilterMap[kFilterModes];
};

HRESULT XCustomizeTexturesStage(XActionBase* action, XContainer* node);
HRESULT XCustomizeTexturesMap(XActionBase* action, XContainer* node);
HRESULT XCustomizeTexturesImage(XActionBase* action, XContainer* node);
