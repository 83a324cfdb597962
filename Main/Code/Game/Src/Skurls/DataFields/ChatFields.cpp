/*
 * Answers the chat panel's data fields, each a handler that gets a request and either fills it or,
 * when its set flag is on, acts on it. Typed lines and the read mark go to NetChat, while the list
 * and the names come from the live match session, asked for anew at each request. A name's colour
 * comes from the match description first and from the lobby's options second, with white laid down
 * beforehand as the fallback.
 */
#include "Skurls/DataFields/ChatFields.h"

#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetChat.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
const XID_TypeNumbers& Types()
{
    // Called for its effect alone, before the global numbers are read; keep this order.
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// Whether the match session exists and is pending or running; its handle filled.
bool SessionLive(HuxPlatform::Confab& session)
{
    // The handle is filled even when the answer is false, so callers use it only after true.
    session = Platform::GetConfab();
    return session.IsValid() && session.IsActive();
}

// The colour of a team colour table entry (bytes red, green, blue, alpha in memory), opaque.
void SetTableColour(cNDS_FieldRequest& request, uint32_t index)
{
    // The table entry is read byte by byte in memory order; its fourth byte is ignored, since the
    // alpha passed is fixed at 255.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(index));
    SetColour(request, 255, bytes[0], bytes[1], bytes[2]);
}

void SetWhite(cNDS_FieldRequest& request)
{
    SetColour(request, 255, 255, 255, 255);
}

uint32_t ChatInput(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (!request->m_bSet)
    {
        // Nothing over what the player is typing.
        request->m_Text.Set("");
        return 1;
    }
    const cIP2_2DTextEntry* entry = BoundTextEntry(*request);
    NetChat* chat = NetChat::GetInstance();
    // An empty line is not sent, but the entry is still emptied below.
    if (entry != nullptr && chat != nullptr && !entry->GetText().IsEmpty())
        chat->SubmitLine(entry->GetText());
    // The force flag goes with the empty text so that the committed line is replaced, unlike the
    // plain read above, which leaves the typing alone.
    request->m_bForceText = 1;
    SetText(*request, "");
    return 1;
}

uint32_t ChatPlayerList(cNDS_FieldRequest* request)
{
    HuxPlatform::Confab session;
    if (request == nullptr || request->m_pStore == nullptr || !SessionLive(session))
        return 0;
    const uint32_t count = static_cast<uint32_t>(session.GetRivals().size());
    return FillIdList(*request, Types().GAME_USER, count, count + 1);
}

// The colour of a participant: its match team's while the match is described, else the colour
// its lobby slot chose. The indices come from other machines: one outside its table is white.
void SetParticipantColour(cNDS_FieldRequest& request, const HuxPlatform::Rival& rival, const NetSetup& lobby)
{
    if (MatchSpec::IsAvailable())
    {
        const uint32_t player = UserMan::GetGamerPlayerIndex(&rival.GetLocalGamer());
        if (player != UserMan::kNoPlayer)
        {
            // A player index at or past the team count keeps the white the caller set; the lobby
            // choice is not tried then. Only a participant without a player index goes on to the
            // lobby.
            if (player < MatchSpec::GetNumTeams())
                SetTableColour(request, MatchSpec::GetTeamColourIndex(player));
            return;
        }
    }
    const int32_t slot = lobby.GetMemberSlot(rival.GetRivalCode());
    // A participant without a slot (negative) counts as having made no choice, which also leaves
    // the caller's colour.
    const int32_t choice = slot >= 0 ? lobby.GetOption(lobby.GetPlayerOptionKey(slot)) : NetSetup::kNoOption;
    if (choice == NetSetup::kNoOption)
        return;
    if (choice >= 0 && static_cast<uint32_t>(choice) < TeamColourTable::kEntryCount)
        SetTableColour(request, static_cast<uint32_t>(choice));
    else
        SetWhite(request);
}

uint32_t ChatPlayerName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Blank and white come before any lookup, so each early return below leaves an empty white row
    // and not the text of an earlier request.
    BlankText(*request);
    SetWhite(*request);
    const int32_t row = ContextRow(*request, Types().GAME_USER);
    HuxPlatform::Confab session;
    if (row < 0 || !SessionLive(session))
        return 0;
    const NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return 1;
    // The local vector keeps the participants alive for the reference taken below. The row is
    // checked against this fresh list, as someone may have left since the row ids were made.
    const std::vector<HuxPlatform::Rival> rivals = session.GetRivals();
    if (static_cast<uint32_t>(row) >= rivals.size())
        return 1;
    const HuxPlatform::Rival& rival = rivals[row];
    // The name is the participant's own: shown as text, whatever it holds.
    SetText(*request, rival.GetName(false));
    SetParticipantColour(*request, rival, *lobby);
    return 1;
}

uint32_t ChatRowId(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    return 1;
}

uint32_t ChatMarkRead(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Only a commit marks the chat read; a plain read changes nothing, and both answer 1.
    if (request->m_bSet)
        if (NetChat* chat = NetChat::GetInstance())
            chat->MarkRead();
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {637, &ChatInput},
    {638, &ChatPlayerList},
    {639, &ChatPlayerName},
    {640, &ChatRowId},
    {649, &ChatMarkRead},
};
} // namespace

bool RegisterChatFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
