/*
 * Answers the data fields that describe players: names, codes, rows of local gamers, rank icons
 * and rank texts. The request's context id carries a type and a one-based index; a handler looks
 * the player up from it in the portal's gamer list, the lobby or a leaderboard, then writes text,
 * value, texture or id back into the same request. Rank points come from the local ranked-match
 * record alone, so the rank texts ignore whom the context names. Handlers keep no state between
 * calls and read the managers afresh on each request.
 */
#include "Skurls/DataFields/PlayerInfoFields.h"

#include <algorithm>
#include <vector>

#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/GamerPictureField.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XString.h"

namespace
{
// Names longer than this many characters are cut and marked.
constexpr uint32_t kNameChars = 16;
// Why the profile screen's button asks the rank service to read the points again.
constexpr uint32_t kRefreshReason = 1;

// The upper half of the context id is its type: 0x00050003 gives type 5, and ContextIndex gives
// index 3.
uint16_t ContextType(const cNDS_FieldRequest& request)
{
    return static_cast<uint16_t>(request.m_InID >> 16);
}

// The lower 16 bits, one-based; 0 means that no row is named.
uint16_t ContextIndex(const cNDS_FieldRequest& request)
{
    return static_cast<uint16_t>(request.m_InID & 0xFFFFu);
}

// Turns a zero-based list position into a one-based user id, the reverse of the step in
// LocalGamer: position 0 becomes index 1. Position 0xFFFF would wrap to index 0, which is why the
// callers' loops stop before it.
uint32_t UserRow(size_t position)
{
    return XID(g_XIDTypeNumbers.GAME_USER, static_cast<uint16_t>(position + 1)).GetFull();
}

// The local gamer at a one-based index; false for index 0 or past the portal's list.
bool LocalGamer(uint16_t index, HuxPlatform::Gamer* out)
{
    // Tested first because the subtraction below would wrap for 0 and read far outside the list.
    if (index == 0)
        return false;
    // The list is held in a local for the whole lookup, so the size check and the element read
    // concern the same gamers.
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    // A position inside the list can still hold an invalid gamer; it counts as missing and out is
    // left unwritten.
    if (index > gamers.size() || !gamers[index - 1u].IsValid())
        return false;
    *out = gamers[index - 1u];
    return true;
}

// Names from peers and boards are cut by characters, never inside a sequence.
void ShowName(cNDS_FieldRequest& request, const XString& name)
{
    // Works on a copy, since the full name is needed afterwards to tell whether anything was cut.
    XString shown(name);
    shown.TruncateChars(kNameChars);
    // Comparing the lengths before and after the cut works whichever unit GetLength counts in. A
    // name of 16 characters is shown as it is; one of 17 keeps its first 16 and gets the dots, 19
    // characters in all.
    if (shown.GetLength() < name.GetLength())
        shown += "...";
    SetText(request, shown);
}

// The lobby player's name with its colour option's colour; false without a name.
bool ShowLobbyPlayer(cNDS_FieldRequest& request, int32_t player)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return false;
    // An empty name is how a seat without a player shows itself here; the caller turns the false
    // into an answer of 0.
    const XString name = lobby->GetPlayerName(player);
    if (name.IsEmpty())
        return false;
    ShowName(request, name);
    // The colour is stored as a lobby option under a key of the player's own. The value -1 means
    // no colour is set, and the test must come before the cast, which would turn it into a huge
    // table index.
    const int32_t colour = lobby->GetOption(lobby->GetPlayerOptionKey(player));
    if (colour != -1)
        SetStoredColour(request, *TeamColourTable::Get(static_cast<uint32_t>(colour)), true);
    return true;
}

