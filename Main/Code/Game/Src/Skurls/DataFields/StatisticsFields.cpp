/*
 * Fills the statistics screens' fields from the player profile named by the request's context. The
 * fields fall into two families, each with a wrapper that checks the request, finds the profile
 * and then runs a small lambda for the one statistic: OnlineField also needs the game server and
 * may hide values, RecordField needs only the profile. The crafted-weapon fields stand apart: one
 * lists equipment row ids, the other turns such an id into an icon. Nothing is kept between
 * requests, and the table at the end ties each function to its field index.
 */
#include "Skurls/DataFields/StatisticsFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/GamerPictureField.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/FrontEnd/TimeSpan.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XString.h"
#include "XCtr/XFloatConvert.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
using Counter = PlayerProfile::Counter;

// The crafted list's filler slot ("nothing crafted"), as a one-based equipment row.
constexpr uint32_t kFillerRow = PlayerProfile::kEquipNothing + 1;
// The longest vehicle time the screens show: what the millisecond formatter still holds.
constexpr float kLongestSeconds = 4294967.0f;

// An id carries its type in the upper 16 bits and its one-based index in the lower 16; with either
// half 0 it names nothing. 0x00120000, for example, has a type but index 0 and is refused.
bool HasContext(const cNDS_FieldRequest& request)
{
    return (request.m_InID >> 16) != 0 && (request.m_InID & 0xFFFFu) != 0;
}

// The profile the context names, when the screens may show it; null otherwise.
const PlayerProfile* ShownProfile(const cNDS_FieldRequest& request)
{
    // An id of another type, a profile that is gone and one that is not available yet all end in
    // null, so callers cannot tell these cases apart.
    if (!HasContext(request))
        return nullptr;
    const XID id(static_cast<uint16_t>(request.m_InID >> 16), static_cast<uint16_t>(request.m_InID & 0xFFFFu));
    const auto* profile = static_cast<const PlayerProfile*>(id.GetDataObject(g_XIDTypeNumbers.GAME_USER_PROFILE));
    return profile != nullptr && profile->IsAvailable() ? profile : nullptr;
}

// Counts past the signed range stop at the top instead of turning negative: 3000000000 becomes
// 2147483647.
int32_t ClampToInt(uint64_t value)
{
    return static_cast<int32_t>(std::min<uint64_t>(value, INT32_MAX));
}

void ShowFormatted(cNDS_FieldRequest& request, const char* format, double value)
{
    XString text;
    text.Format(format, value);
    SetText(request, text);
}

void ShowUnsigned(cNDS_FieldRequest& request, uint64_t value)
{
    XString text;
    text.Format("%llu", static_cast<unsigned long long>(value));
    SetText(request, text);
}

// ---- the online family: the profile of a player the game server knows ----

struct OnlineStart
{
    // With hiddenTest the field shows "-" while ProfileMan reports a flagged gamer; with
    // needsLevels it counts a missing ProfileMan as a reason to stop, so its lambda may use the
    // manager without a test of its own.
    bool hiddenTest = false;
    bool needsLevels = false;
};

// The family's guard: null with the field's answer when it stops, else the profile to show.
const PlayerProfile* BeginOnline(cNDS_FieldRequest& request, OnlineStart start, uint32_t* answer)
{
    CopyContext(request);
    const ProfileMan* profiles = ProfileMan::GetInstance();
    *answer = 0;
    // This test comes before the server test, so a hidden field shows "-" and answers 1 even when
    // there is no server.
    if (start.hiddenTest && profiles != nullptr && profiles->HasFlaggedGamer())
    {
        SetText(request, "-");
        request.m_Value = -1;
        request.m_MaxValue = -1;
        *answer = 1;
        return nullptr;
    }
    // Here the text is blanked and both values become -1, with the answer still 0. A profile that
    // merely is not available passes this test and leaves text and values untouched.
    if (NetServer::GetInstance() == nullptr || (start.needsLevels && profiles == nullptr) || !HasContext(request))
    {
        BlankText(request);
        request.m_Value = -1;
        request.m_MaxValue = -1;
        return nullptr;
    }
    // Not fetched yet: the item keeps its look and asks again.
    return ShownProfile(request);
}

// A percentage of a stored fraction; stored data may hold any number, the value stays defined.
void ShowPercent(cNDS_FieldRequest& request, double percent)
{
    // The text keeps two decimals and the value only a whole number: a percent of 45.67 reads
    // "45.67%". The percent sign is doubled because the string is a format.
    ShowFormatted(request, "%3.2f%%", percent);
    request.m_Value = XFloatToInt32(static_cast<float>(percent));
    request.m_MaxValue = -1;
}

