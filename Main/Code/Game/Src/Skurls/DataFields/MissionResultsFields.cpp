/*
 * Answers the data fields of the mission screens: each handler takes a request whose incoming id
 * names a mission, writes a placeholder first, and overwrites it only when the mission and its
 * data are found. List fields instead fill the request's id store through MissionListFiller,
 * guided by the mission remembered in the front-end cache. The world record and the rank go
 * through PollBoard, a small state machine that both fields run on the one leaderboard service.
 * Its state lives in the cache, so it lasts from one request to the next, and ScorePostPending
 * keeps the two reads from overlapping.
 */
#include "Skurls/DataFields/MissionResultsFields.h"

#include <cstdio>
#include <cstring>

#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/MissionListFiller.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/FrontEnd/TimeSpan.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Screens/LeaderboardScenes.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// The type half of a texture id. The medal and campaign mark numbers below are index halves,
// joined to it by TextureOf.
constexpr uint32_t kTexture = cNDS_CallbackData::kDefaultTexture >> 16;
constexpr uint32_t kGoldMedal = 181;
constexpr uint32_t kSilverMedal = 184;
constexpr uint32_t kBronzeMedal = 178;
constexpr uint32_t kCampaignDone = 82;
constexpr uint32_t kTeamNames = 4;
constexpr const char* kNoTime = "--:--.--";
constexpr const char* kNoRank = " - ";
constexpr const char* kBusyText = "FE.Busy.Title";

// Resolves a mission row as the lists build it: the type in the high half, the group position plus
// one in the low half. A low half of 0 names no mission and is refused before the lookup.
const CampaignStruct* MissionOf(uint32_t context)
{
    if ((context >> 16) != g_XIDTypeNumbers.GAME_MISSION || (context & 0xFFFFu) == 0)
        return nullptr;
    const XID id(static_cast<uint16_t>(context >> 16), static_cast<uint16_t>(context & 0xFFFFu));
    return static_cast<const CampaignStruct*>(id.GetObject(g_XIDTypeNumbers.GAME_MISSION));
}

// The start of a mission field: the placeholder shown, then the mission the context names (null:
// the placeholder stays).
const CampaignStruct* BeginMission(cNDS_FieldRequest& request, const char* placeholder)
{
    ShowPlaceholder(request, placeholder);
    return MissionOf(request.m_InID);
}

// The start of a picture field: the placeholder "0" and the default texture.
const CampaignStruct* BeginMissionPicture(cNDS_FieldRequest& request)
{
    const CampaignStruct* mission = BeginMission(request, "0");
    request.SetDefaultTexture();
    return mission;
}

uint32_t TextureOf(uint32_t index)
{
    return kTexture << 16 | index;
}

// The number is passed apart from the time because the callers hold it in different forms: a medal
// time is already whole seconds, a best time is truncated from a float.
void ShowSeconds(cNDS_FieldRequest& request, float seconds, int32_t value)
{
    XString text;
    FormatTimeSpanSeconds(text, kTimeSpan_MinutesToHundredths, seconds);
    SetText(request, text);
    request.m_Value = value;
}

// Here m_Value is in milliseconds, while ShowSeconds leaves whole seconds in it.
void ShowMilliseconds(cNDS_FieldRequest& request, uint32_t ms)
{
    XString text;
    FormatTimeSpan(ms, text, kTimeSpan_MinutesToHundredths);
    SetText(request, text);
    request.m_Value = int32_t(ms);
}

// ---- the lists ----

uint32_t FillList(cNDS_FieldRequest* request, uint32_t kind, bool contentOnly)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    cNDS_ID_Store* ids = BeginIdList(*request, (missions != nullptr ? missions->GetCount() : 0) + 1);
    if (ids == nullptr)
        return 0;
    // Without a cache the context is 0. Each row has a low half of at least 1, so 0 matches none
    // and the selection falls to the first unfinished mission.
    const int32_t selected = MissionListFiller::FillMissionList(
        *ids, kind, cache != nullptr ? cache->RememberedMission : 0,
        cache != nullptr && cache->RememberedMissionMoveOn != 0, contentOnly);
    ids->m_SelectedRow = selected;
    return 1;
}

uint32_t CampaignListField(cNDS_FieldRequest* request)
{
    return FillList(request, CampaignMission_Campaign, false);
}

uint32_t TrainingListField(cNDS_FieldRequest* request)
{
    return FillList(request, CampaignMission_Training, false);
}

uint32_t ChallengeListField(cNDS_FieldRequest* request)
{
    return FillList(request, CampaignMission_Challenge, false);
}