// Picks the name's source by the context's type. The placeholder is written before any lookup, so
// each path that finds no name leaves it standing rather than the name of an earlier player.
uint32_t PlayerName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    ShowPlaceholder(*request, " ");
    request->m_MaxValue = 0;
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint16_t type = ContextType(*request);
    const uint16_t index = ContextIndex(*request);
    // No row is named, so the placeholder is the final answer and the request counts as served.
    if (index == 0)
        return 1;
    if (type == types.GAME_USER)
    {
        HuxPlatform::Gamer gamer;
        if (!LocalGamer(index, &gamer))
            return 0;
        ShowName(*request, gamer.GetName(true));
        return 1;
    }
    // Gamer ids and rivals both count lobby players from 1, while the lobby counts from 0: index 3
    // is lobby player 2.
    if (type == types.GAME_GAMER_ID || type == types.GAME_RIVAL)
        return ShowLobbyPlayer(*request, int32_t(index) - 1) ? 1 : 0;
    if (type == types.GAME_LEADERBOARD_ENTRY)
    {
        // Board entries are zero-based as well, hence the index less one; an entry that can't be
        // found answers 0.
        const NetLeaderboards::Entry* entry = NetLeaderboards::GetInstance()->GetEntry(index - 1u);
        if (entry == nullptr)
            return 0;
        ShowName(*request, entry->name);
        return 1;
    }
    // A global player has no name source; any other type is no player.
    return type == types.GAME_XGLOBAL_PLAYER ? 0 : 1;
}

// The local gamer at the context's position whatever its type; index 0 names none.
template <class Show> uint32_t LocalGamerField(cNDS_FieldRequest* request, Show&& show)
{
    // The common start of the code and name fields: context copied, text blanked, gamer looked up.
    // The text is blanked first, so a failed lookup shows an empty line, and show runs only with a
    // valid gamer.
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    HuxPlatform::Gamer gamer;
    if (!LocalGamer(ContextIndex(*request), &gamer))
        return 0;
    show(*request, gamer);
    return 1;
}

uint32_t GamerCode(cNDS_FieldRequest* request)
{
    return LocalGamerField(request,
                           [](cNDS_FieldRequest& r, const HuxPlatform::Gamer& gamer)
                           {
                               XString text;
                               // The cast makes the argument match %llu exactly, whatever 64-bit
                               // type the platform uses for the code.
                               text.Format("%llu", static_cast<unsigned long long>(gamer.GetGamerCode()));
                               SetText(r, text);
                           });
}

// The platform gives one name: the second name is that name without the alias.
uint32_t PlatformName(cNDS_FieldRequest* request)
{
    return LocalGamerField(request,
                           [](cNDS_FieldRequest& r, const HuxPlatform::Gamer& gamer) { SetText(r, gamer.GetName(false)); });
}

uint32_t CreatureRows(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const SkurlMan* creatures = SkurlMan::GetInstance();
    // A missing creature manager counts as zero creatures, so both cases answer 0 without starting
    // a list.
    const uint32_t count = creatures != nullptr ? creatures->GetCount() : 0u;
    if (count == 0)
        return 0;
    return FillIdList(*request, g_XIDTypeNumbers.GAME_SKURL, count, count + 1);
}

// Finds the active gamer's place in the portal's list, comparing codes rather than handles. With
// an active gamer who is not in the list it still answers 1 and leaves the value and the out id as
// they were.
uint32_t ActiveGamer(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    const HuxPlatform::Gamer active = NetSetup::GetActiveGamer();
    // Code 0 identifies nobody; let through, it would match a list entry that has no code either.
    if (!active.IsValid() || active.GetGamerCode() == 0)
        return 0;
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    for (size_t i = 0; i < gamers.size() && i < 0xFFFFu; ++i)
        if (gamers[i].IsValid() && gamers[i].GetGamerCode() == active.GetGamerCode())
        {
            // The value is zero-based and the id one-based: the gamer at position 2 gives value 2
            // and an id with index 3.
            request->m_Value = static_cast<int32_t>(i);
            request->m_OutID = UserRow(i);
        }
    return 1;
}

