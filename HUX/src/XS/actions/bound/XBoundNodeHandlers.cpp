// The bound action's handlers of shapes, interior nodes, groups, cores and skins: spheres
// merged up the graph, each node's own stored in "Bounds", static nodes answering theirs.
#include "XMath/XMathFunctions.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/actions/bound/XBoundHandlers.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/nodes/XSkeletonRoot.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XMatrix.h"

namespace
{
// The internal flag that hides a group from the actions that honour it.
constexpr uint8_t kHiddenInternalFlag = 0x04;

bool IsDynamic(const XNode* node)
{
    return node->m_boundMode != kUpdateModeStatic;
}

// The smallest sphere the merge rule gives around both: one sphere holding the other is kept
// whole, otherwise the two are joined along the line between their centres.
void Merge(XBoundSphere& into, const XBoundSphere& sphere)
{
    if (into.radius < 0.0f)
    {
        into = sphere;
        return;
    }
    if (sphere.radius < 0.0f)
        return;
    const XVector3f d = {sphere.center.x - into.center.x, sphere.center.y - into.center.y,
                         sphere.center.z - into.center.z};
    const float k = sphere.radius - into.radius;
    const float distanceSquared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (k * k >= distanceSquared)
    {
        if (k >= 0.0f)
            into = sphere;
        return;
    }
    const float distance = XMath::Sqrt(distanceSquared);
    // Centres this close do not move: the step would divide by almost nothing.
    if (distance > 1e-6f)
    {
        into.center.x += d.x * (k + distance) / (2.0f * distance);
        into.center.y += d.y * (k + distance) / (2.0f * distance);
        into.center.z += d.z * (k + distance) / (2.0f * distance);
    }
    into.radius = (distance + into.radius + sphere.radius) / 2.0f;
}

// The group's core visited with the group recorded, as group and skeleton-root handlers do.
void VisitCore(XActionBase* action, XGroup* group)
{
    action->SetCurrentGroup(group);
    XSVisit(action, group->m_core);
}
} // namespace

HRESULT XBoundShape(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    auto* shape = static_cast<XShape*>(node);
    if (!IsDynamic(shape))
        return action->SetBoundSphere(shape->m_bounds);
    action->SetBoundSphere(XNode::kEmptySphere);
    XSVisit(base, shape->m_geometry);
    shape->m_bounds = *action->GetBoundSphere();
    if (action->MarksStatic(IXBoundAction::kStaticShapes))
        shape->m_boundMode = kUpdateModeStatic;
    return S_OK;
}

HRESULT XBoundInteriorNode(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    auto* interior = static_cast<XInteriorNode*>(node);
    if (!IsDynamic(interior))
        return action->SetBoundSphere(interior->m_bounds);
    XBoundSphere merged = XNode::kEmptySphere;
    const XSHeldArray children(interior->m_children);
    for (uint32_t i = 0; i < children.GetCount(); ++i)
    {
        if (children.Get(i) == nullptr)
            continue;
        const HRESULT hr = base->Dispatch(XContainer::FromSerializable(children.Get(i)));
        if (FAILED(hr))
            return hr;
        Merge(merged, *action->GetBoundSphere());
    }
    interior->m_bounds = merged;
    // The union of everything boxed so far in the walk, not only below this node.
    interior->m_boundBox = *action->GetTotalBox();
    action->SetBoundSphere(merged);
    if (action->MarksStatic(IXBoundAction::kStaticInteriors))
        interior->m_boundMode = kUpdateModeStatic;
    return S_OK;
}

HRESULT XBoundGroup(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    auto* group = static_cast<XGroup*>(node);
    if (!IsDynamic(group))
    {
        action->SetBoundSphere(group->m_bounds);
        if (!action->RecomputesStatic())
            return S_OK;
        // Once more, dynamically, through the handler of the group's own class (the group is
        // already on the walk's path: no second dispatch).
        group->m_boundMode = kUpdateModeDynamic;
        const HRESULT hr = XSHandleAs(base, group->GetClass(), group);
        group->m_boundMode = kUpdateModeStatic;
        return hr;
    }
    if ((group->GetInternalFlags() & kHiddenInternalFlag) != 0)
        return S_OK;
    if (group->m_core.Get() == nullptr)
        return XBoundInteriorNode(base, node);
    VisitCore(base, group);
    group->m_bounds = *action->GetBoundSphere();
    if (action->MarksStatic(IXBoundAction::kStaticInteriors))
        group->m_boundMode = kUpdateModeStatic;
    return S_OK;
}

HRESULT XBoundCore(XActionBase* action, XContainer*)
{
    // A core applied on its own, with no group recorded, has nothing to bound.
    XInteriorNode* group = XSCurrentGroup(action);
    return group != nullptr ? XBoundInteriorNode(action, group) : S_OK;
}

HRESULT XBoundMatrixCore(XActionBase* base, XContainer* node)
{
    XInteriorNode* group = XSCurrentGroup(base);
    if (group == nullptr)
        return S_OK;
    XBoundAction* action = XBoundAction::Of(base);
    const XMatrix43f& matrix = static_cast<XMatrix*>(node)->m_matrix;
    const XMatrix43f saved = *action->GetMatrix();
    action->ConcatMatrix(matrix);
    const HRESULT hr = XBoundInteriorNode(base, group);
    action->SetMatrix(saved);
    if (FAILED(hr))
        return hr;
    // The group's sphere in its parent's space, the group's own transform included.
    return action->SetTransformedBoundSphere(*action->GetBoundSphere(), matrix);
}

HRESULT XBoundSkin(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    const HRESULT hr = XBoundInteriorNode(base, node);
    if (FAILED(hr))
        return hr;
    XNode* skeleton = XSCast<XNode>(static_cast<XSkin*>(node)->m_skeleton.Get());
    // A skeleton in "ignore" mode leaves the skin bounded by its children alone.
    if (skeleton == nullptr || skeleton->m_boundMode != kUpdateModeDynamic)
        return S_OK;
    const XBoundSphere skin = *action->GetBoundSphere();
    *action->GetBoundSphere() = {{0.0f, 0.0f, 0.0f}, 0.0f};
    base->Dispatch(skeleton);
    const XBoundSphere& bones = *action->GetBoundSphere();
    const XBoundSphere moved = {
        {skin.center.x + bones.center.x, skin.center.y + bones.center.y, skin.center.z + bones.center.z},
        skin.radius};
    action->SetBoundSphere(moved);
    if (XPsShape* shape = action->GetCurrentShape())
        shape->m_bounds = moved;
    return S_OK;
}

HRESULT XBoundSkeletonRoot(XActionBase* base, XContainer* node)
{
    auto* root = static_cast<XSkeletonRoot*>(node);
    if (root->m_core.Get() == nullptr)
        return XBoundInteriorNode(base, node);
    VisitCore(base, root);
    root->m_bounds = *XBoundAction::Of(base)->GetBoundSphere();
    return S_OK;
}