uint32_t BonusListField(cNDS_FieldRequest* request)
{
    return FillList(request, CampaignMission_Bonus, false);
}

// The one list that asks for the content packs' missions; BonusListField lists the base missions
// of the same kind.
uint32_t ContentBonusListField(cNDS_FieldRequest* request)
{
    return FillList(request, CampaignMission_Bonus, true);
}

// ---- the mission's own texts and pictures ----

uint32_t TitleField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMission(*request, "");
    // The title is handed over as a text id, not as translated text. The id is cleared first so
    // that a request naming no mission keeps no earlier title.
    request->m_TextID.Set("");
    if (mission != nullptr)
        request->m_TextID.Set(mission->Title != nullptr ? mission->Title : "");
    return 1;
}

uint32_t PositionField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Undoes the plus one of the row id: a low half of 5 gives position 4. The placeholder text
    // \"0\" is left as it is.
    if (BeginMission(*request, "0") != nullptr)
        request->m_Value = int32_t(request->m_InID & 0xFFFFu) - 1;
    return 1;
}

uint32_t ThumbnailField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMissionPicture(*request);
    cRM_System* resources = cRM_System::PeekInstance();
    if (mission == nullptr || mission->ThumbnailResource == nullptr || resources == nullptr)
        return 1;
    // The default texture set by BeginMissionPicture stays unless a loaded resource of that name
    // also has an id.
    const cRM_Resource* texture = resources->GetResourceByName(mission->ThumbnailResource, cRM_System::kType_Texture);
    if (texture != nullptr && texture->GetID() != nullptr)
        request->SetTexture(texture->GetID()->GetFull());
    return 1;
}

// Answers 0 without touching the request, even for a null one; five field numbers share it.
uint32_t SilentField(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ZeroField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", 0);
    SetText(*request, text);
    request->m_Value = 0;
    return 1;
}

// The text id translated, with the primary user's team's creature names in its name tokens.
void ShowWithCreatureNames(cNDS_FieldRequest& request, const char* textId)
{
    if (textId == nullptr || textId[0] == '\0')
        return;
    // The translation has to come first, since the name tokens are in the translated text and not
    // in the id. An empty id returns above and leaves the caller's placeholder standing.
    Gui::Text text(Gui::Translate(textId));
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t user = UserMan::GetPrimaryUser();
    const UserTeam* team = teams != nullptr && user != UserMan::kNoUser ? teams->GetSelectedTeam(user) : nullptr;
    if (team != nullptr)
        for (uint32_t i = 0; i < kTeamNames; ++i)
        {
            // The tokens run from SkurlName0 to SkurlName3, one for each of the kTeamNames slots.
            // Without a selected team they are left unreplaced.
            char token[32];
            FormatBuffer32(token, "SkurlName%i", int32_t(i));
            text.ReplaceToken(token, team->GetDisplaySkurlName(i));
        }
    SetText(request, text.CStr());
    // Marks the text as already resolved, because what was set is finished wording and not an id.
    request.m_bTextResolved = 1;
}

// The GUI name of the milestone of that name; null for no name or no milestone.
const char* MilestoneText(const char* name)
{
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    if (milestones == nullptr || name == nullptr || name[0] == '\0')
        return nullptr;
    const int32_t index = milestones->FindMilestone(name);
    return index >= 0 ? milestones->GetMilestoneGUIName(uint32_t(index)) : nullptr;
}

uint32_t BriefingField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (const CampaignStruct* mission = BeginMission(*request, " "))
        ShowWithCreatureNames(*request, mission->Briefing);
    return 1;
}

// The member pointer picks which of the mission's goal names to look up, so the four goal fields
// share one body. A goal without a milestone gives a null text and the placeholder stays.
uint32_t GoalText(cNDS_FieldRequest* request, const char* placeholder, const char* CampaignStruct::*goal)
{
    if (request == nullptr)
        return 0;
    if (const CampaignStruct* mission = BeginMission(*request, placeholder))
        ShowWithCreatureNames(*request, MilestoneText(mission->*goal));
    return 1;
}

uint32_t GoalField(cNDS_FieldRequest* request)
{
    return GoalText(request, "0", &CampaignStruct::Goal);
}

uint32_t SubGoal1Field(cNDS_FieldRequest* request)
{
    return GoalText(request, " ", &CampaignStruct::SubGoal1);
}

uint32_t SubGoal2Field(cNDS_FieldRequest* request)
{
    return GoalText(request, " ", &CampaignStruct::SubGoal2);
}

uint32_t SubGoal3Field(cNDS_FieldRequest* request)
{
    return GoalText(request, " ", &CampaignStruct::SubGoal3);
}

