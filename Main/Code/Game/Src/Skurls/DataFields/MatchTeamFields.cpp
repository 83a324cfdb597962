/*
 * Answers the user interface's requests for data about the teams of a match, through callbacks
 * that a table pairs with field numbers and that RegisterMatchTeamFields hands to the registry. A
 * request names its row in m_InID, type in the upper 16 bits and index in the lower; the callbacks
 * that need a team of the match turn this into a zero-based number with TeamRow. They then read
 * shared singletons (match, round, turn, users, lobby) and write text, colour, value, texture or
 * model into the same request. Those singletons can be absent at the time of a request, so
 * callbacks test for them before reading.
 */
#include "Skurls/DataFields/MatchTeamFields.h"

#include <cstdio>

#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/GamerPictureField.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/PlatformHandles.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
constexpr uint32_t kNameLimit = 16;
// Taken from the upper half of the default texture's id, so that the ids TextureId builds have the
// same type as that default.
constexpr uint32_t kTexture = cNDS_CallbackData::kDefaultTexture >> 16;
constexpr uint32_t kNoPicture = 141;

uint16_t TeamType()
{
    return g_XIDTypeNumbers.GAME_TEAM;
}

// Index 0 is left to mean no team: team 0 becomes index 1, and team -1 becomes index 0 under the
// same type.
uint32_t TeamId(int32_t team)
{
    return uint32_t(TeamType()) << 16 | uint32_t(team + 1);
}

uint32_t TextureId(uint32_t index)
{
    return kTexture << 16 | index;
}

// Tests the type alone. Index 0 or a team past the match's count passes here, so a caller still
// needs TeamRow before it reads anything by team number.
bool IsTeamContext(const cNDS_FieldRequest& request)
{
    return (request.m_InID >> 16) == TeamType();
}

// Zero while no match is set up, which makes TeamRow refuse every row and leaves the team lists
// empty.
uint32_t TeamCount()
{
    return MatchSpec::IsAvailable() ? MatchSpec::GetNumTeams() : 0;
}

// The context's team when it is a row of the match: a team id with a nonzero index below the
// match's team count; -1 otherwise.
int32_t TeamRow(const cNDS_FieldRequest& request)
{
    const int32_t row = ContextRow(request, TeamType());
    return row >= 0 && uint32_t(row) < TeamCount() ? row : -1;
}

void SetTeamColour(cNDS_FieldRequest& request, int32_t team)
{
    const uint32_t colour = MatchSpec::GetTeamColour(uint32_t(team));
    // The top byte goes first, then the other three from the lowest up: 0x11223344 is passed as
    // 0x11, 0x44, 0x33, 0x22.
    SetColour(request, uint8_t(colour >> 24), uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16));
}

void SetNumber(cNDS_FieldRequest& request, const char* format, int32_t number)
{
    // Enough for any 32-bit number in the plain formats used here: the longest, -2147483648, takes
    // 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), format, number);
    SetText(request, text);
}

bool IsOnline()
{
    const NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr && lobby->IsOnline();
}

// The online name of the team's player: its gamer's, else its platform rival's; empty for none.
XString OnlineName(int32_t team)
{
    const HuxPlatform::Gamer gamer = UserMan::GetPlayerGamerSibling(uint32_t(team)).GetGamerHandle();
    if (gamer.IsValid())
        return CutPlayerName(gamer.GetName(false));
    const HuxPlatform::Rival rival = UserMan::GetPlayerRival(uint32_t(team));
    return rival.IsValid() ? CutPlayerName(rival.GetName(false)) : XString();
}

XString PlayerName(int32_t team)
{
    // Online, an empty name is final. The local name is not tried, and MatchPlayerName then leaves
    // its text blank.
    if (IsOnline())
        return OnlineName(team);
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return XString();
    lobby->SetOptionTable(1);
    const XString name = lobby->GetLocalPlayerName(team);
    // A guest shares another user's gamer: its name is the one the player typed, shown whole.
    return UserMan::IsGuestUser(UserMan::GetPlayerUser(uint32_t(team))) ? name : CutPlayerName(name);
}

bool IsRoundDraw()
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    return round != nullptr && round->IsNoSurvivors();
}

// Returns 0 when there is no resource system, no scene resource of that name, or a resource
// without an id. Callers take 0 as no model.
uint32_t FindModel(const char* name)
{
    cRM_System* resources = cRM_System::GetInstance();
    const cRM_Resource* resource = resources != nullptr ? resources->GetResourceByName(name, cRM_System::kType_Scene) : nullptr;
    return resource != nullptr && resource->GetID() != nullptr ? resource->GetID()->GetFull() : 0u;
}

