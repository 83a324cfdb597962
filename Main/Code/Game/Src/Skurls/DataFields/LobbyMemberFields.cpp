#include "Skurls/DataFields/LobbyMemberFields.h"

#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/MatchTeamFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetSetup.h"

namespace
{
// The host lobby's options, which hold every member's colour and creature count.
constexpr uint32_t kHostOptionTable = 0;

uint16_t GamerIdType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_GAMER_ID;
}

// The member (0 to 3) a GAME_GAMER_ID id names; -1 for another id, index 0 or past the four
// members (the ids come from scene data and lobby pages).
int32_t MemberOf(uint32_t xid)
{
    const uint32_t index = xid & 0xFFFFu;
    if ((xid >> 16) != GamerIdType() || index == 0 || index > NetSetup::kLobbyMemberSlots)
        return -1;
    return static_cast<int32_t>(index) - 1;
}

bool IsMemberId(uint32_t xid)
{
    return (xid >> 16) == GamerIdType() && (xid & 0xFFFFu) != 0;
}

// The row's member: the index of the id two items up, whatever its type; -1 when none or when
// that seat is empty.
int32_t RowMember(const cNDS_FieldRequest& request, const NetSetup& lobby)
{
    const uint32_t xid = AncestorValue(request, 2);
    const uint32_t index = xid & 0xFFFFu;
    if ((xid >> 16) == 0 || index == 0 || index > NetSetup::kLobbyMemberSlots)
        return -1;
    const int32_t member = static_cast<int32_t>(index) - 1;
    return lobby.IsPlayerSlotInUse(member) ? member : -1;
}

// A row of a choice list: its 1-based index r when both halves are set; 0 otherwise.
uint32_t ChoiceRow(uint32_t xid)
{
    return (xid >> 16) != 0 ? (xid & 0xFFFFu) : 0u;
}

void ShowTeamColour(cNDS_FieldRequest& request, int32_t colour)
{
    SetStoredColour(request, *TeamColourTable::Get(static_cast<uint32_t>(colour)), true);
}

uint32_t MemberName(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t member = MemberOf(request->m_InID);
    if (member >= 0)
        SetText(*request, CutPlayerName(lobby->GetPlayerName(member)));
    else
        BlankText(*request);
    return 1;
}

uint32_t Unused(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MemberMark(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    SetText(*request, IsMemberId(request->m_InID) ? " " : "-");
    return 1;
}

uint32_t MemberAvatar(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->SetDefaultTexture();
    request->m_Value = 0;
    request->m_MaxValue = 0;
    BlankText(*request);
    const uint32_t xid = request->m_InID;
    if ((xid >> 16) == 0 || (xid & 0xFFFFu) == 0)
        return 1;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const uint32_t avatar = cache != nullptr ? cache->GetGamerPicture(xid) : 0u;
    // Until the picture has arrived the item asks again at its next update.
    if ((avatar >> 16) == 0 || (avatar & 0xFFFFu) == 0)
        return 0;
    request->SetTexture(avatar);
    return 1;
}

// The start of the row's option fields: the lobby with the host options selected, and the row's
// member (-1 none); null without a request or the lobby.
NetSetup* BeginRowOption(cNDS_FieldRequest* request, int32_t* member)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return nullptr;
    CopyContext(*request);
    lobby->SetOptionTable(kHostOptionTable);
    *member = RowMember(*request, *lobby);
    return lobby;
}

uint32_t MemberColour(cNDS_FieldRequest* request)
{
    int32_t member = -1;
    NetSetup* lobby = BeginRowOption(request, &member);
    if (lobby == nullptr)
        return 0;
    const int32_t key = member >= 0 ? lobby->GetPlayerOptionKey(member) : NetSetup::kNoOption;
    if (request->m_InID >> 16 == GamerIdType())
    {
        const int32_t colour = member >= 0 ? lobby->GetOption(key) : -1;
        if (colour >= 0)
        {
            SetText(*request, lobby->GetOptionChoiceName(key, colour));
            ShowTeamColour(*request, colour);
        }
        return 1;
    }
    const uint32_t row = ChoiceRow(request->m_InID);
    if (row == 0)
        return 1;
    if (request->m_bSet && member >= 0)
        lobby->SetOption(key, static_cast<int32_t>(row) - 1);
    BlankText(*request);
    ShowTeamColour(*request, static_cast<int32_t>(row) - 1);
    return 1;
}

