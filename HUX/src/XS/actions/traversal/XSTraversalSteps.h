// The steps every scene-action handler is made of: visiting one referenced node, every element
// of an array field (stopping at the first failure, or not), the children of the group the
// last group handler recorded, and handing a node to the handler the same action holds for
// another class. A null reference or element is passed over, never visited. Inline: these run
// once per node of every walk.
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
// reads the elements and count once, so a handler that replaces the array does not move the walk.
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

inline HRESULT XSVisitEach(XActionBase* action, const HuxArrayRef<HuxContainerArray>& array)
{
    return XSVisitEach(action, array.GetElementsAs<IXSerializable*>(), array.GetCount());
}

// Every element in order; the statuses are not looked at.
inline void XSVisitEachIgnoring(XActionBase* action, const HuxArrayRef<HuxContainerArray>& array)
{
    IXSerializable* const* elements = array.GetElementsAs<IXSerializable*>();
    const uint32_t count = array.GetCount();
    for (uint32_t i = 0; i < count; ++i)
        XSVisit(action, elements[i]);
}

// The first element when the array has one and it is set (0 otherwise).
inline HRESULT XSVisitFirst(XActionBase* action, const HuxArrayRef<HuxContainerArray>& array)
{
    return array.GetCount() != 0 ? XSVisit(action, array.GetElementsAs<IXSerializable*>()[0]) : S_OK;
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
