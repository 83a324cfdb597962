// XUpdateTransparencyAction: derives render bins from the data: images by their alpha, colour
// sets and interleaved vertices by their alpha, blend modes that add or take the source
// whole, shaders and geometry sets from what they hold, and shapes from their shader and
// geometry. A shape whose bin differs from its shared fixed-function shader's gets a variant
// of that shader carrying its bin; variants are made once per shader and walk, in parallel
// lists for the bins 0, 2 and 1. Made by class id; the debug text and the resource
// descriptors keep one. Changes flags and shapes' shaders in place.
#pragma once

#include <cstdint>

#include "XBase/XPtrArray.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/transparency/IXUpdateTransparencyAction.h"
#include "XS/shaders/XShader.h"

class XShape;

extern const CLSID CLSID_XUpdateTransparencyAction;

class XUpdateTransparencyAction final : public XGraphFilterActionImpl<IXUpdateTransparencyAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XUpdateTransparencyAction)
    HUX_INTERFACE_ENTRY(IXUpdateTransparencyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXUpdateTransparencyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXUpdateTransparencyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXUpdateTransparencyAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XUpdateTransparencyAction* Of(XActionBase* action)
    {
        return static_cast<XUpdateTransparencyAction*>(action);
    }

    // Both empty the variant lists.
    HRESULT PreApply(XContainer* node) override;
    HRESULT PostApply(XContainer* node) override;

    HRESULT SetForceBlended(uint32_t force) override;
    uint32_t GetForceBlended() override { return m_force; }

    bool IsForced() const { return (m_force & 0xFFu) != 0; }
    // v, or blended when forced.
    uint32_t Forced(uint32_t bin) const;
    // The shape's shader replaced by the variant of the shape's bin. E_FAIL when either bin
    // is "none" and they differ.
    HRESULT GiveShapeItsVariant(XShape* shape, XShader* shader);

    uint32_t m_bin = 0; // the bin being derived

private:
    XUpdateTransparencyAction() = default;
    ~XUpdateTransparencyAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    // The variant list of a bin (0, 1 or 2).
    XPtrArray<XShader>& VariantsOf(uint32_t bin);
    void ClearVariants();

    uint32_t m_force = 0;
    // Entry i of the three lists is one shader in its opaque, alpha-tested and blended forms.
    XPtrArray<XShader> m_variants[3];
};

HRESULT XUpdateTransparencySimpleShader(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyImage(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyGeoSet(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyInterleavedGeoSet(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyColor4fSet(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyColor4ubSet(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyShape(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyFont(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyFontPage(XActionBase* action, XContainer* node);
HRESULT XUpdateTransparencyBlendMode(XActionBase* action, XContainer* node);
