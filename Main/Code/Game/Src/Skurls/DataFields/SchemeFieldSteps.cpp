/*
 * Gives the scheme fields their row ids, their check for an editable scheme and their way into the
 * lobby. Both lobby writers select the option table first, so that their options land in the one
 * for the current mode.
 */
#include "Skurls/DataFields/SchemeFieldSteps.h"

#include "HuxScript/Datum.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/SchemeList.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace SchemeFieldSteps
{
namespace
{
constexpr uint32_t kOnlineTable = 0;
constexpr uint32_t kOfflineTable = 1;
} // namespace

uint16_t SchemeRowType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_SCHEME;
}

uint16_t EquipRowType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_EQUIP;
}

uint32_t SchemeRow(uint32_t index)
{
    // The type fills the high half and a 1-based index the low half: index 0 gives 1, leaving 0 to
    // mean no entry.
    return static_cast<uint32_t>(SchemeRowType()) << 16 | ((index + 1) & 0xFFFFu);
}

bool IsCurrentSchemeEditable()
{
    const int32_t found = SchemeList::FindScheme(g_CurrentScheme.GetName());
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return found >= 0 && SchemeList::IsUserScheme(static_cast<uint32_t>(found));
}

bool ShowEditable(cNDS_FieldRequest& request)
{
    if (!IsCurrentSchemeEditable())
    {
        RefuseAndDim(request);
        return false;
    }
    SetColour(request, 255, 255, 255, 255);
    return true;
}

void SelectLobbyTable(NetSetup& lobby)
{
    lobby.SetOptionTable(lobby.IsOnline() ? kOnlineTable : kOfflineTable);
}

void MirrorChoice(int32_t key, int32_t row)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    // MirrorChoice raises the changed mark after one option; PublishCurrentScheme clears it after
    // writing them all.
    SelectLobbyTable(*lobby);
    lobby->SetOption(key, row);
    lobby->SetOption(NetSetup::kSchemeChangedOption, 1);
}

void PublishCurrentScheme()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    SelectLobbyTable(*lobby);
    lobby->SetOptionsFromScheme(g_CurrentScheme);
    lobby->SetOption(NetSetup::kSchemeChangedOption, 0);
}
} // namespace SchemeFieldSteps