// The lambda runs only with a profile that may be shown, and its result becomes the field's
// answer. When the guard stops, the guard's own answer is passed on instead.
template <class Fill> uint32_t OnlineField(cNDS_FieldRequest* request, OnlineStart start, Fill&& fill)
{
    if (request == nullptr)
        return 0;
    uint32_t answer = 0;
    const PlayerProfile* profile = BeginOnline(*request, start, &answer);
    if (profile == nullptr)
        return answer;
    return fill(*request, *profile);
}

uint32_t Level(cNDS_FieldRequest* request)
{
    return OnlineField(request, {},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           // The text shows the level unclamped; only the signed value beside it
                           // is limited.
                           ShowUnsigned(r, p.GetLevel());
                           r.m_Value = ClampToInt(p.GetLevel());
                           r.m_MaxValue = 0;
                           return 1u;
                       });
}

uint32_t LevelProgress(cNDS_FieldRequest* request)
{
    return OnlineField(request, {false, true},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           // The manager is used without a null test because needsLevels, the
                           // second flag above, has already stopped the field when it is missing.
                           const float progress = ProfileMan::GetInstance()->GetLevelProgress(p.GetTotalXP());
                           r.m_Value = XFloatToInt32(100.0f * progress);
                           r.m_MaxValue = -1;
                           XString text;
                           // The text is built from the converted value, so both show the same
                           // whole number; progress 0.5 gives 50 and "50%".
                           text.Format("%i%%", r.m_Value);
                           SetText(r, text);
                           return 1u;
                       });
}

// The getter is a template argument, so each completion gets a plain function whose address fits
// the field table. The getter returns a fraction, hence the factor 100.
template <float (PlayerProfile::*Completion)() const> uint32_t CompletionField(cNDS_FieldRequest* request)
{
    return OnlineField(request, {},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           ShowPercent(r, 100.0 * static_cast<double>((p.*Completion)()));
                           return 1u;
                       });
}

uint32_t HighestTier(cNDS_FieldRequest* request)
{
    return OnlineField(request, {true},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           // A profile without a tier name counts as rating 0. Without a
                           // RankInfoMan the id stays as default-constructed and is still written
                           // out.
                           XID tier;
                           if (const RankInfoMan* ranks = RankInfoMan::GetInstance())
                               tier = p.GetHighestTierName().IsEmpty() ? ranks->GetTierIdForRating(0)
                                                                       : ranks->GetTierIdByName(p.GetHighestTierName());
                           // Replaces the context that the guard copied into the answer, so this
                           // field hands on the tier's id and not the profile's.
                           r.m_OutID = tier.GetFull();
                           r.m_Value = tier.GetIndex();
                           ShowUnsigned(r, tier.GetIndex());
                           return 1u;
                       });
}

// The ranked counters, or the unranked ones at the same distance further on.
struct Results
{
    // All five have the same type, so the initialisers below must keep this order; two swapped
    // entries would still compile and show the wrong counter.
    Counter won, lost, draws, kills, deaths;
};
constexpr Results kRanked = {PlayerProfile::RankedWon, PlayerProfile::RankedLost, PlayerProfile::RankedDraws,
                             PlayerProfile::RankedKills, PlayerProfile::RankedDeaths};
constexpr Results kUnranked = {PlayerProfile::UnrankedWon, PlayerProfile::UnrankedLost,
                               PlayerProfile::UnrankedDraws, PlayerProfile::UnrankedKills,
                               PlayerProfile::UnrankedDeaths};

uint64_t Played(const PlayerProfile& p, const Results& results)
{
    // The first operand is widened before adding, so the sum is formed in 64 bits and three large
    // counters do not wrap. Draws count as played matches.
    return uint64_t(p.GetCounter(results.won)) + p.GetCounter(results.lost) + p.GetCounter(results.draws);
}

template <const Results& Of> uint32_t MatchesPlayed(cNDS_FieldRequest* request)
{
    return OnlineField(request, {true},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           // The text shows the full sum, while the value stops at the largest
                           // signed 32-bit number.
                           const uint64_t played = Played(p, Of);
                           ShowUnsigned(r, played);
                           r.m_Value = ClampToInt(played);
                           return 1u;
                       });
}

