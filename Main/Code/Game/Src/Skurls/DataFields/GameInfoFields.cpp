/*
 * Answers the data fields for the turn and round clocks, wind, team places, medals, result titles,
 * the timer panel and the theme's backdrop. RegisterGameInfoFields hands the table of field
 * numbers and callbacks to the registry. A callback reads the current round, turn, match or
 * front-end cache and writes what it finds into the request; where a source is missing, it usually
 * leaves the request's defaults and still answers 1. The only state kept here is the timer panel's
 * texture, which ResetGameInfoFields drops.
 */
#include "Skurls/DataFields/GameInfoFields.h"

#include <cstdio>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/FrontEndBackgroundScene.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/FrontEnd/TimeSpan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Screens/ScreenActivators.h"
#include "Skurls/Screens/TurnClock.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The type half of the default texture's id; MedalField shifts it back up and joins a medal number
// to it to form the full texture id.
constexpr uint32_t kTexture = cNDS_CallbackData::kDefaultTexture >> 16;
constexpr uint32_t kGoldMedal = 181;
constexpr uint32_t kSilverMedal = 184;
constexpr uint32_t kBronzeMedal = 178;
constexpr const char* kBronzeText = "FE.BronzeMedal.Pass";
constexpr const char* kTimerPanelTexture = "HU_TimerPanelTeamColour_01.png";

// The timer panel's texture, found once by name and kept for the run.
struct TimerPanel
{
    uint32_t xid = 0;
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

// The static is built on first use, filled by TimerPanelTexture and blanked by
// ResetGameInfoFields.
TimerPanel& KeptTimerPanel()
{
    static TimerPanel panel;
    return panel;
}

float GoldTime(const NUI_Cache* cache)
{
    // Without a cache the gold time is 1 second and the silver time 10, so an elapsed time of 5
    // earns silver.
    return cache != nullptr ? cache->MedalTimes[0] : 1.0f;
}

float SilverTime(const NUI_Cache* cache)
{
    return cache != nullptr ? cache->MedalTimes[1] : 10.0f;
}

float ElapsedTime()
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    // With no round the elapsed time is 0, so the round clock still has a time to show.
    return round != nullptr ? round->GetElapsedTime() : 0.0f;
}

void SetTimeText(cNDS_FieldRequest& request, float seconds)
{
    XString text;
    FormatTimeSpanSeconds(text, kTimeSpan_MinutesToHundredths, seconds);
    SetText(request, text);
}

void SetClock(cNDS_FieldRequest& request, const char* format, const char* none, float timeLeft)
{
    // The value keeps the count even when it is zero or below, while the text then switches to the
    // caller's wording for none. With 7 seconds left, "%02i" shows "07" and "%i" shows "7".
    const int32_t seconds = TurnClockSeconds(timeLeft);
    request.m_Value = seconds;
    if (seconds <= 0)
    {
        SetText(request, none);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof(text), format, seconds);
    SetText(request, text);
}

// A team of the match: below its team count (no team, -1, is none).
bool IsMatchTeam(int32_t team)
{
    // The match is asked whether it is available before its team count is read. With 4 teams, 0 to
    // 3 pass and 4 does not.
    return team >= 0 && MatchSpec::IsAvailable() && uint32_t(team) < MatchSpec::GetNumTeams();
}

// The medal reached in the elapsed time: gold at or below the gold time, silver at or below the
// silver time, bronze past both (so a silver time below the gold one leaves only gold and bronze).
uint32_t MedalTexture(float elapsed, const NUI_Cache* cache)
{
    // Gold is tested first, so a time within both limits gets gold: with limits of 30 and 60
    // seconds, 25 gives gold, 45 silver and 61 bronze.
    if (ScreenActivators::EarnsMedal(elapsed, GoldTime(cache), false))
        return kGoldMedal;
    if (ScreenActivators::EarnsMedal(elapsed, SilverTime(cache), false))
        return kSilverMedal;
    return kBronzeMedal;
}

uint32_t TurnTimerField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Without turn statistics the text and value stay as the request came, and the answer is still
    // 1.
    if (const BaseTurnStats* turn = BaseTurnStats::GetInstance())
        SetClock(*request, "%02i", "00", turn->GetTurnTimeLeft());
    return 1;
}

