// XMultiIndexSetAction: converts each indexed geometry set without weights: every attribute
// set keeps each distinct referenced value once, in the order of first occurrence, and gets
// its own index list (8-bit when it has at most 255 values) in an XMultiIndexSet that replaces
// the set's index set. Float components compare with ==, so 0.0 equals -0.0; an element with
// a NaN component is a value of its own. Attribute sets are compacted in place. Made by class
// id.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/multiindex/IXMultiIndexSetAction.h"
#include "XS/indexsets/XMultiIndexSet.h"

extern const CLSID CLSID_XMultiIndexSetAction;

class XMultiIndexSetAction final : public XGraphFilterActionImpl<IXMultiIndexSetAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XMultiIndexSetAction)
    HUX_INTERFACE_ENTRY(IXMultiIndexSetAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXMultiIndexSetAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXMultiIndexSetAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXMultiIndexSetAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XMultiIndexSetAction* Of(XActionBase* action)
    {
        return static_cast<XMultiIndexSetAction*>(action);
    }

    HRESULT SetTargetKind(uint32_t kind) override;
    uint32_t GetTargetKind() override { return m_targetKind; }
    HRESULT BeginSet(XIndexedGeoSet* set) override;
    HRESULT EndSet() override;
    XIndexedGeoSet* GetCurrentSet() override { return m_pCurrentSet; }
    XMultiIndexSet* GetMultiIndexSet() override { return m_multiIndexSet.Get(); }

    // How an attribute's elements compare.
    enum class Components : uint8_t
    {
        Floats,
        Bytes
    };
    // Compacts the element array (elementBytes per element) of an attribute of the open set
    // and puts its index list into slot of the multi-index set.
    void CompactAttribute(HuxArrayRef<HuxArray>& elements, uint32_t elementBytes, Components components,
                          HuxPtr<IXSerializable> XMultiIndexSet::*slot);

private:
    XMultiIndexSetAction() = default;
    ~XMultiIndexSetAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    uint32_t m_targetKind = 13;
    XIndexedGeoSet* m_pCurrentSet = nullptr; // not counted: the walk holds it
    HuxPtr<XMultiIndexSet> m_multiIndexSet;
};

HRESULT XMultiIndexGeoSet(XActionBase* action, XContainer* node);
HRESULT XMultiIndexPositions(XActionBase* action, XContainer* node);
HRESULT XMultiIndexNormals(XActionBase* action, XContainer* node);
HRESULT XMultiIndexColors(XActionBase* action, XContainer* node);
HRESULT XMultiIndexTexCoords(XActionBase* action, XContainer* node);
