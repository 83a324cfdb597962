// The steps every scene-action handler is made of: visiting one referenced node, every element
// of an array field (stopping at the first failure, or not), the children of the group the
// last group handler recorded, and handing a node to the handler the same action holds for
// another class. A null reference or element is passed over, never visited. An array is held
// while its elements are walked, so a handler may edit it meanwhile. Inline: these run once per
// node of every walk.
#pragma once

#include <cstdint>

#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XContainer.h"
#include "XS/nodes/XInteriorNode.h"

// The node's handler in the action; a null node answers 0 without a visit.
inline HRESULT XSVisit(XActionBase* action, IXSerializable* node)
{
    return node != nullptr ? action->Dispatch(XContainer::FromSerializable(node)) : S_OK;
}

inline HRESULT XSVisit(XActionBase* action, const HuxPtr<IXSerializable>& node)
{
    return XSVisit(action, node.Get());
}

// count elements in order: the first negative status is answered at once, else 0. The caller
// keeps the elements alive for the call (see XSHeldArray).
inline HRESULT XSVisitEach(XActionBase* action, IXSerializable* const* elements, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = XSVisit(action, elements[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// An array field's array, held for one walk over its elements. A handler may change the field
// while the walk is inside it (grow it, replace or drop children): the array is copy-on-write,
// so with this reference held the change goes to a new array, and the walk goes on over the
// elements and count it started with, which stay alive.
class XSHeldArray
{
public:
    // An empty array is not held: there is nothing to walk, and every empty field shares one.
    explicit XSHeldArray(const HuxArrayRef<HuxContainerArray>& field)
        : m_array(field.GetCount() != 0 ? field.Get() : nullptr),
          m_elements(field.GetElementsAs<IXSerializable*>()),
          m_count(field.GetCount())
    {
        if (m_array != nullptr)
            m_array->AddRef();
    }
    ~XSHeldArray()
    {
        if (m_array != nullptr)
            m_array->Release();
    }
    XSHeldArray(const XSHeldArray&) = delete;
    XSHeldArray& operator=(const XSHeldArray&) = delete;

    IXSerializable* const* GetElements() const { return m_elements; }
    uint32_t GetCount() const { return m_count; }
    IXSerializable* Get(uint32_t index) const { return m_elements[index]; }

private:
    HuxArray* m_array;
    IXSerializable* const* m_elements;
    uint32_t m_count;
};

inline HRESULT XSVisitEach(XActionBase* action, const HuxArrayRef<HuxContainerArray>& array)
{
    const XSHeldArray held(array);
    return XSVisitEach(action, held.GetElements(), held.GetCount());
}

// Every element in order; the statuses are not looked at.
inline void XSVisitEachIgnoring(XActionBase* action, const HuxArrayRef<HuxContainerArray>& array)
{
    const XSHeldArray held(array);
    for (uint32_t i = 0; i < held.GetCount(); ++i)
        XSVisit(action, held.Get(i));
}

// The first element when the array has one and it is set (0 otherwise).
inline HRESULT XSVisitFirst(XActionBase* action, const HuxArrayRef<HuxContainerArray>& array)
{
    const XSHeldArray held(array);
    return held.GetCount() != 0 ? XSVisit(action, held.Get(0)) : S_OK;
}

// The group the last group handler recorded, as the interior node every group is; null when
// no group has been recorded.
inline XInteriorNode* XSCurrentGroup(XActionBase* action)
{
    return static_cast<XInteriorNode*>(action->GetCurrentGroup());
}

// The children of the current group, first failure; 0 when there is no current group.
inline HRESULT XSVisitGroupChildren(XActionBase* action)
{
    const XInteriorNode* group = XSCurrentGroup(action);
    return group != nullptr ? XSVisitEach(action, group->m_children) : S_OK;
}

// "Handled as" another class: the handler the action holds for that class, run on this node.
inline HRESULT XSHandleAs(XActionBase* action, const HuxClass* record, XContainer* node)
{
    return action->GetHandlerArray()[record->GetClassIndex() & kXActionHandlerIndexMask](action, node);
}
