// The node's transform and activity pass, activity changes and re-parenting.
#include <cmath>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "XMath/XMatrix4.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
// The bits whose change makes the pass rebuild the matrix, and those it clears after.
constexpr uint32_t kTransformBits =
    kWSDirty_Position | kWSDirty_Scale | kWSDirty_Rotation | kWSDirty_Descendants;
constexpr uint32_t kClearedBits = kTransformBits | kWSDirty_UpdateOnce;
} // namespace

void WS_SGNodeBase::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                float parentAngle)
{
    UpdateTransformPass(parentFlags, parentActive, parentMatrix, parentAngle, true);
}

void WS_SGNodeBase::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                float parentAngle)
{
    UpdateTransformPass(parentFlags, parentActive, parentMatrix, parentAngle, false);
}

void WS_SGNodeBase::UpdateTransformPass(uint32_t parentFlags, bool parentActive,
                                        const XMatrix4f& parentMatrix, float parentAngle, bool editor)
{
    // What changed above changes here too.
    if (parentFlags != 0)
    {
        if (parentFlags & kWSDirty_Position)
            DirtySet(kWSDirty_Position);
        if (parentFlags & kWSDirty_Rotation)
            DirtySet(kWSDirty_Rotation);
        if (parentFlags & kWSDirty_Scale)
            DirtySet(kWSDirty_Scale);
        if (parentFlags & kWSDirty_Descendants)
            DirtySet(kWSDirty_Descendants | kWSDirty_Draw);
    }
    m_bParentActive = parentActive;

    // An inactive branch keeps its flags, so it is brought up to date when it is active again.
    if (!parentActive && (m_Flags & kWSDirty_UpdateOnce) == 0)
        return;

    if (m_Flags & kTransformBits)
    {
        // Local first, then the parent: turn about the origin, then move. Scale stays out.
        XMatrix4f local;
        XMatrix4::SetIdentity(local);
        XMatrix4::PostTranslate(local, -m_Origin.x, -m_Origin.y, -m_Origin.z);
        XMatrix4::PostRotateZ(local, m_Angle * kPi / 180.0f);
        XMatrix4::PostTranslate(local, m_Translation.x, m_Translation.y, m_Translation.z);
        XMatrix4::Multiply(m_GlobalMatrix, local, parentMatrix);
        m_GlobalAngle = m_Angle + parentAngle;

        // The final position keeps the fractions; the matrix is snapped to whole units. Values
        // from files can lie far beyond any integer type, so the cut stays in floating point.
        m_FinalPos = {m_GlobalMatrix.m[3][0], m_GlobalMatrix.m[3][1], m_GlobalMatrix.m[3][2]};
        for (int axis = 0; axis < 3; ++axis)
            m_GlobalMatrix.m[3][axis] = std::trunc(m_GlobalMatrix.m[3][axis]);
    }
    if ((m_Flags & (kTransformBits | kWSDirty_Draw)) != 0 && m_pSceneGraph != nullptr)
        m_pSceneGraph->SetChanged();

    const bool childrenActive = m_bParentActive && m_bActive;
    for (WS_SGNodeBase* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
    {
        if (editor)
            child->__ED_Update(m_Flags, childrenActive, m_GlobalMatrix, m_GlobalAngle);
        else
            child->__RT_Update(m_Flags, childrenActive, m_GlobalMatrix, m_GlobalAngle);
    }
    m_Flags &= ~kClearedBits;
}

void WS_SGNodeBase::SetActive(bool active)
{
    if (active == m_bActive)
        return;
    m_bActive = active;
    // Direct children follow the new value; below them each node follows its own parent's flag.
    for (WS_SGNodeBase* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
    {
        child->m_bParentActive = active;
        struct Below
        {
            static void Follow(WS_SGNodeBase* node)
            {
                for (WS_SGNodeBase* c = node->m_pFirstChild; c != nullptr; c = c->m_pNextSibling)
                {
                    c->m_bParentActive = node->m_bActive;
                    Follow(c);
                }
            }
        };
        Below::Follow(child);
    }
    DirtyAllSet();
}

void WS_SGNodeBase::SetParent(WS_SGNodeBase* parent, bool keepLocal)
{
    // A parent that is this node or lies below it would close a loop that every walk of the tree
    // would follow for ever: such a link leaves the node a root.
    if (parent == this || (parent != nullptr && parent->IsBelow(this)))
        parent = nullptr;

    XVector3f position = m_Translation;
    const XVector3f scale = m_Scale;
    XVector3f parentPosition = {0, 0, 0};
    XVector3f parentScale = {1, 1, 1};
    if (!keepLocal)
    {
        // Neither the old parent's rotation nor its scale enters the remembered position.
        if (m_pParent != nullptr)
            position = {m_pParent->m_GlobalMatrix.m[3][0] + m_Translation.x,
                        m_pParent->m_GlobalMatrix.m[3][1] + m_Translation.y,
                        m_pParent->m_GlobalMatrix.m[3][2] + m_Translation.z};
        if (parent != nullptr)
        {
            parentPosition = parent->m_FinalPos;
            parent->GetAccumulatedScale(&parentScale.x, &parentScale.y, &parentScale.z);
        }
    }

    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);

    XVector3f newScale = scale;
    if (parent == nullptr)
    {
        m_pParent = nullptr;
        m_ParentID = XID();
        if (keepLocal)
            return;
    }
    else
    {
        parent->AddChild(this);
        m_ParentID = *parent->GetID();
        if (keepLocal)
            return;
        position = {(position.x - parentPosition.x) / parentScale.x,
                    (position.y - parentPosition.y) / parentScale.y,
                    (position.z - parentPosition.z) / parentScale.z};
        newScale = {scale.x / parentScale.x, scale.y / parentScale.y, scale.z / parentScale.z};
    }

    SetTranslation(position);
    if (newScale.x != m_Scale.x || newScale.y != m_Scale.y || newScale.z != m_Scale.z)
    {
        m_Scale = newScale;
        DirtySet(kWSDirty_Scale);
    }
}