uint32_t MatchTeamName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t team = TeamRow(*request);
    if (team >= 0)
    {
        SetText(*request, MatchSpec::GetTeamName(uint32_t(team)));
        SetTeamColour(*request, team);
    }
    return 1;
}

uint32_t MatchTeamRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (IsTeamContext(*request))
        CopyContext(*request);
    return 1;
}

uint32_t MatchTeamHealth(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (!IsTeamContext(*request))
        return 1;
    CopyContext(*request);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const int32_t team = TeamRow(*request);
    if (round == nullptr || team < 0)
        return 1;
    const int32_t health = round->GetTeamHealth(uint32_t(team));
    // At zero health neither text nor value is written, so both stay as the steps above left them;
    // the colour below is applied either way.
    if (health != 0)
    {
        SetNumber(*request, "%u", health);
        request->m_Value = health;
    }
    SetTeamColour(*request, team);
    return 1;
}

uint32_t MatchTeamList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const uint32_t teams = TeamCount();
    cNDS_ID_Store* ids = BeginIdList(*request, teams + 1);
    if (ids == nullptr)
        return 1;
    uint32_t count = 0;
    // Counts the ids the store accepted, not the teams, so the result agrees with the list if an
    // append fails.
    for (uint32_t team = 0; team < teams; ++team)
        count += AppendId(*ids, TeamId(int32_t(team))) ? 1 : 0;
    return count;
}

// Ignores the row it is asked for and reports the team whose turn it is, as an id and as a plain
// number: team 2 gives index 3 and value 2.
uint32_t MatchCurrentTeam(cNDS_FieldRequest* request)
{
    if (request == nullptr || BaseTurnStats::GetInstance() == nullptr)
        return 0;
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    request->m_OutID = TeamId(team);
    request->m_Value = team;
    return 1;
}

uint32_t MatchTeamsByPlacing(cNDS_FieldRequest* request)
{
    BaseRoundStats* round = BaseRoundStats::GetInstance();
    if (request == nullptr || round == nullptr)
        return 0;
    const uint32_t teams = TeamCount();
    cNDS_ID_Store* ids = BeginIdList(*request, teams + 1);
    if (ids == nullptr)
        return 0;
    // Must run before the placings are read below. MatchPlacingBadge makes no such call itself.
    round->ComputePlacings();
    uint32_t count = 0;
    // One pass over the teams per place keeps tied teams together in team order: placings 1, 0, 1
    // list teams 1, 0, 2. A team whose placing is negative, or not below the team count, is left
    // out.
    for (uint32_t place = 0; place < teams; ++place)
        for (uint32_t team = 0; team < teams; ++team)
            if (round->GetTeamPlacing(team) == int32_t(place) && AppendId(*ids, TeamId(int32_t(team))))
                ++count;
    return count;
}

// A statistic of the row's team in the round, as its value and its text.
template <int32_t (BaseRoundStats::*Read)(uint32_t) const> uint32_t TeamStatistic(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (!IsTeamContext(*request))
        return 1;
    CopyContext(*request);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const int32_t team = TeamRow(*request);
    if (round != nullptr && team >= 0)
    {
        // Read is a template argument, so each statistic becomes a plain function of its own whose
        // address the table can hold.
        request->m_Value = (round->*Read)(uint32_t(team));
        SetNumber(*request, "%u", request->m_Value);
    }
    return 1;
}

uint32_t MatchPlacingBadge(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const int32_t team = TeamRow(*request);
    if (round == nullptr || team < 0)
        return 1;
    const int32_t placing = round->GetTeamPlacing(uint32_t(team));
    // An unplaced team keeps the badge it shows.
    if (placing == -1)
        return 0;
    // Placings 0, 1 and 2 give textures 73, 74 and 75, and -2 gives 98. Any other placing that
    // gets this far, such as 3, keeps index 0, which is still written to the texture and the id
    // below.
    uint32_t badge = 0;
    if (placing >= 0 && placing <= 2)
        badge = 73 + uint32_t(placing);
    else if (placing == -2)
        badge = 98;
    request->SetTexture(TextureId(badge));
    request->m_OutID = TextureId(badge);
    return 1;
}

uint32_t MatchPlayerName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t team = TeamRow(*request);
    if (team < 0)
        return 1;
    // Blanked before the lookup, so that a team without a name shows nothing instead of a text
    // left from before. The colour is set in both cases.
    BlankText(*request);
    const XString name = PlayerName(team);
    if (!name.IsEmpty())
        SetText(*request, name);
    SetTeamColour(*request, team);
    return 1;
}