template <const Results& Of> uint32_t WinRate(cNDS_FieldRequest* request)
{
    return OnlineField(request, {true},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           // No match yet: nothing to divide, and nothing written.
                           const uint64_t played = Played(p, Of);
                           // The field still answers 1, so a player without matches is no failure;
                           // text and value stay as the request brought them.
                           if (played == 0)
                               return 1u;
                           // Draws lower the rate, as they are part of the divisor: 3 won, 1 lost
                           // and 1 drawn give 100 * 3 / 5, shown as "60.00%".
                           const double rate = 100.0 * double(p.GetCounter(Of.won)) / double(played);
                           ShowFormatted(r, "%3.2f%%", rate);
                           r.m_Value = XFloatToInt32(static_cast<float>(rate));
                           return 1u;
                       });
}

template <const Results& Of> uint32_t DeathsPerKill(cNDS_FieldRequest* request)
{
    return OnlineField(request, {true},
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           const uint32_t kills = p.GetCounter(Of.kills);
                           // Without kills there is no divisor, so the field shows "-" with value
                           // 0, whatever the number of deaths.
                           if (kills == 0)
                           {
                               r.m_Value = 0;
                               SetText(r, "-");
                               return 1u;
                           }
                           // Deaths are divided by kills, so a lower number is the better one: 5
                           // deaths and 2 kills read "2.50".
                           const float ratio = float(p.GetCounter(Of.deaths)) / float(kills);
                           ShowFormatted(r, "%3.2f", double(ratio));
                           r.m_Value = XFloatToInt32(ratio);
                           return 1u;
                       });
}

// ---- the record family: the profile's own records, shown whatever the server knows ----

template <class Fill> uint32_t RecordField(cNDS_FieldRequest* request, Fill&& fill)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const PlayerProfile* profile = ShownProfile(*request);
    // Unlike the online family, a missing or unavailable profile overwrites the item with "0"
    // while the field answers 0.
    if (profile == nullptr)
    {
        request->m_Value = 0;
        SetText(*request, "0");
        return 0;
    }
    // The lambda returns nothing here; once a profile is found, the answer is 1.
    fill(*request, *profile);
    return 1;
}

void ShowCount(cNDS_FieldRequest& request, uint64_t count)
{
    // The value is clamped first and the text made from it, so the two agree even for a count past
    // the signed range.
    request.m_Value = ClampToInt(count);
    XString text;
    text.Format("%d", request.m_Value);
    SetText(request, text);
}

// The vehicle number is fixed at compile time, as the table's functions take only the request; the
// table uses 1 to 3.
template <uint32_t Vehicle> uint32_t VehicleKills(cNDS_FieldRequest* request)
{
    return RecordField(request,
                       [](cNDS_FieldRequest& r, const PlayerProfile& p) { ShowCount(r, p.GetVehicleKills(Vehicle)); });
}

template <uint32_t Vehicle> uint32_t VehicleTime(cNDS_FieldRequest* request)
{
    return RecordField(request,
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           // A stored time is outside data: below 0 or no number shows as 0, and
                           // one past what the formatter holds as the longest it does.
                           const float stored = p.GetVehicleTime(Vehicle);
                           // The test for no number has to come first, since comparisons with it
                           // are false and the clamp would let it through. -5 becomes 0 and
                           // 5000000 becomes 4294967, which is 4294967000 milliseconds and so
                           // still below 2 to the power of 32.
                           const float seconds = std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, kLongestSeconds);
                           XString text;
                           FormatTimeSpanSeconds(text, kTimeSpan_TotalHours, seconds);
                           SetText(r, text);
                           r.m_Value = XFloatToInt32(seconds);
                       });
}

uint32_t XPAgainstNextLevel(cNDS_FieldRequest* request)
{
    return RecordField(request,
                       [](cNDS_FieldRequest& r, const PlayerProfile& p)
                       {
                           const ProfileMan* profiles = ProfileMan::GetInstance();
                           // All bits set stands for no total to compare with, which is also the
                           // result chosen when the manager is missing. The text is then the XP
                           // alone; otherwise 1200 XP against a total of 1500 reads "1200/1500".
                           const uint32_t next = profiles != nullptr ? profiles->GetLevelXPTotal(p.GetLevel()) : ~0u;
                           XString text;
                           if (next == ~0u)
                               text.Format("%u", p.GetTotalXP());
                           else
                               text.Format("%u/%u", p.GetTotalXP(), next);
                           SetText(r, text);
                           r.m_Value = ClampToInt(p.GetTotalXP());
                       });
}

uint32_t FortsWon(cNDS_FieldRequest* request)
{
    return RecordField(request, [](cNDS_FieldRequest& r, const PlayerProfile& p) { ShowCount(r, p.GetOnlineFortsWon()); });
}