uint32_t MemberCreatureCount(cNDS_FieldRequest* request)
{
    int32_t member = -1;
    NetSetup* lobby = BeginRowOption(request, &member);
    if (lobby == nullptr)
        return 0;
    if (request->m_InID >> 16 == GamerIdType())
    {
        if (member >= 0)
        {
            const int32_t key = lobby->GetPlayerSkurlCountKey(member);
            SetText(*request, lobby->GetOptionChoiceName(key, lobby->GetOption(key)));
        }
        return 1;
    }
    const uint32_t row = ChoiceRow(request->m_InID);
    if (row == 0)
        return 1;
    if (request->m_bSet)
    {
        if (member < 0)
            return 0;
        lobby->SetOption(lobby->GetPlayerSkurlCountKey(member), static_cast<int32_t>(row) - 1);
    }
    // Every member's count offers the same choices: member 0's names them.
    SetText(*request, lobby->GetOptionChoiceName(lobby->GetPlayerSkurlCountKey(0), static_cast<int32_t>(row) - 1));
    return 1;
}

uint32_t MemberReady(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t member = MemberOf(request->m_InID);
    if (member < 0)
    {
        SetText(*request, "Not Ready");
        return 1;
    }
    const bool ready = lobby->IsPlayerReady(member);
    request->m_Value = ready ? 1 : 0;
    ShowTextID(*request, ready ? "FE.Multiplayer.Ready" : "FE.Multiplayer.NotReady");
    // Answered so that the state shows; the item runs the field again at its next update.
    return 1;
}

uint32_t HeardMembers(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    std::vector<uint32_t> rows;
    for (int32_t member = 0; member < int32_t(NetSetup::kLobbyMemberSlots); ++member)
        if (lobby->IsPlayerSlotInUse(member) && !lobby->IsPlayerMuted(member))
            rows.push_back(uint32_t(GamerIdType()) << 16 | uint32_t(member + 1));
    return FillRows(*request, rows.data(), static_cast<uint32_t>(rows.size()), -1);
}

uint32_t KickMember(cNDS_FieldRequest* request)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    return ActOnSet(request, [lobby](cNDS_FieldRequest& set) {
        const int32_t member = MemberOf(set.m_InID);
        if (member >= 0)
            lobby->KickPlayer(member);
    });
}

uint32_t ToggleMemberMute(cNDS_FieldRequest* request)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    return ActOnSet(request, [lobby](cNDS_FieldRequest& set) {
        const int32_t member = MemberOf(set.m_InID);
        // The member's own mute flips: with voice off for the whole front end every member reads
        // muted, and flipping that would only ever unmute, losing a mute after two presses.
        if (member >= 0)
            lobby->SetPlayerMuted(member, !lobby->GetVoiceChat().IsMuted(lobby->GetMemberRival(member)));
    });
}

uint32_t IsGamerIdRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    request->m_OutID = 0;
    return request->m_InID >> 16 == GamerIdType() ? 1u : 0u;
}

uint32_t MemberRowId(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const bool member = IsMemberId(request->m_InID);
    request->m_OutID = member ? request->m_InID : 0u;
    return member ? 1u : 0u;
}

constexpr DataFieldRow kFields[] = {
    {210, &MemberName},
    {211, &Unused},
    {212, &MemberMark},
    {213, &Unused},
    {214, &MemberAvatar},
    {215, &MemberColour},
    {216, &MemberCreatureCount},
    {217, &Unused},
    {223, &MemberReady},
    {307, &HeardMembers},
    {526, &KickMember},
    {527, &ToggleMemberMute},
    {675, &IsGamerIdRow},
    {676, &MemberRowId},
};
} // namespace

bool RegisterLobbyMemberFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