uint32_t MatchHeadModel(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Cleared before any check on the row, so each early return below reports no model and not one
    // left from an earlier request.
    request->m_ModelID = 0;
    CopyContext(*request);
    BlankText(*request);
    int32_t team = TeamRow(*request);
    const RGSkurlAttachment* attachments = ResourceGroupMan::GetSkurlAttachments();
    if (team < 0 || attachments == nullptr)
        return 1;
    // In a match type other than 0 the first player team's head stands in for the row's. The row
    // must have been valid to get here, and its own team is kept if no player team is found.
    if (MatchSpec::GetMatchType() != 0)
        for (uint32_t t = 0; t < TeamCount(); ++t)
            if (MatchSpec::IsPlayerTeam(t))
            {
                team = int32_t(t);
                break;
            }
    const XString head = MatchSpec::GetTeamHeadAttachment(uint32_t(team));
    const SkurlAttachmentsStructDEF* entry = attachments->FindRecord(head);
    // A round without survivors hides the head in a network match alone; offline the head stays.
    if (entry == nullptr || (IsRoundDraw() && MatchSpec::IsNetworkGame()) || entry->Resource == nullptr ||
        entry->Resource[0] == '\0')
        return 1;
    char name[128];
    // The lookup goes by file name, so a record's resource "Hat" is searched for as "Hat.xDesc".
    std::snprintf(name, sizeof(name), "%s.xDesc", entry->Resource);
    const uint32_t model = FindModel(name);
    if (model != 0)
    {
        request->m_ModelID = model;
        request->m_ModelPart = "Heads";
    }
    return 1;
}

uint32_t MatchDanceModel(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const int32_t team = TeamRow(*request);
    if (team >= 0)
    {
        CopyContext(*request);
        BlankText(*request);
    }
    const RGVictoryDance* dances = ResourceGroupMan::GetVictoryDances();
    if (dances == nullptr)
        return 0;
    if (team < 0)
        return 1;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // What counts as a poor ending depends on the match type: a failed mission for types other
    // than 0, a round without survivors for type 0. Without the cache a mission counts as not
    // failed, and the team's chosen dance plays.
    const bool lowHealth = MatchSpec::GetMatchType() != 0 ? cache != nullptr && cache->MissionFailed != 0 : IsRoundDraw();
    XString animation = "LowHealth";
    if (!lowHealth)
    {
        const VictoryDanceStructDEF* dance = dances->FindRecord(MatchSpec::GetTeamVictoryDance(uint32_t(team)));
        if (dance == nullptr || dance->AnimName == nullptr)
            return 1;
        animation = dance->AnimName;
    }
    // The same model serves every team; only the animation differs. The id is written even when
    // the lookup gives 0, while animation and flag are set just for a model that was found.
    request->m_ModelID = FindModel("SkurlUI.xDesc");
    if (request->m_ModelID != 0)
    {
        request->m_ModelAnimation = static_cast<const char*>(animation);
        request->m_ModelFlag = 1;
    }
    return 1;
}

// Gives -1 both when the team has no award and when there are no statistics, so callers handle the
// two alike.
int32_t TeamAward(int32_t team)
{
    StatsMan* stats = StatsMan::GetInstance();
    return stats != nullptr ? stats->GetTeamAward(uint32_t(team)) : -1;
}

uint32_t MatchAwardIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Three outcomes: a context that is no team row gets the default texture and 1; a team row
    // past the match's count gets 0 and no new texture; a row of the match gets its award's
    // picture, or kNoPicture for none.
    if (ContextRow(*request, TeamType()) < 0)
    {
        request->SetDefaultTexture();
        return 1;
    }
    const int32_t team = TeamRow(*request);
    if (team < 0)
        return 0;
    const int32_t award = TeamAward(team);
    request->SetTexture(TextureId(award == -1 ? kNoPicture : StatsMan::GetAwardPicture(award)));
    return 1;
}

// A field that writes only for a row of the match: 0 for a null request, 1 for any other context.
template <void (*Fill)(cNDS_FieldRequest&, int32_t)> uint32_t ForTeamRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const int32_t team = TeamRow(*request);
    if (team >= 0)
        Fill(*request, team);
    return 1;
}

void MatchAwardName(cNDS_FieldRequest& request, int32_t team)
{
    CopyContext(request);
    BlankText(request);
    const int32_t award = TeamAward(team);
    // Without an award the row keeps the text blanked above.
    if (award != -1)
    {
        request.m_TextID = StatsMan::GetAwardTextKey(award);
        request.m_Text = StatsMan::GetAwardTextKey(award);
    }
}

