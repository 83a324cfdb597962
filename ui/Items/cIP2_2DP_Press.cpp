// An item pressed and released by the pointer, clicked, and activated: a click sends the item's
// data on and then takes the item's way out of its screen.
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}

bool BothHalves(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}
} // namespace

void cIP2_2DP::OnPress()
{
    // "Accept pressed" and "released" go on from where a run cut short left them.
    if (m_pEventSystem != nullptr)
        m_pEventSystem->ActivateEvent(29, true, cIP2_2DEventSys::kKeepTime);
    SetFlagBits(kFlag_Clicked, true);
}

void cIP2_2DP::OnRelease()
{
    const int32_t mode = ClickMode();
    if (m_pEventSystem != nullptr && (mode == 0 || mode == 2))
        m_pEventSystem->ActivateEvent(30, true, cIP2_2DEventSys::kKeepTime);
    OnClick(0);
    SetFlag(kDirty_Redraw);
    SetFlagBits(kFlag_Clicked, false);
}

bool cIP2_2DP::OnClick(uint32_t flags)
{
    if ((flags & kClick_Press) != 0)
        return false;
    const int32_t mode = ClickMode();
    if ((mode == 0 || mode == 1) && !m_SoundName_Clicked.IsEmpty())
        PlaySound(m_SoundName_Clicked.GetString());
    // Released away from the item (or any other mode): no click.
    if (mode != 0 && mode != 2)
        return false;
    MarkDirtyActionGroup();
    SetFlag(kDirty_Data);
    m_bDataSent = 1;
    SetDataDirty();
    UpdateData();
    PushNDSContext(m_NDSID.m_SendToOnAcceptID);
    return Activate();
}

bool cIP2_2DP::Activate()
{
    return m_NDSID.GetNavBack() ? NavigateBack() : Flow_Exit(0);
}

bool cIP2_2DP::Flow_Exit(uint32_t exitId)
{
    if (!BothHalves(exitId))
        exitId = m_NDSID.m_ExitID;
    if (!BothHalves(exitId))
        return false;
    if (m_pScene == nullptr || m_pScene->GetFlowScene() == nullptr)
        return false;
    // Flow scenes hold no links yet: an exit leads nowhere and the click is taken.
    return true;
}

bool cIP2_2DP::NavigateBack()
{
    // Flows keep no scenes to return to yet: with or without a flow scene there is none.
    return false;
}