// A player's rank points: the primary user's from the ranked-match record; -1 for anyone else
// (the lobby keeps no table of the others' points).
int64_t PlayerRating(uint64_t gamerCode)
{
    const GamerSibling primary = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser());
    // Code 0 is refused before the comparison, so a caller without a code is never taken for the
    // primary user. The signed 64-bit result leaves room for -1 beside the whole range of 32-bit
    // points.
    if (gamerCode != 0 && primary.IsValid() && primary.GetGamer() == gamerCode)
        return RankedMatchResult::Obtain().GetPoints();
    return -1;
}

// Shows the tier icon for a team or a local gamer. The default texture goes in first and is
// replaced only when a rating and a tier are found, so an unknown rank still answers 1 with the
// default picture.
uint32_t RankTierIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    request->SetDefaultTexture();
    const uint16_t type = ContextType(*request);
    const uint16_t index = ContextIndex(*request);
    if (type == 0 || index == 0)
    {
        request->m_Value = 0;
        request->m_MaxValue = 0;
        return 1;
    }
    CopyContext(*request);
    const uint32_t i = index - 1u;
    int64_t rating = -1;
    const NetSetup* lobby = NetSetup::GetInstance();
    // The order of the tests matters: the match spec must be available before its teams are
    // counted, and the lobby must exist before its game type is read. A team in any match but an
    // online one of type 1 or 2 gets no rating.
    const bool rankedTeam = type == g_XIDTypeNumbers.GAME_TEAM && MatchSpec::IsAvailable() && i < MatchSpec::GetNumTeams() &&
                            MatchSpec::IsNetworkGame() && lobby != nullptr &&
                            (lobby->GetGameType() == 1 || lobby->GetGameType() == 2);
    HuxPlatform::Gamer gamer;
    // A team is resolved through the player of the same zero-based index. Any other type takes its
    // index as a place in the local gamer list; a team that failed the test above must not fall
    // into that branch, since its index counts teams.
    if (rankedTeam)
        rating = PlayerRating(UserMan::GetPlayerGamerSibling(i).GetGamer());
    else if (type != g_XIDTypeNumbers.GAME_TEAM && LocalGamer(index, &gamer))
        rating = PlayerRating(gamer.GetGamerCode());
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    // The sign is tested before the cast, because -1 would become 4294967295 and be looked up as
    // an enormous rating.
    const RankInfoMan::Tier* tier =
        rating >= 0 && ranks != nullptr ? ranks->GetTierForRating(static_cast<uint32_t>(rating)) : nullptr;
    if (tier != nullptr)
        request->SetTexture(tier->icon.GetFull());
    return 1;
}

// Unlike ActiveGamer it stops at the first match, and it answers 0 when the primary user is not in
// the portal's list.
uint32_t PrimaryGamerRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const GamerSibling primary = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser());
    if (!primary.IsValid())
        return 0;
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    for (size_t p = 0; p < gamers.size() && p < 0xFFFFu; ++p)
        if (gamers[p].IsValid() && gamers[p].GetGamerCode() == primary.GetGamer())
        {
            request->m_OutID = UserRow(p);
            request->m_Value = static_cast<int32_t>(p);
            return 1;
        }
    return 0;
}

// The rank texts' common start: "-" while the profile service is missing or the player is
// flagged, the busy text while the points are being read; otherwise the points' tier (null
// below every threshold) for the caller to show.
template <class Show> uint32_t RankText(cNDS_FieldRequest* request, Show&& show)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const ProfileMan* profiles = ProfileMan::GetInstance();
    if (profiles == nullptr || profiles->HasFlaggedGamer())
    {
        SetText(*request, "-");
        return 1;
    }
    // The points are shown only once the read is ready; until then the record may not hold them,
    // so the busy text stands in.
    const NetRank* rank = NetRank::GetInstance();
    if (rank == nullptr || !rank->IsReady())
    {
        SetText(*request, Gui::Translate("FE.Busy.Title"));
        return 1;
    }
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    const uint32_t points = RankedMatchResult::Obtain().GetPoints();
    // Below the lowest threshold there is no tier to name nor one to count towards.
    const XID tier = ranks != nullptr ? ranks->GetTierIdForRating(points) : XID();
    // This test also covers a missing rank table: the default id must have index 0, since ranks is
    // dereferenced just below.
    if (tier.GetIndex() == 0)
    {
        SetText(*request, "-");
        return 1;
    }
    show(*request, *ranks, tier, points);
    return 1;
}

