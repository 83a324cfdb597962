// XOptimizeAttributesAction: walks a graph's fixed-function shaders and, in each attribute
// list, drops the attributes of the removed classes and those equal to a known attribute, and
// swaps every shareable attribute for the shared pool's equal instance, so that equal states
// are one object. The removed classes and known attributes stay set across walks; the pool
// and a compare action are held only during a walk. Made by class id; the debug text runs it
// over its shape.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XPtrArray.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/compare/IXCompareGraphsAction.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/optimise/IXOptimizeAttributesAction.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XS/attributes/XAttribute.h"

class XSimpleShader;

extern const CLSID CLSID_XOptimizeAttributesAction;

class XOptimizeAttributesAction final : public XGraphFilterActionImpl<IXOptimizeAttributesAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XOptimizeAttributesAction)
    HUX_INTERFACE_ENTRY(IXOptimizeAttributesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXOptimizeAttributesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXOptimizeAttributesAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXOptimizeAttributesAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XOptimizeAttributesAction* Of(XActionBase* action)
    {
        return static_cast<XOptimizeAttributesAction*>(action);
    }

    // Takes the shared pool (when there is one) and a compare action for the walk.
    HRESULT PreApply(XContainer* node) override;
    // Lets both go.
    HRESULT PostApply(XContainer* node) override;

    HRESULT SetMarkShareable(uint8_t mark) override;
    HRESULT AddRemovedClass(HuxClass* record) override;
    HRESULT AddKnownAttribute(XAttribute* attribute) override;
    HRESULT SetAuxiliaryObject(IXUnknown* object) override;

    // The shader's attribute list cleaned as the class comment says.
    void OptimiseShader(XSimpleShader* shader);

private:
    XOptimizeAttributesAction() = default;
    ~XOptimizeAttributesAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    bool IsRemovedClass(const HuxClass* record) const;
    bool EqualsKnownAttribute(XAttribute* attribute);

    std::vector<HuxClass*> m_removedClasses;
    XPtrArray<XAttribute> m_knownAttributes;
    HuxPtr<IXUnknown> m_auxiliary;
    HuxPtr<IXSharedObjectPool> m_pool;
    HuxPtr<IXCompareGraphsAction> m_compare;
    uint8_t m_markShareable = 0;
};

HRESULT XOptimizeAttributesSimpleShader(XActionBase* action, XContainer* node);