// ---- the crafted weapons ----

uint32_t EquipRowId(uint32_t row)
{
    // The type is widened before the shift so that it lands in the upper half unsigned. The row
    // must fit 16 bits, or it would spill into the type; callers limit it first.
    return uint32_t(g_XIDTypeNumbers.GAME_EQUIP) << 16 | row;
}

uint32_t TopCraftedRows(cNDS_FieldRequest* request)
{
    // The list needs a store to write to. This field answers with the number of rows added, not
    // with a plain 1.
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    const PlayerProfile* profile = ShownProfile(*request);
    if (profile == nullptr)
        return 0;
    // Cleared before the list is begun, so a request that fails from here on does not keep an old
    // id.
    request->m_OutID = 0;
    cNDS_ID_Store* ids = BeginIdList(*request, PlayerProfile::kTopCrafted + 1);
    if (ids == nullptr)
        return 0;
    uint32_t rows = 0;
    for (uint32_t k = 0; k < PlayerProfile::kTopCrafted; ++k)
    {
        // What is stored is listed; a number too large for a row id lists as a row past the
        // equipment table rather than wrapping onto a real weapon.
        const uint32_t equip = profile->GetTopCrafted()[k];
        // Stored numbers are zero-based and rows one-based: 4 becomes row 5. 70000 is cut to
        // 0xFFFE and becomes row 0xFFFF, the last index that fits. Only ids the store accepted are
        // counted.
        rows += AppendId(*ids, EquipRowId(std::min<uint32_t>(equip, 0xFFFEu) + 1)) ? 1 : 0;
    }
    // The list answers with the profile type and index 1, whichever profile the context named.
    request->m_OutID = uint32_t(g_XIDTypeNumbers.GAME_USER_PROFILE) << 16 | 1;
    return rows;
}

uint32_t CraftedIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Set before the checks, so each early way out leaves the default picture on the item and not
    // the one of an earlier row.
    request->SetDefaultTexture();
    const uint32_t type = request->m_InID >> 16;
    const uint32_t row = request->m_InID & 0xFFFFu;
    // A row comes from stored profile data: only a row of the equipment table has an icon.
    if (NetServer::GetInstance() == nullptr || type != g_XIDTypeNumbers.GAME_EQUIP || row == 0 || row == kFillerRow ||
        row > kEquipCount)
        return 1;
    // Rows are one-based and the panel table zero-based, so row 5 reads entry 4; the checks above
    // keep row - 1 within the table. Icon 0 means there is none, and the default picture stays.
    const uint16_t icon = GetEquipPanelIcon(row - 1);
    if (icon != 0)
        request->SetTexture(XID(g_XIDTypeNumbers.RMUI_TYPE_TEXTURE, icon).GetFull());
    return 1;
}

// Holds a field index without showing anything: the request is not touched, so a null one does no
// harm.
uint32_t Unused(cNDS_FieldRequest*)
{
    return 0;
}

// Each row pairs a field index with its function. The ranked and unranked fields run the same code
// with another counter set, so a change to one of those templates changes both groups.
constexpr DataFieldRow kFields[] = {
    {327, &Level},
    {328, &LevelProgress},
    {329, &CompletionField<&PlayerProfile::GetTrainingCompletion>},
    {330, &CompletionField<&PlayerProfile::GetCampaignCompletion>},
    {331, &CompletionField<&PlayerProfile::GetChallengeCompletion>},
    {332, &HighestTier},
    {333, &Unused},
    {334, &Unused},
    {335, &MatchesPlayed<kRanked>},
    {336, &WinRate<kRanked>},
    {337, &DeathsPerKill<kRanked>},
    {338, &MatchesPlayed<kUnranked>},
    {339, &WinRate<kUnranked>},
    {340, &DeathsPerKill<kUnranked>},
    {341, &TopCraftedRows},
    {342, &CraftedIcon},
    {370, &GamerPictureField},
    {464, &VehicleKills<1>},
    {465, &VehicleKills<2>},
    {466, &VehicleKills<3>},
    {467, &VehicleTime<1>},
    {468, &VehicleTime<2>},
    {469, &VehicleTime<3>},
    {479, &XPAgainstNextLevel},
    {490, &Unused},
    {491, &Unused},
    {492, &Unused},
    {706, &FortsWon},
};
} // namespace

bool RegisterStatisticsFields(cIP2_CallbackInterface* callbacks)
{
    // A field function is registered only through its row in the table, so a new one needs a row
    // there and nothing here.
    return RegisterFieldRows(callbacks, kFields);
}
