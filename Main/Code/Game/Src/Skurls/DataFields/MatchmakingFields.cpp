/*
 * Answers the matchmaking screen's requests from the lobby's member status and match attributes.
 * PlayerRows turns the occupied slots into row ids; the name, avatar and local group fields get
 * such an id back, resolve it with SlotOf and fill the request from that slot. The remaining
 * fields describe the search as a whole and do not look at the row. Reading and setting share one
 * callback, told apart by m_bSet, and the player count buttons use it to change the attributes of
 * the search.
 */
#include "Skurls/DataFields/MatchmakingFields.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/MatchTeamFields.h"
#include "Skurls/Online/NetSetup.h"
#include "WorldSystem/Ids/XID.h"
#include "XCtr/XFloatConvert.h"

namespace
{
// The placeholder avatar of a seat no player fills yet.
constexpr uint16_t kSearchingAvatar = 436;

const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// The mask keeps a large index from spilling into the type: index 0x10001 ends up as 1.
uint32_t Xid(uint16_t type, uint32_t index)
{
    return uint32_t(type) << 16 | (index & 0xFFFFu);
}

// The status slot a GAME_MATCHMAKING_PLAYER id names; null for another id, index 0 or past the
// four seats (the id comes from scene data).
const MatchmakingStatus::Slot* SlotOf(uint32_t xid)
{
    const XID id(static_cast<uint16_t>(xid >> 16), static_cast<uint16_t>(xid & 0xFFFFu));
    return static_cast<const MatchmakingStatus::Slot*>(id.GetObject(Types().GAME_MATCHMAKING_PLAYER));
}

// Checks type and nonzero index but not the number of seats. Index 9 passes here and then gets
// null from SlotOf, so callers test both: PlayerName answers 1 for a foreign id but 0 for a seat
// that does not exist.
bool IsPlayerId(uint32_t xid)
{
    return (xid >> 16) == Types().GAME_MATCHMAKING_PLAYER && (xid & 0xFFFFu) != 0;
}

uint32_t PlayerRows(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const MatchmakingStatus& status = lobby->GetLobbyMembers();
    std::vector<uint32_t> rows;
    for (uint32_t n = 0; n < MatchmakingStatus::kSlots; ++n)
    {
        // The id carries the slot's own position, not a running count: with slots 0 and 2 in use
        // the rows are 1 and 3. SlotOf depends on this to find the same slot again.
        const MatchmakingStatus::Slot& slot = status.slots[n];
        // Once the match is made only the players found keep their rows.
        if (slot.slotInUse && (!status.matchingComplete || slot.playerFound))
            rows.push_back(Xid(Types().GAME_MATCHMAKING_PLAYER, n + 1));
    }
    // The result of filling is not passed on: the field answers 1 even when no slot gives a row.
    FillRows(*request, rows.data(), static_cast<uint32_t>(rows.size()), -1);
    CopyContext(*request);
    return 1;
}

uint32_t PlayerName(cNDS_FieldRequest* request)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    // Another id shows nothing: the item keeps its own text.
    if (!IsPlayerId(request->m_InID))
        return request->m_Text.Clear(), 1;
    const MatchmakingStatus::Slot* slot = SlotOf(request->m_InID);
    if (slot == nullptr)
        return 0;
    request->m_Value = 0;
    CopyContext(*request);
    if (slot->playerFound)
    {
        request->m_Text.Set(CutPlayerName(slot->playerName));
    }
    else
    {
        std::string searching;
        TranslateText("Gui.Common.Searching", "Gui.Common.Searching", searching);
        request->m_Text.Set(searching.c_str());
    }
    // Both branches leave a finished text, a player's name or the translated line. Clearing the id
    // keeps an earlier text key from remaining beside it.
    request->m_TextID.Clear();
    request->m_bTextResolved = 0;
    request->m_bTextLocalised = 1;
    if (request->m_bSet)
        lobby->RequestGamerDetails(NetSetup::GetActiveGamer().GetGamerCode(), slot->confabCode, false, -1);
    return 1;
}

uint32_t PlayerAvatar(cNDS_FieldRequest* request)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    // Unlike PlayerName, a foreign id or a missing seat is no failure here: both end at the
    // placeholder below, as does a seat still searching.
    const MatchmakingStatus::Slot* slot = IsPlayerId(request->m_InID) ? SlotOf(request->m_InID) : nullptr;
    if (slot != nullptr && slot->playerFound)
    {
        const uint32_t avatar = lobby->GetGamerAvatar(HuxPlatform::Gamer(slot->confabCode, 0), 0, -1);
        // An avatar id counts only with both a type and an index. 0x00050000 has no index, so a
        // player who was found still gets the placeholder.
        if ((avatar >> 16) != 0 && (avatar & 0xFFFFu) != 0)
        {
            request->SetTexture(avatar);
            return 1;
        }
    }
    request->SetTexture(Xid(Types().RMUI_TYPE_TEXTURE, kSearchingAvatar));
    return 1;
}

