// The item's per-frame transform and colour update: what changed above it marks what it must
// rebuild, its matrices are rebuilt from its geometry under its parent's, and its colours are
// combined with its parent's; then its children follow.
#include <cmath>
#include <cstring>

#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix4.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// Row vectors: a point is multiplied from the left, so a × b applies a first.
XMatrix4f Multiply(const XMatrix4f& a, const XMatrix4f& b)
{
    XMatrix4f out;
    XMatrix4::Multiply(out, a, b);
    return out;
}

XMatrix4f Translation(float x, float y)
{
    XMatrix4f m;
    XMatrix4::MakeTranslation(m, x, y, 0.0f);
    return m;
}

// Axis rows of length 0 or 1 are left as they are.
void NormaliseAxes(XMatrix4f& m)
{
    for (int r = 0; r < 3; ++r)
    {
        const float length = XMath::Sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
        if (length == 0.0f || length == 1.0f)
            continue;
        for (int c = 0; c < 3; ++c)
            m.m[r][c] /= length;
    }
}

float SideLockOffset(int32_t lock, float size)
{
    const float offset = lock == 2 ? -size / 2.0f : (lock == 1 ? size / 2.0f : 0.0f);
    return std::trunc(offset);
}
} // namespace

void cIP2_2DP::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                      const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    m_LinkID = m_ID;
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr)
        return;
    // While editing every item follows its parent, so the layout can be moved as a whole.
    const bool editing = !system->GetClock().IsRunning();
    if (parentDirty != 0)
    {
        if ((parentDirty & kDirty_Position) != 0 && (HasFlagBits(kFlag_InheritPos) || editing))
            m_Dirty |= kDirty_Position;
        if (((parentDirty | m_Dirty) & kDirty_Rotation) != 0)
            m_Dirty |= (HasFlagBits(kFlag_InheritRotation) ? kDirty_Rotation : 0u) | kDirty_Position;
        if (((parentDirty | m_Dirty) & kDirty_Scale) != 0)
            m_Dirty |= (HasFlagBits(kFlag_InheritScale) ? kDirty_Scale : 0u) | kDirty_Position;
        if ((parentDirty & kDirty_Colour) != 0 && HasFlagBits(kFlag_InheritColour))
            m_Dirty |= kDirty_Colour | kDirty_Redraw;
    }
    SetFlagBits(kFlag_ParentActive, parentActive);

    const bool inheritPos = HasFlagBits(kFlag_InheritPos);
    const bool inheritScale = HasFlagBits(kFlag_InheritScale);
    const bool inheritRotation = HasFlagBits(kFlag_InheritRotation);
    if ((m_Dirty & 0x0Fu) != 0)
    {
        XMatrix4f local = Translation(SideLockOffset(m_SideLockX, m_Rect.w), -SideLockOffset(m_SideLockY, m_Rect.h));
        XMatrix4f scale = XMatrix4::Identity();
        for (int i = 0; i < 3; ++i)
            scale.m[i][i] = m_Scale[i];
        local = Multiply(local, scale);
        const float radians = m_Angle * 3.1415927f / 180.0f;
        XMatrix4f rotation = XMatrix4::Identity();
        rotation.m[0][0] = XMath::Cos(radians);
        rotation.m[0][1] = XMath::Sin(radians);
        rotation.m[1][0] = -XMath::Sin(radians);
        rotation.m[1][1] = XMath::Cos(radians);
        local = Multiply(local, rotation);
        float x = GetX();
        float y = GetY();
        if (m_bAnchorX != 0)
            x = std::trunc(x / 1920.0f * system->GetScreenSize().width);
        if (m_bAnchorY != 0)
            y = std::trunc(y / 1080.0f * system->GetScreenSize().height);
        local = Multiply(local, Translation(x, y));
        m_LocalMatrix = local;

        XMatrix4f parent = parentMatrix;
        if (!inheritScale)
            NormaliseAxes(parent);
        // The run-time UI: an item that does not inherit its position stays where it is put.
        if (!inheritPos && !editing)
            parent.m[3][0] = parent.m[3][1] = parent.m[3][2] = 0.0f;
        const XMatrix4f placed = Multiply(local, parent);
        m_FinalPos[0] = placed.m[3][0];
        m_FinalPos[1] = placed.m[3][1];

        XMatrix4f world;
        if (inheritPos && inheritScale && inheritRotation)
            world = Multiply(local, parentMatrix);
        else
        {
            XMatrix4f orientation = XMatrix4::Identity();
            if (inheritRotation)
                orientation = parent;
            else if (inheritScale)
                for (int i = 0; i < 3; ++i)
                    orientation.m[i][i] = parentMatrix.m[i][i];
            if (!inheritScale)
                NormaliseAxes(orientation);
            world = Multiply(local, orientation);
            world.m[3][0] = m_FinalPos[0];
            world.m[3][1] = m_FinalPos[1];
        }
        if (inheritPos && inheritScale && inheritRotation)
        {
            m_FinalPos[0] = world.m[3][0];
            m_FinalPos[1] = world.m[3][1];
        }
        for (int i = 0; i < 3; ++i)
        {
            m_FinalScale[i] = world.m[i][i];
            world.m[3][i] = std::trunc(world.m[3][i]);
        }
        m_WorldMatrix = world;
        if (HasFlagBits(kFlag_Scissorable))
        {
            const float w = m_Rect.w * world.m[0][0];
            const float h = m_Rect.h * world.m[1][1];
            m_ScissorRect = cIP2_Rect{world.m[3][0] - w / 2.0f, world.m[3][1] + h / 2.0f, w, h};
        }
        if ((m_Dirty & kDirty_Colour) != 0)
        {
            std::memcpy(m_FinalColours.c, m_Colours.c, sizeof(m_FinalColours.c));
            if (HasFlagBits(kFlag_InheritColour))
                for (int corner = 0; corner < 4; ++corner)
                    for (int k = 0; k < 4; ++k)
                        m_FinalColours.c[corner][k] *= parentColours.c[corner][k];
            m_FinalColours.flags |= cIP2_ColourQuad::kChanged;
        }
    }
    if ((m_Dirty & 0x1Fu) != 0 && m_pScene != nullptr)
        m_pScene->SetDirty(true);
    if (recurse && !UpdateChildren(time, step))
        return;
    m_Dirty &= ~0x4Fu;
    if (m_NDSID.TickAutoDirty())
    {
        m_Dirty |= kDirty_Data;
        m_bDataSent = 1;
        m_bDataCurrent = 0;
    }
    else if (m_bDataCurrent != 0)
        return;
    if (IsShown() && cNDS_ID::IsSet(m_NDSID.m_FieldID))
        UpdateData();
}

bool cIP2_2DP::UpdateChildren(double time, float step)
{
    // A child's callbacks (its lock, its pull) may delete the child, its next sibling or this
    // item: after a deletion each is checked before it is read.
    const bool shown = IsActive() && HasFlagBits(kFlag_ParentActive);
    cIP2_2DScene::ItemWalk walk(m_pScene);
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr;)
    {
        cIP2_2DP* const next = child->m_pNext;
        walk.Mark();
        child->Update(m_Dirty, shown, m_WorldMatrix, m_FinalColours, true, time, step);
        if (!walk.AnyGone())
            child = child->m_pNext;
        else if (walk.Gone(this))
            return false;
        else if (!walk.Gone(child) && child->m_pParent == this)
            child = child->m_pNext;
        else if (next != nullptr && !walk.Gone(next) && next->m_pParent == this)
            child = next;
        else
            break; // the rest of the list changed under the walk: its update waits a frame
    }
    return true;
}