// ---- times and medals ----

uint32_t MedalTimeField(cNDS_FieldRequest* request, int32_t CampaignStruct::*medal)
{
    if (request == nullptr)
        return 0;
    // The medal times are whole seconds in the mission record: a Gold of 75 is formatted as 75
    // seconds and m_Value is 75.
    if (const CampaignStruct* mission = BeginMission(*request, "0"))
        ShowSeconds(*request, float(mission->*medal), mission->*medal);
    return 1;
}

uint32_t GoldTimeField(cNDS_FieldRequest* request)
{
    return MedalTimeField(request, &CampaignStruct::Gold);
}

uint32_t SilverTimeField(cNDS_FieldRequest* request)
{
    return MedalTimeField(request, &CampaignStruct::Silver);
}

uint32_t BronzeTimeField(cNDS_FieldRequest* request)
{
    return MedalTimeField(request, &CampaignStruct::Bronze);
}

// The primary user's best time in the training mission; false when none is saved.
bool BestTrainingTime(const CampaignStruct& mission, float* seconds)
{
    uint64_t gamer = 0;
    return PrimaryGamerCode(&gamer) && SUCCEEDED(SaveData::GetTrainingMedalTime(gamer, mission.Index, seconds));
}

uint32_t BestTimeField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMission(*request, "00:00.00");
    float best = 0.0f;
    if (mission != nullptr && BestTrainingTime(*mission, &best))
        ShowSeconds(*request, best, int32_t(TruncateToUnsigned(best)));
    return 1;
}

// The medal a best time earns: gold at or below the gold time, silver at or below the silver
// time, bronze below the bronze time (the times compared as whole unsigned seconds); 0 for none.
uint32_t TrainingMedal(const CampaignStruct& mission, float best)
{
    // With gold 60, silver 90 and bronze 120, a best of 60.9 truncates to 60 and earns gold, 90.5
    // earns silver, 119.9 earns bronze, and 120.0 earns nothing because the last test is strict.
    // The order matters: a gold time would pass the later tests too.
    const uint32_t t = TruncateToUnsigned(best);
    if (t <= uint32_t(mission.Gold))
        return kGoldMedal;
    if (t <= uint32_t(mission.Silver))
        return kSilverMedal;
    if (t < uint32_t(mission.Bronze))
        return kBronzeMedal;
    return 0;
}

uint32_t TrainingMedalField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMissionPicture(*request);
    uint64_t gamer = 0;
    uint32_t completed = 0;
    float best = 0.0f;
    // A medal needs both a completed flag of exactly 1 and a saved best time; failing either, the
    // default texture stays and the answer is still 1.
    if (mission == nullptr || !PrimaryGamerCode(&gamer) ||
        FAILED(SaveData::GetTrainingCompleted(gamer, mission->Index, &completed)) || completed != 1 ||
        !BestTrainingTime(*mission, &best))
        return 1;
    if (const uint32_t medal = TrainingMedal(*mission, best))
        request->SetTexture(TextureOf(medal));
    return 1;
}

uint32_t SilverTargetField(cNDS_FieldRequest* request)
{
    return SilverTimeField(request);
}

// The same text id is set whatever the request's context names, so no mission is looked up.
uint32_t BronzePassField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    ShowPlaceholder(*request, " ");
    request->m_TextID.Set("FE.BronzeMedal.Pass");
    return 1;
}

uint32_t CampaignDoneField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMissionPicture(*request);
    uint64_t gamer = 0;
    uint32_t completed = 0;
    if (mission != nullptr && PrimaryGamerCode(&gamer) &&
        SUCCEEDED(SaveData::GetCampaignCompleted(gamer, mission->Index, &completed)) && completed == 1)
        request->SetTexture(TextureOf(kCampaignDone));
    return 1;
}

uint32_t PlainTextureField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BeginMissionPicture(*request);
    return 1;
}

// Read, the mission the front end remembers. Set (a mission list's pick), the chosen mission
// becomes the remembered one, so the briefing and the results show it and the list comes back to
// it; an entry that names no mission changes nothing.
uint32_t RememberedMissionField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The id is checked against a real mission before it is stored, since the lists later use the
    // stored value as their context row.
    if (request->m_bSet && cache != nullptr && MissionOf(request->m_InID) != nullptr)
    {
        cache->RememberedMission = request->m_InID;
        // Clearing this makes the next list fill select the picked mission itself; a non-zero
        // value would select the one after it.
        cache->RememberedMissionMoveOn = 0;
    }
    // Read after the set branch, so a successful set answers with the new mission, and a refused
    // one with the mission still remembered.
    request->m_OutID = cache != nullptr ? cache->RememberedMission : 0;
    return 1;
}