uint32_t SearchTime(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    // The time comes from the service's page: one past what an int holds, or not a number, must
    // not be converted as it is.
    request->m_Value = XFloatToInt32(lobby->GetLobbyMembers().time);
    // A negative time shows as a single space, while 0 shows as "0".
    if (request->m_Value < 0)
        request->m_Text.Set(" ");
    else
        request->m_Text.Format("%d", request->m_Value);
    request->m_bTextLocalised = 0;
    return 1;
}

uint32_t SchemeLevel(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    ShowTextID(*request, "Scheme.Deathmatch.Beginner");
    // The first attribute that is not 0 decides, in this order: with both beginner and pro set,
    // the beginner text is shown.
    if (lobby->GetMatchAttr(NetSetup::kAttr_SchemeBeginner) != 0)
        ShowTextID(*request, "FE.Scheme.Beginner");
    else if (lobby->GetMatchAttr(NetSetup::kAttr_SchemeIntermediate) != 0)
        ShowTextID(*request, "FE.Scheme.Intermediate");
    else if (lobby->GetMatchAttr(NetSetup::kAttr_SchemePro) != 0)
        ShowTextID(*request, "FE.Scheme.Pro");
    else
        SetText(*request, "no scheme set");
    return 1;
}

uint32_t MatchPlayerCount(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const MatchmakingStatus& status = lobby->GetLobbyMembers();
    // Tested from the largest count down, so the highest flag wins if several are set: 6 and 2
    // together show 6.
    if (status.numPlayers6)
        ShowTextID(*request, "FE.Multiplayer.6Players"), request->m_Value = 6;
    else if (status.numPlayers4)
        ShowTextID(*request, "FE.Multiplayer.4Players"), request->m_Value = 4;
    else if (status.numPlayers2)
        ShowTextID(*request, "FE.Multiplayer.2Players"), request->m_Value = 2;
    else
    {
        request->m_Text.Set("NO PLAYERS SELECTED");
        request->m_bTextLocalised = 0;
        request->m_Value = 0;
    }
    return 1;
}

// The three player-count buttons are radio buttons over the searched counts; the screen that
// starts the search sends them.
template <uint32_t Attr> uint32_t PlayerCountButton(cNDS_FieldRequest* request)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    if (request->m_bSet)
    {
        // Writes all three attributes, not just its own, so one count is left chosen: pressing the
        // button for four stores 0, 1, 0. Pressing it again changes nothing, so a button cannot be
        // switched off by itself.
        for (uint32_t attr : {NetSetup::kAttr_NumPlayers2, NetSetup::kAttr_NumPlayers4, NetSetup::kAttr_NumPlayers6})
            lobby->SetMatchAttr(attr, attr == Attr ? 1 : 0);
        request->m_Value = 1;
        return 1;
    }
    request->m_Value = lobby->GetMatchAttr(Attr);
    return 1;
}

uint32_t PlayerLocalGroup(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    if (!IsPlayerId(request->m_InID))
        return 1;
    CopyContext(*request);
    // A seat still searching keeps this 0, since the group is looked up only for a player who was
    // found.
    request->m_Value = 0;
    const MatchmakingStatus::Slot* slot = SlotOf(request->m_InID);
    if (slot == nullptr)
        return 0;
    if (slot->playerFound)
    {
        const int32_t group = lobby->GetLobbySlotOfGamer(slot->confabCode);
        request->m_Value = group;
        // Team ids count from 1 while the value counts from 0: group 1 gives value 1 and index 2.
        request->m_OutID = Xid(Types().GAME_TEAM, static_cast<uint32_t>(group + 1));
    }
    return 1;
}

// Each count button learns its attribute from the template argument given here. Exchanging two of
// these entries would make a button search for another number of players.
constexpr DataFieldRow kFields[] = {
    {534, &PlayerRows},
    {535, &PlayerName},
    {536, &PlayerAvatar},
    {537, &SearchTime},
    {538, &SchemeLevel},
    {539, &MatchPlayerCount},
    {540, &PlayerCountButton<NetSetup::kAttr_NumPlayers2>},
    {541, &PlayerCountButton<NetSetup::kAttr_NumPlayers4>},
    {542, &PlayerCountButton<NetSetup::kAttr_NumPlayers6>},
    {569, &PlayerLocalGroup},
};
} // namespace

bool RegisterMatchmakingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
