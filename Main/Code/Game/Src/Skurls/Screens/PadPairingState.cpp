#include "Skurls/Screens/PadPairingState.h"

#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/SceneMessages.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{

// The first free local lobby slot, -1 when all four are taken.
int32_t FreeLocalSlot(const NetSetup& lobby)
{
    for (int32_t slot = 0; slot < int32_t(NetSetup::kLocalPlayers); ++slot)
        if (!lobby.IsLocalPlayerPresent(slot))
            return slot;
    return -1;
}

void SetUiUser(int32_t guiUser)
{
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->GetInputSystem().SetExclusiveUser(guiUser);
}
} // namespace

PadPairingState& PadPairingState::Get()
{
    static PadPairingState state;
    return state;
}

uint32_t PadPairingState::HandleMessage(cIP2_2DP* item, uint32_t message)
{
    // The flow's leave ends the visit at once, rather than when the screen goes and its exit
    // comes: until then the UI would go on taking any user's input. Leaving twice is harmless.
    if (message == SceneMessages::kFlowLeave)
    {
        Leave();
        return 1;
    }
    return SceneMessages::Dispatch(
        message, [&] { Enter(item); }, [&] { Update(); }, [&] { Leave(); });
}

void PadPairingState::Enter(cIP2_2DP* item)
{
    // Each visit pairs one pad, whatever the last visit left.
    m_user = kNoUser;
    m_paired = false;
    m_gamer.Reset();
    m_item = item;
    m_scene = item != nullptr ? item->GetScene() : nullptr;
    m_navBack = m_scene != nullptr ? m_scene->GetItemByName("MNU_NavBack") : nullptr;
    m_pairingPad = m_scene != nullptr ? m_scene->GetItemByName("MNU_PairingPad") : nullptr;
    if (m_pairingPad != nullptr)
        m_pairingPad->SetActive(false);
    RawInputTranslator::SetLastInputMethod(kTouchInputMethod);
    UserMan::ClearPadPressTable();
    m_latchesClean = false;
    // Any user's input reaches the scene: the press may come from a pad no user reads yet.
    SetUiUser(-1);
}

int32_t PadPairingState::ChooseTeam(uint32_t owner, int32_t slot)
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    const NetSetup* lobby = NetSetup::GetInstance();
    // The owner's teams, as places in the whole list.
    std::vector<uint32_t> owned;
    for (uint32_t i = 0; teams != nullptr && i < teams->GetNumTeams(); ++i)
        if (teams->GetTeam(i)->GetOwner() == owner)
            owned.push_back(i);
    // No team to give: the slot cannot be seated.
    if (owned.empty() || lobby == nullptr)
        return -1;
    size_t chosen = 0;
    for (int32_t before = 0; before < slot; ++before)
    {
        const UserTeam* taken = lobby->GetLocalPlayerTeam(before);
        if (taken != nullptr && taken->GetDisplayTeamName() == teams->GetTeam(owned[chosen])->GetDisplayTeamName())
            chosen = (chosen + 1) % owned.size();
    }
    return int32_t(owned[chosen]);
}

void PadPairingState::Update()
{
    if (m_paired)
        return;
    int32_t pad = -1;
    if (UserMan::CountConnectedPads() >= 2)
    {
        // Several pads: the one that pressed and let go of "A" joins.
        pad = UserMan::FindPadReleased("A");
        if (pad < 0)
            return;
    }
    NetSetup* lobby = NetSetup::GetInstance();
    const uint32_t owner = UserMan::GetPrimaryUser();
    // With the four local slots taken, or no team to seat the player with, the scene keeps
    // waiting: the player may go back.
    const int32_t slot = lobby != nullptr ? FreeLocalSlot(*lobby) : -1;
    const int32_t team = slot >= 0 ? ChooseTeam(owner, slot) : -1;
    if (team < 0)
        return;
    const GamerSibling gamer = UserMan::GetUserGamerSibling(owner);
    const uint32_t guest = UserMan::AddGuestUser(gamer, pad);
    if (guest == UserMan::kNoUser)
        return;
    const int32_t seated = lobby->AddLocalPlayer(static_cast<const char*>(UserMan::GetUserName(guest)));
    UserTeam copy = UserTeamMan::GetInstance()->GetTeamCopy(static_cast<uint32_t>(team));
    copy.GetRewards().Clear();
    lobby->SetLocalPlayerTeam(seated, copy);
    UserMan::SetUserPlayerIndex(guest, static_cast<uint32_t>(seated));
    if (NUI_Cache* cache = NUI_Cache::GetInstance(); cache != nullptr && seated < int32_t(NUI_Cache::kLocalUsers))
        cache->LocalUsers[seated] = static_cast<int32_t>(guest);
    if (m_navBack != nullptr)
        m_navBack->PlayEvent(kBackEvent, 0, 0, m_navBack->GetFullID(), 0.0f);
    m_user = static_cast<int32_t>(guest);
    m_gamer = gamer;
    m_paired = true;
}

void PadPairingState::Leave()
{
    if (!m_latchesClean)
    {
        UserMan::ClearPadPressTable();
        m_latchesClean = true;
    }
    m_scene = nullptr;
    m_item = nullptr;
    m_navBack = nullptr;
    m_pairingPad = nullptr;
    m_user = kNoUser;
    m_paired = false;
    m_gamer.Reset();
    SetUiUser(UserMan::MapUserToGui(UserMan::GetPrimaryUser()));
}