uint32_t RoundTimeField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    SetTimeText(*request, ElapsedTime());
    return 1;
}

uint32_t WindField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return 1;
    // The strength is shown times ten: 0.25 becomes 2.5, with the text "2.500000" and the value 2,
    // because the cast drops the fraction.
    const float wind = turn->GetWindStrength(true) * 10.0f;
    // A value past the integers' range (or no number) is shown as it is but counts as none.
    request->m_Value = wind > -2147483520.0f && wind < 2147483520.0f ? int32_t(wind) : 0;
    // The longest finite float takes 47 characters in "%f": a sign, 39 digits, the point and six
    // decimals.
    char text[64];
    std::snprintf(text, sizeof(text), "%f", double(wind));
    SetText(*request, text);
    return 1;
}

// Fields 99 and 101 share this callback, which answers 0 even for a valid request.
uint32_t StubField(cNDS_FieldRequest* request)
{
    if (request != nullptr)
        CopyContext(*request);
    return 0;
}

uint32_t HotSeatClockField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return 1;
    // Outside the hot seat the answer is 0, with the context copied but text, value and colour
    // untouched.
    if (!turn->IsInHotSeat())
        return 0;
    // The item names its team by position + 1; a team the match lacks has no colour to show.
    const int32_t team = int32_t(request->m_InID & 0xFFFFu) - 1;
    // A context index of 0 gives team -1 and fails this test; the clock below is set all the same,
    // just without a team colour.
    if (IsMatchTeam(team))
        SetStoredColour(*request, MatchSpec::GetTeamColour(uint32_t(team)), true);
    SetClock(*request, "%i", "0", turn->GetTurnTimeLeft());
    return 1;
}

uint32_t TeamPlaceField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // The blank goes in first, so the early returns below leave a single space as the text.
    BlankText(*request);
    const int32_t team = ContextRow(*request, g_XIDTypeNumbers.GAME_TEAM);
    BaseRoundStats* round = BaseRoundStats::GetInstance();
    if (team < 0 || round == nullptr || !MatchSpec::IsAvailable() || MatchSpec::GetMatchType() != 0)
        return 1;
    // The placings are worked out on each request that gets this far, before GetAlliancePlacing
    // reads them.
    round->ComputePlacings();
    if (!IsMatchTeam(team))
        return 1;
    // Places belong to alliances, so teams of one alliance show the same place. An alliance
    // outside the match's count leaves the text blank.
    const int32_t alliance = MatchSpec::GetTeamAlliance(uint32_t(team));
    if (alliance < 0 || uint32_t(alliance) >= MatchSpec::GetNumAlliances())
        return 1;
    // Set ahead of the no-survivors case, so the "-" takes the team's colour too.
    SetStoredColour(*request, MatchSpec::GetTeamColour(uint32_t(team)), false);
    if (round->IsNoSurvivors())
    {
        SetText(*request, "-");
        return 1;
    }
    char text[16];
    // Placings count from 0: placing 0 shows "1." and placing 2 shows "3.".
    std::snprintf(text, sizeof(text), "%u.", uint32_t(round->GetAlliancePlacing(uint32_t(alliance)) + 1));
    SetText(*request, text);
    return 1;
}

uint32_t MedalField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->SetDefaultTexture();
    request->SetTexture(kTexture << 16 | MedalTexture(ElapsedTime(), NUI_Cache::GetInstance()));
    return 1;
}

uint32_t MedalTargetField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // The target is the limit of the medal the elapsed time still earns: with limits of 30 and 60
    // seconds, 45 shows the silver time, 60. Bronze has no limit, so it answers with a text id.
    switch (MedalTexture(ElapsedTime(), cache))
    {
    case kGoldMedal:
        SetTimeText(*request, GoldTime(cache));
        request->m_bTextResolved = 1;
        break;
    case kSilverMedal:
        SetTimeText(*request, SilverTime(cache));
        request->m_bTextResolved = 1;
        break;
    default:
        BlankText(*request);
        request->m_TextID.Set(kBronzeText);
        // The times above are finished text and set this flag to 1; here the item gets a text id
        // instead, so it is cleared.
        request->m_bTextResolved = 0;
        break;
    }
    return 1;
}

uint32_t ResultTitleField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (const NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        // The cache's result id is the answer here, not the context id. Without a cache neither
        // the id nor the title is written.
        request->m_OutID = cache->ResultID;
        request->m_TextID.Set(cache->ResultTitle);
    }
    return 1;
}