uint32_t RankTierName(cNDS_FieldRequest* request)
{
    return RankText(request,
                    [](cNDS_FieldRequest& r, const RankInfoMan& ranks, XID tier, uint32_t)
                    {
                        XString text;
                        text.Format("%s", static_cast<const char*>(ranks.GetTier(tier)->displayName));
                        SetText(r, text);
                    });
}

uint32_t PointsToNextTier(cNDS_FieldRequest* request)
{
    return RankText(request,
                    [](cNDS_FieldRequest& r, const RankInfoMan& ranks, XID tier, uint32_t points)
                    {
                        const RankInfoMan::Tier* next = ranks.GetNextTier(tier);
                        // The highest tier has no successor, so there is nothing to count towards.
                        if (next == nullptr)
                        {
                            SetText(r, "-");
                            return;
                        }
                        // With a threshold of 1500 and 1320 points the text is 180. The widening
                        // to signed 64 bits keeps a threshold below the points negative instead of
                        // wrapping.
                        const int64_t needed = int64_t(next->threshold) - int64_t(points);
                        XString text;
                        // Clamped because %d prints a 32-bit value while the difference of two
                        // unsigned ones can exceed it.
                        text.Format("%d", static_cast<int32_t>(std::clamp<int64_t>(needed, INT32_MIN, INT32_MAX)));
                        SetText(r, text);
                    });
}

uint32_t ConfirmPoints(cNDS_FieldRequest* request)
{
    return ActOnSet(request, [](cNDS_FieldRequest&) { NetRank::ConfirmPoints(); });
}

uint32_t Acknowledge(cNDS_FieldRequest* request)
{
    // The action is empty on purpose of the call: a set has nothing to change, only an answer to
    // get.
    return ActOnSet(request, [](cNDS_FieldRequest&) {});
}

uint32_t DeprecatedRankNumber(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    SetText(*request, "deprecated rank number");
    return 1;
}

uint32_t RefreshPoints(cNDS_FieldRequest* request)
{
    return ActOnSet(request,
                    [](cNDS_FieldRequest&)
                    {
                        // A read under way is left to finish; points already read are read
                        // again, which is what the button is for.
                        if (NetRank* rank = NetRank::GetInstance())
                            rank->RequestRead(kRefreshReason, false);
                    });
}

// Answers 1 and writes nothing, unlike BlankLine, which also clears the text, and Stub, which
// answers 0.
uint32_t Nothing(cNDS_FieldRequest* request)
{
    return request != nullptr ? 1 : 0;
}

uint32_t BlankLine(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BlankText(*request);
    return 1;
}

uint32_t Stub(cNDS_FieldRequest*)
{
    return 0;
}

// Fields 104, 201 and 438 share the stub: their numbers stay registered although nothing is shown
// for them.
constexpr DataFieldRow kFields[] = {
    {103, &PlayerName},
    {104, &Stub},
    {105, &GamerCode},
    {106, &GamerPictureField},
    {107, &PlatformName},
    {137, &CreatureRows},
    {138, &ActiveGamer},
    {201, &Stub},
    {404, &RankTierIcon},
    {405, &PrimaryGamerRow},
    {406, &RankTierName},
    {407, &PointsToNextTier},
    {428, &ConfirmPoints},
    {438, &Stub},
    {451, &Acknowledge},
    {558, &DeprecatedRankNumber},
    {565, &RefreshPoints},
    {711, &Nothing},
    {747, &BlankLine},
};
} // namespace

bool RegisterPlayerInfoFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