// The team's name is the fallback: it gives way to the online name only when the match is online
// and that name is not empty.
void MatchTeamOrPlayerName(cNDS_FieldRequest& request, int32_t team)
{
    XString name = MatchSpec::GetTeamName(uint32_t(team));
    if (IsOnline())
    {
        const XString online = OnlineName(team);
        if (!online.IsEmpty())
            name = online;
    }
    SetText(request, name);
}

void HotSeatPrepareText(cNDS_FieldRequest& request, int32_t team)
{
    BlankText(request);
    const XString online = IsOnline() ? OnlineName(team) : XString();
    if (!online.IsEmpty())
        SetText(request, online);
    else
        request.m_TextID = "Gui.Hotseat.Prepare";
    // The text belongs to the row's team but the colour to the team whose turn it is. That number
    // has not been through TeamRow, so its range is checked here.
    if (BaseTurnStats::GetInstance() != nullptr)
    {
        const int32_t current = BaseTurnStats::GetCurrentTeam();
        if (current >= 0 && uint32_t(current) < TeamCount())
            SetTeamColour(request, current);
    }
}

uint32_t MatchRoundsWon(cNDS_FieldRequest* request)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (request == nullptr || cache == nullptr)
        return 0;
    CopyContext(*request);
    // Uses ContextRow and not TeamRow, so the row is not held to the current match's team count
    // and the rounds won can be read when no match is set up.
    const int32_t row = ContextRow(*request, TeamType());
    if (row >= 0)
    {
        request->m_Value = cache->GetRoundsWon(uint32_t(row));
        SetNumber(*request, "%d", request->m_Value);
    }
    return 1;
}

uint32_t MatchGamerCard(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    NetSetup* lobby = NetSetup::GetInstance();
    const int32_t team = TeamRow(*request);
    if (lobby == nullptr || team < 0)
        return 1;
    BlankText(*request);
    // A plain read ends here with blank text. The details are requested when the field is set, and
    // then only in a network match.
    if (!request->m_bSet || !MatchSpec::IsNetworkGame())
        return 1;
    const HuxPlatform::Rival rival = UserMan::GetPlayerRival(uint32_t(team));
    if (rival.IsValid())
    {
        const uint64_t requester = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
        lobby->RequestGamerDetails(requester, rival.GetRivalCode(), false, -1);
    }
    return 1;
}

// The lobby keeps its local players by name and team, not by gamer: no local slot answers to a
// player's gamer code, so every player reads as outside the local slots.
void MatchLocalPlayerSlot(cNDS_FieldRequest& request, int32_t)
{
    const int32_t slot = -1;
    // Id and value follow the same rule as TeamId: slot -1 gives index 0 and value -1.
    request.m_OutID = uint32_t(TeamType()) << 16 | uint32_t(slot + 1);
    request.m_Value = slot;
}

// Functions wrapped in ForTeamRow check neither the request nor the team themselves. Putting one
// in the table needs the wrapper, which also gives it the callback's signature.
constexpr DataFieldRow kFields[] = {
    {77, &MatchTeamName},
    {78, &MatchTeamRow},
    {79, &MatchTeamHealth},
    {139, &MatchTeamList},
    {140, &MatchCurrentTeam},
    {142, &MatchTeamsByPlacing},
    {143, &TeamStatistic<&BaseRoundStats::GetKills>},
    {144, &TeamStatistic<&BaseRoundStats::GetLosses>},
    {145, &TeamStatistic<&BaseRoundStats::GetDamageDealt>},
    {161, &GamerPictureField},
    {178, &MatchPlacingBadge},
    {360, &MatchPlayerName},
    {361, &MatchHeadModel},
    {364, &MatchDanceModel},
    {422, &MatchAwardIcon},
    {423, &ForTeamRow<&MatchAwardName>},
    {462, &ForTeamRow<&MatchTeamOrPlayerName>},
    {463, &ForTeamRow<&HotSeatPrepareText>},
    {477, &MatchRoundsWon},
    {562, &MatchGamerCard},
    {568, &ForTeamRow<&MatchLocalPlayerSlot>},
};
} // namespace

XString CutPlayerName(const XString& name)
{
    XString cut = name;
    cut.TruncateChars(kNameLimit);
    // The lengths differ only if something was cut: a name of 16 characters stays whole, while one
    // of 17 becomes 16 and the three dots, 19 in all. The limit therefore does not bound the
    // length of the result.
    if (cut.GetLength() < name.GetLength())
        cut += "...";
    return cut;
}

bool RegisterMatchTeamFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
