// The handlers both cull-sort actions share: groups with their hide and skin-gate flags, matrix
// cores (view-plane-aligned ones facing the view plane), detail levels and detail ranges, the
// once-per-frame skin work, and the shader fold that makes the sort key.
#include <mutex>

#include "XMath/XMatrix4.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/actions/cullsort/XCullSortHandlers.h"
#include "XS/actions/cullsort/XCullSortSkinLock.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/selectors/XSSelectorRules.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XMatrix.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"

// Hidden groups return S_OK, so their subtree is pruned while the walk goes on with the siblings.
// A group with a core visits only the core, whose handler decides which of the group's children
// are walked and under what state; without one, all children are visited directly.
HRESULT XCullSortGroup(XActionBase* base, XContainer* node)
{
    XCullSortActionBase* action = XCullSortActionBase::Of(base);
    auto* group = static_cast<XGroup*>(node);
    const uint32_t flags = group->GetFlags();
    if ((flags & XCullSortActionBase::kHiddenFlag) != 0)
        return S_OK;
    // Saved because the flag closes the gate for this subtree only. A nested group can close the
    // gate but not reopen it: the handler sets either false or the value it found.
    const bool gate = action->GetSkinGate();
    if ((flags & XCullSortActionBase::kNoSkinUpdateFlag) != 0)
        action->SetSkinGate(false);
    HRESULT hr;
    if (IXSerializable* core = group->m_core.Get())
    {
        // Must precede the visit: the detail handlers read the children from the current group,
        // not from their own node.
        action->SetCurrentGroup(group);
        hr = XSVisit(base, core);
    }
    else
    {
        hr = XSVisitEach(base, group->m_children);
    }
    // Reached when the visit failed too, since the result is held in hr until the gate is back.
    action->SetSkinGate(gate);
    return hr;
}

HRESULT XCullSortMatrix(XActionBase* base, XContainer* node)
{
    XCullSortActionBase* action = XCullSortActionBase::Of(base);
    const auto* core = static_cast<XMatrix*>(node);
    XMatrix4f matrix;
    // The node's own matrix comes first and the inherited one second, so local coordinates pass
    // through this transform before the parents'.
    XMatrix4::Multiply43(matrix, core->m_matrix, action->GetCurrentMatrix());
    if (const auto* aligned = XSCast<XViewPlaneAlignTransform>(node))
    {
        // Faces the view plane: the axes become the transform's scale alone.
        const XVector3f& scale = aligned->GetScale();
        const float diagonal[3] = {scale.x, scale.y, scale.z};
        // Only the upper 3x3 is replaced. Row 3 keeps the translation of the product, so the node
        // stays where its parents put it but loses their rotation and scale: a scale of (2, 2, 2)
        // gives the diagonal 2, 2, 2 however the parent is turned.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                matrix.m[r][c] = r == c ? diagonal[r] : 0.0f;
    }
    const XMatrix4f* previous = action->PushMatrix(&matrix);
    const HRESULT hr = XSVisitGroupChildren(base);
    // Push and pop must stay paired around the visit, also when it fails, or the siblings would
    // inherit this matrix.
    action->PopMatrix(previous);
    return hr;
}

// Walks every child that has a band rather than picking one. Each child is visited with its band
// set as the action's range, which leaves the choice by depth to a later stage. The first failing
// child ends the loop.
HRESULT XCullSortDetailSwitch(XActionBase* base, XContainer* node)
{
    XCullSortActionBase* action = XCullSortActionBase::Of(base);
    const XInteriorNode* group = XSCurrentGroup(base);
    if (group == nullptr)
        return S_OK;
    const auto* detail = static_cast<XDetailSwitch*>(node);
    const HuxArrayRef<HuxArray> ranges(detail->m_range);
    // This points into the array that ranges refers to, so ranges has to outlive the loop.
    const float* range = ranges.GetElementsAs<float>();
    const XSHeldArray children(group->m_children);
    const uint32_t count = XSDetailSwitchVisitCount(ranges.GetCount(), children.GetCount());
    // A nested switch replaces the outer band instead of narrowing it; restoring the saved range
    // gives the outer band back to what follows.
    const XCullSortActionBase::Range saved = action->GetRange();
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < count && SUCCEEDED(hr); ++i)
    {
        const XSDetailBand band = XSDetailSwitchBand(range, i);
        action->SetRange({1, band.low, band.high});
        hr = XSVisit(base, children.Get(i));
    }
    action->SetRange(saved);
    return hr;
}