uint32_t HatField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMission(*request, "0");
    // Cleared before the early returns, so a mission without a hat, or one whose model is not
    // loaded, answers 0 and not an earlier model.
    request->m_ModelID = 0;
    cRM_System* resources = cRM_System::PeekInstance();
    if (mission == nullptr || mission->Hat == nullptr || mission->Hat[0] == '\0' || resources == nullptr)
        return 1;
    XString name(mission->Hat);
    // The mission record holds the bare hat name; the scene resource is looked up under that name
    // with this suffix.
    name += ".xDesc";
    const cRM_Resource* model = resources->GetResourceByName(name, cRM_System::kType_Scene);
    if (model == nullptr || model->GetID() == nullptr)
        return 1;
    request->m_ModelID = model->GetID()->GetFull();
    request->m_ModelPart.Set("Heads");
    return 1;
}

// ---- the leaderboard reads ----

// One of the two reads the mission screens keep in the front-end cache: the world record
// (the board's first row) and the user's rank (the user's own row).
struct BoardRead
{
    uint32_t& state;
    float& sentAt;
    const char* filter;
    const char* failText;
    bool rank;
};

// Idle means no read is under way, and the next poll may send one. Waiting means a read was sent
// and holds ScorePostPending. NotMade means the service answered kError_NotSent, and the read is
// tried again once it is idle.
constexpr uint32_t kRead_Idle = 0;
constexpr uint32_t kRead_Waiting = 1;
constexpr uint32_t kRead_NotMade = 2;

// Ends a read with its fail text and -1, a final answer. The state goes back to idle so that a
// later request can read again, and the service's error is cleared because both reads look at the
// same one.
uint32_t ShowFailure(cNDS_FieldRequest& request, const BoardRead& read, NetLeaderboards& boards)
{
    SetText(request, read.failText);
    request.m_Value = -1;
    read.state = kRead_Idle;
    boards.ClearLastError();
    return 1;
}

// Writes to the widget directly and leaves the request alone, since the field answers 0 at this
// point. Items of another type are skipped.
void ShowBusy(const cNDS_FieldRequest& request)
{
    if (request.m_pItem != nullptr && request.m_pItem->GetType() == cIP2_2DTxt::kType)
        request.m_pItem->SetText(Gui::Translate(kBusyText), 0);
}

// The rows arrived for the board of the mission: the first row's time, or the user's rank.
void ShowRow(cNDS_FieldRequest& request, const BoardRead& read, const NetLeaderboards& boards)
{
    const NetLeaderboards::Entry* row = nullptr;
    // The world record takes the first row. The rank searches the rows for the primary gamer's
    // code, as the user's row need not be assumed to be first.
    if (!read.rank)
        row = boards.GetEntry(0);
    else
    {
        uint64_t gamer = 0;
        if (PrimaryGamerCode(&gamer))
            for (const NetLeaderboards::Entry& entry : boards.GetEntries())
                if (entry.gamerCode == gamer)
                {
                    row = &entry;
                    break;
                }
    }
    // No row is a normal outcome, such as an empty board or a user without a score. It shows the
    // fail text with -1, as a failed read does.
    if (row == nullptr)
    {
        SetText(request, read.failText);
        request.m_Value = -1;
        return;
    }
    if (read.rank)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", int32_t(row->rank));
        SetText(request, text);
        request.m_Value = int32_t(row->rank);
    }
    else
        ShowMilliseconds(request, row->rating);
}

// Whether the rows the service holds are of the mission's board (a reply for a mission the
// user has left since is not).
bool IsMissionBoard(const NetLeaderboards& boards, const CampaignStruct& mission)
{
    const NetLeaderboards::Entry* first = boards.GetEntry(0);
    // With no rows there is no board to compare, so an empty reply counts as the mission's and
    // ShowRow shows the fail text. Rows for a mission without an Id never match.
    if (first == nullptr || mission.Id == nullptr)
        return first == nullptr;
    const char* board = first->boardId >= 0 ? boards.GetBoardName(uint32_t(first->boardId)) : "";
    return std::strcmp(board, mission.Id) == 0;
}

