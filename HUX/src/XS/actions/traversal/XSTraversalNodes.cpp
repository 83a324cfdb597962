// The default handlers of nodes, groups, cores and selectors.
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XSceneFunc.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/selectors/XContainerSelector.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XExternalReference.h"
#include "XS/selectors/XSSelectorRules.h"
#include "XS/selectors/XTraversalMask.h"
#include "XS/skinning/XSkin.h"

namespace
{
HRESULT VisitListed(void* action, void* node)
{
    return static_cast<XActionBase*>(action)->Dispatch(
        XContainer::FromSerializable(static_cast<IXSerializable*>(node)));
}
} // namespace

HRESULT XSTraverseSceneFunc(XActionBase* action, XContainer* node)
{
    auto* func = static_cast<XSceneFunc*>(node);
    // A node read from an archive has no function: there is nothing to call.
    if (func->m_function != nullptr)
        reinterpret_cast<XSceneFunction>(func->m_function)(action, func);
    return S_OK;
}

HRESULT XSTraverseInteriorNode(XActionBase* action, XContainer* node)
{
    return XSVisitEach(action, static_cast<XInteriorNode*>(node)->m_children);
}

HRESULT XSTraverseGroup(XActionBase* action, XContainer* node)
{
    auto* group = static_cast<XGroup*>(node);
    IXSerializable* core = group->m_core.Get();
    if (core == nullptr)
        return XSTraverseInteriorNode(action, node);
    // Not saved around the core: a nested group overwrites it, and each core handler has read
    // its group's children before visiting them.
    action->SetCurrentGroup(group);
    return XSVisit(action, core);
}

HRESULT XSTraverseCore(XActionBase* action, XContainer*)
{
    return XSVisitGroupChildren(action);
}

HRESULT XSTraverseSwitch(XActionBase* action, XContainer*)
{
    // Every child, whatever "ChildMask" holds.
    return XSVisitGroupChildren(action);
}

HRESULT XSTraverseDetail(XActionBase* action, XContainer*)
{
    const XInteriorNode* group = XSCurrentGroup(action);
    if (group == nullptr)
        return S_OK;
    // The status of the last child visited, success codes included.
    const XSHeldArray children(group->m_children);
    HRESULT last = S_OK;
    for (uint32_t i = 0; i < children.GetCount() && SUCCEEDED(last); ++i)
    {
        if (children.Get(i) != nullptr)
            last = action->Dispatch(XContainer::FromSerializable(children.Get(i)));
    }
    return last;
}

HRESULT XSTraverseTraversalMask(XActionBase* action, XContainer* node)
{
    if (!XSTraversalMaskAdmits(static_cast<XTraversalMask*>(node)->m_mask, action->GetActionFlags()))
        return S_OK;
    return XSVisitGroupChildren(action);
}

HRESULT XSTraverseSkin(XActionBase* action, XContainer* node)
{
    const HRESULT hr = XSVisit(action, static_cast<XSkin*>(node)->m_skeleton);
    if (FAILED(hr))
        return hr;
    return XSHandleAs(action, XInteriorNode::GetStaticClass(), node);
}

HRESULT XSTraverseDisplayList(XActionBase* action, XContainer* node)
{
    return XSDisplayListWalk(static_cast<XDisplayList*>(node), &VisitListed, action);
}

HRESULT XSTraverseExternalReference(XActionBase* action, XContainer* node)
{
    return XSVisit(action, XSExternalReferenceTarget(static_cast<XExternalReference*>(node)));
}

HRESULT XSTraverseBinSelector(XActionBase* action, XContainer* node)
{
    return XSHandleAs(action, XGroup::GetStaticClass(), node);
}

HRESULT XSTraverseBinModifier(XActionBase* action, XContainer* node)
{
    return XSHandleAs(action, XGroup::GetStaticClass(), node);
}

HRESULT XSTraversePlatformSelector(XActionBase*, XContainer*)
{
    // Its children belong to other platforms.
    return S_OK;
}

HRESULT XSTraverseContainerSelector(XActionBase* action, XContainer* node)
{
    auto* selector = static_cast<XContainerSelector*>(node);
    // Held while the choice is walked, as every array is: a handler below may change the choices.
    const XSHeldArray choices(selector->m_choices);
    return XSVisit(action, XSContainerSelectorPick(selector));
}

HRESULT XSTraverseChildSelector(XActionBase* action, XContainer* node)
{
    const XInteriorNode* group = XSCurrentGroup(action);
    if (group == nullptr)
        return S_OK;
    const XSHeldArray children(group->m_children);
    const int32_t pick =
        XSChildSelectorPick(static_cast<XChildSelector*>(node)->m_selectedChild, children.GetCount());
    return pick != kXSNoChild ? XSVisit(action, children.Get(static_cast<uint32_t>(pick))) : S_OK;
}

HRESULT XSTraverseNothing(XActionBase*, XContainer*)
{
    return S_OK;
}