HRESULT XCullSortDetail(XActionBase* base, XContainer* node)
{
    const XInteriorNode* group = XSCurrentGroup(base);
    if (group == nullptr)
        return S_OK;
    // Held while the picked child is walked: a handler below may change the group's children.
    const XSHeldArray children(group->m_children);
    const int32_t pick = XSDetailPick(static_cast<XDetail*>(node)->m_detail, children.GetCount());
    // The test comes before the cast because pick is signed. With no child to pick, nothing is
    // walked and the result is still success.
    return pick != kXSNoChild ? XSVisit(base, children.Get(static_cast<uint32_t>(pick))) : S_OK;
}

HRESULT XCullSortBone(XActionBase* base, XContainer* node)
{
    auto* bone = static_cast<XBone*>(node);
    {
        // A skinned shape on another worker may be copying this bone.
        std::lock_guard<std::recursive_mutex> guard(XCullSortSkinLock());
        // No matrix is pushed here, so child bones combine their pose with the same current
        // matrix, not with this bone's result.
        XMatrix4::Multiply(bone->m_transform, bone->m_poseMatrix,
                           XCullSortActionBase::Of(base)->GetCurrentMatrix());
    }
    return XSVisitEach(base, bone->m_children);
}

HRESULT XCullSortSkin(XActionBase* base, XContainer* node)
{
    XCullSortActionBase* action = XCullSortActionBase::Of(base);
    auto* skin = static_cast<XSkin*>(node);
    // The byte is read as signed, so both 0 and 0xFF (-1) hide the skin and everything below it.
    if (static_cast<int8_t>(skin->m_visible) < 1)
        return S_OK;
    IXSerializable* skeleton = skin->m_skeleton.Get();
    if (skeleton != nullptr && action->GetSkinGate())
    {
        // Claimed under the lock: a walk that meets the skin meanwhile waits for the bones.
        std::lock_guard<std::recursive_mutex> guard(XCullSortSkinLock());
        // When two layers share a skin, the first to get the lock stamps it and dispatches the
        // skeleton; the second finds the stamps equal and goes straight to the children.
        if (skin->m_lastFrameProcessed != action->GetUpdateStamp())
        {
            skin->m_lastFrameProcessed = action->GetUpdateStamp();
            XContainer* target = XContainer::FromSerializable(skeleton);
            // Skins met in a row that share a skeleton dispatch it once per action.
            if (target != action->GetLastSkeleton())
            {
                base->Dispatch(target);
                action->SetLastSkeleton(target);
            }
        }
    }
    return XSVisitEach(base, skin->m_children);
}

HRESULT XCullSortPsSkinShape(XActionBase* base, XContainer* node)
{
    auto* shape = static_cast<XPsSkinShape*>(node);
    {
        std::lock_guard<std::recursive_mutex> guard(XCullSortSkinLock());
        // Bones are brought up to date before the shape is handled as a plain programmable one,
        // because that handler may pass the shape on at once.
        shape->UpdateBoneTransforms(XCullSortActionBase::Of(base)->GetUpdateStamp());
    }
    return XSHandleAs(base, XPsShape::GetStaticClass(), node);
}

HRESULT XCullSortShaderFold(XActionBase* base, XContainer* node)
{
    XCullSortActionBase* action = XCullSortActionBase::Of(base);
    const uint32_t serial = static_cast<XPsShaderInstance*>(node)->GetSerialNumber();
    // Replaces the shader part of the key and keeps its low 16 bits: an old key of 0x00050012
    // contributes only 0x0012.
    action->SetKey(XCullSortShaderKey(serial) | (action->GetKey() & 0xFFFFu));
    return S_OK;
}

HRESULT XCullSortParticleSet(XActionBase* base, XContainer* node)
{
    // The result is dropped, so a failing light visit does not stop the walk.
    XSVisit(base, static_cast<XPsParticleSet*>(node)->m_deferredLight);
    return S_OK;
}
