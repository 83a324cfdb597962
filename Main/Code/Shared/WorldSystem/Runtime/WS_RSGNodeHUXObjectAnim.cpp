// The engine-object node's frame: water, building fade, its place, and its animations.
#include <algorithm>
#include <cmath>

#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/meshes/XMeshInstance.h"

// A missing mesh, a null or empty name and a name the mesh does not know all give -1, so a caller
// can pass an unset name untested.
int32_t WS_RSGNodeHUXObject::FindAnim(const char* name) const
{
    XMeshInstance* mesh = m_Object.GetMesh();
    uint32_t index = 0;
    if (mesh == nullptr || name == nullptr || name[0] == 0 || FAILED(mesh->FindAnimIndex(name, &index)))
        return -1;
    return static_cast<int32_t>(index);
}

// A negative index is ignored, so the -1 that stands for "no animation" can be passed straight in,
// as PlayAnimation does with m_CurrentAnim.
void WS_RSGNodeHUXObject::SetWeight(int32_t index, float weight) const
{
    if (XMeshInstance* mesh = m_Object.GetMesh(); mesh != nullptr && index >= 0)
        mesh->SetClipWeight(static_cast<uint32_t>(index), weight);
}

void WS_RSGNodeHUXObject::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                      float parentAngle)
{
    WS_RSGNodeTrigger::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    WS_System* world = WS_System::GetInstance();
    const float now = world->GetGameTime();
    // The transform's part of the frame (the placing itself comes once, below, so the fall time
    // grows by one frame's time per frame).
    FollowNode();

    // Decided before the animation step, so a node that sinks with no response playing is hidden
    // in this same frame. A response under way goes on being posed.
    if (!IsDestroyed() && GetFinalPos().y < world->GetWaterLevel())
        SetDestroyed(true);
    UpdateBuildingFade();
    ApplyTransform();
    if (m_Object.Get() != nullptr)
        UpdateAnimation();
    if (m_AnimTime < 0.0f)
        m_AnimTime = 0.0f;
    // The clock moves on after the pose was set, so an animation started at 0 is first shown at
    // its very start. With m_LastTime 12.00 and now 12.05, the next frame poses it at 0.05.
    m_AnimTime += now - m_LastTime;
    m_LastTime = now;
    m_FallTimeStamp = now;
}

void WS_RSGNodeHUXObject::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                      float parentAngle)
{
    WS_RSGNodeTrigger::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    FollowNode();
    ApplyTransform();
}

void WS_RSGNodeHUXObject::FollowNode()
{
    // Degrees to radians: 90 becomes about 1.5708.
    m_RTGlobalAngle = GetGlobalAngle() * 3.1415927f / 180.0f;
    SetRenderPriority(kRenderPriority, false);
    if (m_Object.Get() != nullptr)
        m_Object.SetVisible(m_bIsVisible);
}

void WS_RSGNodeHUXObject::UpdateBuildingFade()
{
    // m_pFade stands for the whole set: without it the numbered uniforms are not written either,
    // and the building is not looked up.
    if (m_pFade == nullptr)
        return;
    WS_System* world = WS_System::GetInstance();
    if (m_BuildingIndex == kBuildingUnknown)
    {
        // Stored before the tier test, so a node of another tier is settled as having no building
        // and later frames skip the look-up.
        m_BuildingIndex = 0;
        if (GetTier() == 3)
        {
            const XVector3f at = GetFinalPos();
            // The casts cut toward zero: a node at x 12.7, y 3.2 asks with 12 and 3.
            m_BuildingIndex = static_cast<int32_t>(
                world->GetBakedLandInfo(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 2));
        }
    }
    if (GetTier() != 3 || m_BuildingIndex == 0 || m_BuildingIndex == kBuildingUnknown)
        return;
    const float f = world->GetBuildingManager().GetFade(static_cast<uint32_t>(m_BuildingIndex));
    const XVector4f fade = {f, f, f, f};
    m_pFade->SetValue(fade);
    for (XUniformVector4f* numbered : m_pFades)
        if (numbered != nullptr)
            numbered->SetValue(fade);
}

