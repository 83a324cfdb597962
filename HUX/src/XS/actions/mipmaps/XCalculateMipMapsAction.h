// XCalculateMipMapsAction: gives every image it reaches the full mip chain, floor(log2(the
// longer side)) + 1 levels, each resampled from the one above. Block-compressed images are
// left alone, as are images whose level 0 is not in "Data" or whose levels the resampler
// cannot produce. Made by class id; the texture customisation runs it after changing
// textures. Changes images in place; one thread at a time.
#pragma once

#include <cstdint>

#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/mipmaps/IXCalculateMipMapsAction.h"

class XImage;

extern const CLSID CLSID_XCalculateMipMapsAction;

class XCalculateMipMapsAction final : public XGraphFilterActionImpl<IXCalculateMipMapsAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XCalculateMipMapsAction)
    HUX_INTERFACE_ENTRY(IXCalculateMipMapsAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXCalculateMipMapsAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXCalculateMipMapsAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXCalculateMipMapsAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XCalculateMipMapsAction* Of(XActionBase* action)
    {
        return static_cast<XCalculateMipMapsAction*>(action);
    }

    HRESULT SetRebuildMipMaps(uint32_t rebuild) override;
    uint32_t GetRebuildMipMaps() override { return m_rebuild; }

    // The number of levels a full chain of an image this size has (0 for 0 x 0).
    static uint32_t CountMipLevels(uint32_t width, uint32_t height);
    // Builds the image's chain: S_OK when built or nothing had to change; S_FALSE when the
    // image was left as it was (compressed, level 0 missing, a level the resampler refused).
    static HRESULT BuildMipMaps(XImage* image, bool rebuild);

private:
    XCalculateMipMapsAction() = default;
    ~XCalculateMipMapsAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    uint32_t m_rebuild = 0;
};

HRESULT XMipMapsShape(XActionBase* action, XContainer* node);
HRESULT XMipMapsImage(XActionBase* action, XContainer* node);