uint32_t BronzeTextField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    request->m_TextID.Set(kBronzeText);
    return 1;
}

// The silver and gold fields differ only in the getter they pass; both getters accept a null cache
// and fall back to fixed times.
uint32_t MedalTimeField(cNDS_FieldRequest* request, float (*medalTime)(const NUI_Cache*))
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    SetTimeText(*request, medalTime(NUI_Cache::GetInstance()));
    return 1;
}

uint32_t SilverTimeField(cNDS_FieldRequest* request)
{
    return MedalTimeField(request, &SilverTime);
}

uint32_t GoldTimeField(cNDS_FieldRequest* request)
{
    return MedalTimeField(request, &GoldTime);
}

uint32_t FailTitleField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // The text is blanked only when the cache can supply a title id in its place.
    if (const NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        BlankText(*request);
        request->m_TextID.Set(cache->FailTitle);
    }
    return 1;
}

// The kept timer-panel texture, looked up again while none was found.
const TimerPanel& TimerPanelTexture()
{
    TimerPanel& panel = KeptTimerPanel();
    if ((panel.xid >> 16) != 0 && (panel.xid & 0xFFFFu) != 0)
        return panel;
    cRM_System* resources = cRM_System::PeekInstance();
    const cRM_Resource* resource =
        resources != nullptr ? resources->GetResourceByName(kTimerPanelTexture, cRM_System::kType_Texture) : nullptr;
    // A failed search stores nothing, so the next call can try again.
    if (resource == nullptr || resource->GetID() == nullptr)
        return panel;
    panel.xid = resource->GetID()->GetFull();
    // The rectangle as a texture item takes it from the resources.
    cNDS_CallbackData probe;
    // The probe is a throwaway record: only the rectangle SetTexture leaves in it is kept.
    probe.SetTexture(panel.xid);
    for (uint32_t i = 0; i < 4; ++i)
        panel.rect[i] = probe.m_TextureRect[i];
    return panel;
}

uint32_t TimerPanelField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // The record starts on the fallback texture, which the panel would take over its own before
    // any team is on its turn: here it starts on none, so the panel keeps what it shows.
    request->m_TextureID = 0;
    // Without turn statistics, or with no valid team on its turn, the texture id stays 0 and no
    // colour is set.
    if (BaseTurnStats::GetInstance() == nullptr)
        return 1;
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (!IsMatchTeam(team))
        return 1;
    SetStoredColour(*request, MatchSpec::GetTeamColour(uint32_t(team)), false);
    const TimerPanel& panel = TimerPanelTexture();
    request->SetTexture(panel.xid);
    // SetTexture can write a rectangle of its own, so the kept one is copied in after it.
    for (uint32_t i = 0; i < 4; ++i)
        request->m_TextureRect[i] = panel.rect[i];
    return 1;
}

// The model is looked up on each request, so a change of the world's theme is picked up the next
// time the field is asked.
uint32_t ThemeBackdropField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Without a model to hand over the item keeps the one it shows.
    const uint32_t model = FindThemeFrontEndModel();
    if (model == 0)
        return 1;
    request->m_ModelID = model;
    request->m_ModelAnimation.Set("Go");
    request->m_ModelFlag = 1;
    return 1;
}

// RegisterFieldRows gets the array itself with no separate count, so a new field needs only a row
// here.
constexpr DataFieldRow kFields[] = {
    {96, &TurnTimerField},       {97, &RoundTimeField},    {98, &WindField},           {99, &StubField},
    {100, &HotSeatClockField},   {101, &StubField},        {102, &TeamPlaceField},     {191, &MedalField},
    {192, &MedalTargetField},    {193, &ResultTitleField}, {194, &BronzeTextField},    {195, &SilverTimeField},
    {196, &GoldTimeField},       {489, &FailTitleField},   {514, &TimerPanelField},    {523, &ThemeBackdropField},
};
} // namespace

bool RegisterGameInfoFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}

void ResetGameInfoFields()
{
    // Id and rectangle are cleared together, so the next timer-panel request that needs the
    // texture looks it up by name. Until such a reset, a found id is reused without asking the
    // resources again.
    KeptTimerPanel() = TimerPanel();
}