void WS_RSGNodeHUXObject::UpdateAnimation()
{
    XMeshInstance* mesh = m_Object.GetMesh();
    if (mesh == nullptr)
        return;
    // Looked up on the first frame that has a mesh, then kept. A name the mesh lacks stays -1 and
    // is asked for again each frame.
    if (m_IdleAnim == -1)
        m_IdleAnim = FindAnim(m_IdleAnimation.m_HUXAnimationName);
    if (m_bRestartPending)
    {
        // The clip that played last must lose its weight before the next pose, or it would stay
        // mixed into it.
        SetWeight(m_LastAnim, 0.0f);
        mesh->ResetAllAnims();
        m_bRestartPending = false;
    }
    // A current animation takes precedence: this branch returns, so the idle is not posed in the
    // same frame, not even in the one where the response ends.
    if (m_CurrentAnim != -1)
    {
        if (m_bIsVisible && !m_Object.IsShown())
            m_Object.SetVisible(true);
        const uint32_t current = static_cast<uint32_t>(m_CurrentAnim);
        mesh->SetAnimPose(current, m_AnimTime, 1.0f);
        if (mesh->GetClipDuration(current) <= m_AnimTime)
        {
            // The overrun is dropped, not carried over: a clip of 2.0 posed at 2.03 starts again
            // from 0. The idle that follows a finished response starts from 0 too.
            m_AnimTime = 0.0f;
            if (!m_bLooping)
            {
                SetWeight(m_CurrentAnim, 0.0f);
                m_LastAnim = m_CurrentAnim;
                m_CurrentAnim = -1;
            }
            // Stands outside the looping test, so a looping response also destroys the node at the
            // end of its first round. Clearing the mark makes this happen once.
            if (m_bDestroyWhenDone)
            {
                SetDestroyed(true);
                m_bDestroyWhenDone = false;
            }
        }
        return;
    }
    if (IsDestroyed())
        m_Object.SetVisible(false);
    else if (m_bIsVisible)
    {
        m_Object.SetVisible(true);
        UpdateIdle();
    }
    else
        m_Object.SetVisible(false);
}

void WS_RSGNodeHUXObject::UpdateIdle()
{
    XMeshInstance* mesh = m_Object.GetMesh();
    if (mesh == nullptr || IsDestroyed() || m_IdleAnimation.m_HUXAnimationName.GetLength() == 0)
        return;
    // An idle name without an index falls back to clip 0.
    const uint32_t idle = m_IdleAnim >= 0 ? static_cast<uint32_t>(m_IdleAnim) : 0u;
    const float duration = mesh->GetClipDuration(idle);
    if (!m_bEnviromentalInfluenceOnIdle)
    {
        if (m_AnimTime >= duration)
            m_AnimTime = 0.0f;
        mesh->SetAnimPose(idle, m_AnimTime, 1.0f);
        return;
    }
    const WS_RunTimeSceneGraph* owner = WS_RunTimeSceneGraph::FindOwner(GetSceneGraph());
    // A graph without a run-time owner counts as no wind. At 0 the right variant is chosen with
    // weight 0 and the idle keeps the full weight.
    const float wind = owner != nullptr ? owner->GetWind().x : 0.0f;
    const int32_t active = wind < 0.0f ? m_LeftAnim : m_RightAnim;
    SetWeight(wind < 0.0f ? m_RightAnim : m_LeftAnim, 0.0f);
    // The strength is capped at 1 so that the two weights below add up to 1. A wind of -0.3 gives
    // the left variant 0.3 and the idle 0.7; -2.5 gives them 1 and 0.
    const float d = std::min(std::fabs(wind), 1.0f);
    // Both clips run on one clock and start again together at the end of the shorter: with lengths
    // 2.0 and 1.5 the wrap comes at 1.5, so neither is posed past its end.
    if (m_AnimTime >= std::min(duration, mesh->GetClipDuration(static_cast<uint32_t>(active))))
        m_AnimTime = 0.0f;
    mesh->SetAnimPose(static_cast<uint32_t>(active), m_AnimTime, d);
    mesh->SetAnimPose(idle, m_AnimTime, 1.0f - d);
}

void WS_RSGNodeHUXObject::StopIdle()
{
    if (m_bEnviromentalInfluenceOnIdle)
    {
        SetWeight(m_RightAnim, 0.0f);
        SetWeight(m_LeftAnim, 0.0f);
    }
    else if (m_IdleAnimation.m_HUXAnimationName.GetLength() != 0)
        SetWeight(m_IdleAnim >= 0 ? m_IdleAnim : 0, 0.0f);
}

void WS_RSGNodeHUXObject::PlayAnimation(const char* name, bool looping)
{
    XMeshInstance* mesh = m_Object.GetMesh();
    if (mesh == nullptr || IsDestroyed() || name == nullptr || name[0] == 0)
        return;
    const int32_t index = FindAnim(name);
    if (index < 0)
        return;
    // Asking again for the current animation leaves its clock and loop flag alone, so a caller may
    // repeat the request every frame without holding it at the start.
    if (index != m_CurrentAnim)
    {
        SetWeight(m_CurrentAnim, 0.0f);
        mesh->ResetAllAnims();
        m_CurrentAnim = m_LastAnim = index;
        m_AnimTime = 0.0f;
        m_bLooping = looping;
    }
    m_Object.SetVisible(true);
}

// The clock is not reset: the idle takes over at the time reached, or from 0 when that lies past
// its length.
void WS_RSGNodeHUXObject::StopAnimation()
{
    if (m_CurrentAnim == -1)
        return;
    SetWeight(m_CurrentAnim, 0.0f);
    m_CurrentAnim = -1;
}

bool WS_RSGNodeHUXObject::IsAnimationFinished(const char* name) const
{
    XMeshInstance* mesh = m_Object.GetMesh();
    if (mesh == nullptr || name == nullptr || name[0] == 0)
        return false;
    // A name the mesh lacks has no length to reach (measuring the first clip instead would
    // finish an animation that never played).
    const int32_t found = FindAnim(name);
    return found >= 0 && mesh->GetClipDuration(static_cast<uint32_t>(found)) <= m_AnimTime;
}