// One poll of the read; answers 1 when the field's value is final, 0 while it asks again.
uint32_t PollBoard(cNDS_FieldRequest& request, const CampaignStruct& mission, const BoardRead& read)
{
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (boards == nullptr || cache == nullptr)
        return 0;
    // A read for an item no longer shown is given up.
    if (request.m_pItem != nullptr && !request.m_pItem->IsShown())
    {
        // Only a waiting read holds ScorePostPending. Releasing it here matters: left set, it
        // would keep the other field from ever sending its read.
        if (read.state == kRead_Waiting)
        {
            read.state = kRead_Idle;
            cache->ScorePostPending = 0;
        }
        return 0;
    }
    switch (read.state)
    {
    case kRead_NotMade:
        if (boards->GetLastError() != 0)
            return ShowFailure(request, read, *boards);
        // The retry takes two polls: this one only returns to idle, and the next one sends the
        // read again.
        if (boards->IsIdle())
            read.state = kRead_Idle;
        return 0;
    case kRead_Waiting:
        if (boards->GetLastError() != 0)
        {
            cache->ScorePostPending = 0;
            return ShowFailure(request, read, *boards);
        }
        // The time test turns away rows older than this read: sent at 12.0, results stamped 11.5
        // are not accepted, and the field goes on waiting.
        if (boards->IsIdle() && boards->AreResultsReady() && boards->GetResultsTime() >= read.sentAt)
        {
            cache->ScorePostPending = 0;
            read.state = kRead_Idle;
            // Rows of another mission's board end the wait without an answer. The state is idle by
            // now, so the next poll sends a read for the current mission.
            if (!IsMissionBoard(*boards, mission))
                return 0;
            ShowRow(request, read, *boards);
            return 1;
        }
        if (read.rank)
            ShowBusy(request);
        return 0;
    default:
        break;
    }
    // Both reads share one service and one set of results, so a read starts only when the service
    // is idle and the other read has let go of the pending mark.
    if (!boards->IsIdle() || cache->ScorePostPending != 0)
        return 0;
    // Only training missions read a board; the other types get a blank text and 0 as a final
    // answer.
    if (mission.MissionType != CampaignMission_Training)
    {
        BlankText(request);
        request.m_Value = 0;
        return 1;
    }
    if (read.rank)
        ShowBusy(request);
    boards->ReadBoard(mission.Id, read.filter, 1, 1, 0);
    const uint32_t error = boards->GetLastError();
    // This error is kept apart from the others: it leads to a retry and not to the fail text.
    if (error == NetLeaderboards::kError_NotSent)
        read.state = kRead_NotMade;
    else if (error != 0)
        return ShowFailure(request, read, *boards);
    else if (!boards->IsIdle())
    {
        cache->ScorePostPending = 1;
        read.state = kRead_Waiting;
        // Stamped after the send, to be compared with the time of the results in the waiting
        // state.
        read.sentAt = LeaderboardScreen::Now();
    }
    ShowBusy(request);
    return 0;
}

uint32_t WorldRecordField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMission(*request, kNoTime);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (mission == nullptr)
        return 1;
    if (cache == nullptr)
        return 0;
    // The braces bind this field's own state and time in the cache; RankField binds the second
    // pair. Sharing one pair would let either field consume the other's reply.
    return PollBoard(*request, *mission, {cache->ScorePost1State, cache->ScorePost1Time, "All", kNoTime, false});
}

uint32_t RankField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const CampaignStruct* mission = BeginMission(*request, " ");
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (mission == nullptr)
        return 1;
    if (cache == nullptr)
        return 0;
    return PollBoard(*request, *mission, {cache->ScorePost2State, cache->ScorePost2Time, "MyScore", kNoRank, true});
}

// Pairs each field number with its handler. One handler may serve several numbers, and the numbers
// need not ascend.
constexpr DataFieldRow kFields[] = {
    {2, &TitleField},
    {3, &PositionField},
    {4, &ThumbnailField},
    {5, &CampaignListField},
    {48, &SilentField},
    {50, &SilentField},
    {57, &SilentField},
    {141, &SilentField},
    {188, &SilentField},
    {49, &ZeroField},
    {51, &BriefingField},
    {52, &BestTimeField},
    {53, &WorldRecordField},
    {54, &GoldTimeField},
    {55, &SilverTimeField},
    {56, &BronzeTimeField},
    {58, &GoalField},
    {59, &SubGoal1Field},
    {184, &TrainingListField},
    {185, &ChallengeListField},
    {186, &SubGoal2Field},
    {187, &SubGoal3Field},
    {189, &SilverTargetField},
    {190, &BronzePassField},
    {197, &TrainingMedalField},
    {198, &RankField},
    {199, &CampaignDoneField},
    {200, &PlainTextureField},
    {365, &RememberedMissionField},
    {429, &HatField},
    {478, &BonusListField},
    {658, &ContentBonusListField},
};
} // namespace

bool RegisterMissionResultsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
