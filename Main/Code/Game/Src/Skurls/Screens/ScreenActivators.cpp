// The activators: whether an item is usable. One whose service does not exist (yet, or in this
// run) answers 0 (not active); none keeps state but the manifest's one load; the placeholders
// answer the not-written value.
#include "Skurls/Screens/ScreenActivators.h"
#include "Skurls/Screens/FrontEndMarks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracker.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/ControlLayoutEditor.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "HuxScript/DatumConvert.h"
#include "WorldSystem/Ids/XID.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// Turns match, lobby, profile, reward and save state into answers for UI items. A callback
// receives a context pointer and an item; the helpers at the top split a context into a type
// (upper 16 bits) and an index counted from 1 (lower 16 bits), then fetch the manager concerned
// anew on each call. Some callbacks read the context passed in and others the item's own binding,
// so the two kinds are not interchangeable. A null item marks the start-up call. kActivators ties
// the functions to their numbers, and the ScreenActivators functions at the end hold the shared
// rules for names, rows, medals and turns.
constexpr uint32_t kInputTouch = 4;

bool IsSet(uint32_t id)
{
    // Both halves have to be non-zero. With type 5, 0x00050003 is set, while 0x00050000 (no index)
    // and 0x00000003 (no type) are not.
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

// The entry (index - 1) a context of the type addresses; -1 for a null item or context, another
// type or index 0.
int32_t ContextEntry(const cIP2_2DP* item, const uint32_t* context, uint16_t type)
{
    // The null tests come first because the later terms read through context. IsSet also rules out
    // index 0, so a result of -1 can only mean a refusal and never a real entry.
    if (item == nullptr || context == nullptr || !IsSet(*context) || (*context >> 16) != type)
        return -1;
    // For type 5 and context 0x00050003 the lower half is 3, which gives entry 2.
    return static_cast<int32_t>(*context & 0xFFFFu) - 1;
}

// The item's own bound context when it is of the type, as entry (index - 1); -1 otherwise.
int32_t OwnEntry(const cIP2_2DP* item, uint16_t type)
{
    // The item is tested here as well as in ContextEntry, because the address of its binding is
    // formed before that call is made.
    return item != nullptr ? ContextEntry(item, &item->GetBinding().m_ID, type) : -1;
}

// Entry (index - 1) of a context of any type; -1 without a type or an index.
int32_t AnyEntry(uint32_t context)
{
    // No type is compared, so index n of any kind of context reads as entry n-1. Callers that must
    // tell the kinds apart have to look at the upper half themselves, as UIActivator_RivalFlag
    // does.
    return IsSet(context) ? static_cast<int32_t>(context & 0xFFFFu) - 1 : -1;
}

// The lobby for a real item; null for the start-up call or while no lobby exists.
const NetSetup* Lobby(const cIP2_2DP* item)
{
    // Since a null item also gives null, a caller that has tested the lobby has tested the item
    // too. Many callbacks below rely on this and make no item test of their own.
    return item != nullptr ? NetSetup::GetInstance() : nullptr;
}

// The lobby's search preferences hold the mark; 0 for the start-up call or without a lobby.
uint32_t SearchMarked(const cIP2_2DP* item, NetSetup::MatchAttr mark)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->GetMatchAttr(mark) != 0 ? 1u : 0u;
}

uint32_t LanguageIndex()
{
    const GameApp* app = GameApp::GetGameInstance();
    // Without a game object the answer is 0, the same as for language index 0, so
    // UIActivator_IsLanguage0 answers 1 for a real item in that state.
    return app != nullptr ? app->GetLanguageIndex() : 0u;
}

uint32_t MatchTypeIs(const cIP2_2DP* item, uint32_t type)
{
    // The answer is exactly 0 or 1, which lets UIActivator_MatchTypeIs3Or4 join two of them with a
    // bitwise or.
    return item != nullptr && MatchSpec::GetMatchType() == type ? 1u : 0u;
}

uint32_t BeatMedal(const cIP2_2DP* item, uint32_t medal)
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (item == nullptr || round == nullptr || cache == nullptr)
        return 0;
    // The medal number indexes MedalTimes without a range test; the callers pass 0, 1 and 2 for
    // gold, silver and bronze. Each medal is judged alone: with times of 30, 45 and 60 and an
    // elapsed time of 40, gold answers 0 while silver and bronze both answer 1.
    return ScreenActivators::EarnsMedal(round->GetElapsedTime(), cache->MedalTimes[medal], cache->MissionFailed != 0)
               ? 1u
               : 0u;
}

uint32_t ShowOnIos(const cIP2_2DP* item)
{
    return item != nullptr && ScreenActivators::NameShowsOnIos(item->GetName(), RawInputTranslator::GetLastInputMethod())
               ? 1u
               : 0u;
}

// The mission record the context names; null for another type, index 0 or no record.
const CampaignStruct* MissionOf(uint32_t context)
{
    // The type has to match before the lookup, because the object found below is cast to a mission
    // record without another test.
    if (!IsSet(context) || (context >> 16) != g_XIDTypeNumbers.GAME_MISSION)
        return nullptr;
    const XID id(static_cast<uint16_t>(context >> 16), static_cast<uint16_t>(context & 0xFFFFu));
    return static_cast<const CampaignStruct*>(id.GetObject(g_XIDTypeNumbers.GAME_MISSION));
}

const CampaignStruct* OwnMission(const cIP2_2DP* item)
{
    return item != nullptr ? MissionOf(item->GetBinding().m_ID) : nullptr;
}

// A milestone named and complete; a missing name, milestone or manager is not.
bool MilestoneDone(const char* name)
{
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    if (milestones == nullptr || name == nullptr || *name == '\0')
        return false;
    const int32_t index = milestones->FindMilestone(name);
    // A negative index means the name is unknown. It must be refused before the cast, which would
    // turn -1 into 4294967295.
    return index >= 0 && milestones->IsMilestoneComplete(static_cast<uint32_t>(index));
}

// The recipe of the item's own equipment lists that many results; 0 past the table.
uint32_t RecipeResultsAre(const cIP2_2DP* item, uint32_t results)
{
    const int32_t equipment = OwnEntry(item, g_XIDTypeNumbers.GAME_EQUIP);
    const CraftingMan* crafting = CraftingMan::GetInstance();
    // OwnEntry already gives -1 for a null item or another type, so this one line covers those
    // cases, an index past the equipment table and a missing crafting manager.
    if (equipment < 0 || static_cast<uint32_t>(equipment) >= kEquipCount || crafting == nullptr)
        return 0;
    const CraftingRecipe* recipe = crafting->GetRecipe(static_cast<uint32_t>(equipment));
    // A missing recipe answers 0 whatever number was asked for. UIActivator_RecipeHasNoResult
    // therefore means a recipe that exists and lists no results, not equipment without a recipe.
    return recipe != nullptr && recipe->GetResultCount() == results ? 1u : 0u;
}

// The flow's dialog request the item's own context names; null without a flow or a request.
const cIP2_DialogRequest* OwnDialogRequest(const cIP2_2DP* item)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return item != nullptr && flow != nullptr && IsSet(item->GetBinding().m_ID)
               ? flow->GetDialogRequest(item->GetBinding().m_ID)
               : nullptr;
}

// The news article the context's index n names (article n-1) is of the kind.
uint32_t NewsKindIs(const cIP2_2DP* item, const uint32_t* context, uint32_t kind)
{
    const NewsMan* news = NewsMan::GetInstance();
    const int32_t entry = ContextEntry(item, context, g_XIDTypeNumbers.GAME_NEWS_ARTICLE);
    // The entry counts from 0 but GetArticle takes a number from 1, so the 1 that ContextEntry
    // removed is added back: context index 3 becomes entry 2 and asks for article 3.
    const NewsArticle* article = news != nullptr && entry >= 0 ? news->GetArticle(uint32_t(entry) + 1) : nullptr;
    return article != nullptr && article->layout == int32_t(kind) ? 1u : 0u;
}

// The profile manager's current profile: the signed-in player's own record; null without the
// manager or the record.
const PlayerProfile* CurrentProfile()
{
    const ProfileMan* profiles = ProfileMan::GetInstance();
    return profiles != nullptr ? profiles->GetOwnProfile() : nullptr;
}

// The profile record a context with a type and an index resolves to through the data resolver;
// null for a null context, another kind of record's context or no record.
const PlayerProfile* ContextProfile(const uint32_t* context)
{
    if (context == nullptr || !IsSet(*context))
        return nullptr;
    // Unlike MissionOf, no type is compared first. The context keeps its own type, and the
    // resolver is asked whether it leads to a profile record.
    const XID id(static_cast<uint16_t>(*context >> 16), static_cast<uint16_t>(*context & 0xFFFFu));
    return static_cast<const PlayerProfile*>(id.GetDataObject(g_XIDTypeNumbers.GAME_USER_PROFILE));
}

// The online state of the current profile when its ranked values may be read: signed in with no
// sign-in pending, or ranked; null otherwise and for the start-up call.
const ProfileOnlineState* RankedProfileState(const cIP2_2DP* item)
{
    const PlayerProfile* current = item != nullptr ? CurrentProfile() : nullptr;
    // The pointer leads into the current profile's own state rather than to a copy, so use it
    // within the call and do not keep it.
    return current != nullptr && current->GetOnlineState().ShowsRanked() ? &current->GetOnlineState() : nullptr;
}

uint32_t RankedTierAbove(const cIP2_2DP* item, uint32_t tier)
{
    const ProfileOnlineState* state = RankedProfileState(item);
    // The comparison is strict, so the three tier activators, which pass 0, 1 and 2, add up: a
    // tier value of 2 turns on the first and second but not the third.
    return state != nullptr && state->tier > tier ? 1u : 0u;
}

// The lobby's status marks or the leaderboard service show online work under way: the lobby's
// first mark without its second or its third clear, or the boards' second or third state value.
bool LobbyOrBoardsBusy()
{
    if (const NetSetup* lobby = NetSetup::GetInstance())
    {
        const NetSetup::StatusMarks marks = lobby->GetStatusMarks();
        // A clear third mark means busy whatever the other two say. With the third set, first set
        // and second clear is busy, while first and second both set is not, and the question
        // passes on to the boards.
        if ((marks.first && !marks.second) || !marks.third)
            return true;
    }
    // Reached when no lobby exists or its marks are quiet; without a leaderboard service the
    // answer is then not busy.
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    return boards != nullptr && (boards->GetStateB() != 0 || boards->GetStateC() != 0);
}

std::string Lowered(const char* name)
{
    // A null name becomes an empty text, in which no tag can be found, so callers need no null
    // test for that purpose.
    std::string text = name != nullptr ? name : "";
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

uint32_t UIActivator_HasContext(uint32_t* context, cIP2_2DP* item)
{
    // Tests the context handed in by the caller. UIActivator_OwnContextSet makes the same test on
    // the item's own binding.
    return item != nullptr && context != nullptr && IsSet(*context) ? 1u : 0u;
}

uint32_t UIActivator_IsSoleHealthLeader(uint32_t* context, cIP2_2DP* item)
{
    const int32_t team = ContextEntry(item, context, g_XIDTypeNumbers.GAME_TEAM);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    if (team < 0 || round == nullptr)
        return 0;
    // SoleHealthLeader answers -1 when nobody leads alone. That cannot match here, because a
    // negative team has already been turned away.
    return ScreenActivators::SoleHealthLeader(*round, MatchSpec::GetNumTeams()) == team ? 1u : 0u;
}

uint32_t UIActivator_IsHotSeat(uint32_t*, cIP2_2DP* item)
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return item != nullptr && turn != nullptr && turn->IsInHotSeat() ? 1u : 0u;
}

uint32_t UIActivator_IsLanguage0(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr && LanguageIndex() == 0 ? 1u : 0u;
}

uint32_t UIActivator_IsLanguageGerman(uint32_t*, cIP2_2DP* item)
{
    // Index 4 is the same position that holds "[de]" in the tag list of NameHasLanguageTag, so the
    // two have to stay in step.
    return item != nullptr && LanguageIndex() == 4 ? 1u : 0u;
}

uint32_t UIActivator_TeamPlacingNot3(uint32_t* context, cIP2_2DP* item)
{
    const int32_t team = ContextEntry(item, context, g_XIDTypeNumbers.GAME_TEAM);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    // A team past BaseRoundStats::kTeams answers 0 and is not counted as having some other
    // placing; the bound also keeps the index passed to GetTeamPlacing in range.
    if (team < 0 || round == nullptr || static_cast<uint32_t>(team) >= BaseRoundStats::kTeams)
        return 0;
    return round->GetTeamPlacing(static_cast<uint32_t>(team)) != 3 ? 1u : 0u;
}

uint32_t UIActivator_MissionGoalDone(uint32_t*, cIP2_2DP* item)
{
    const CampaignStruct* mission = OwnMission(item);
    if (mission == nullptr)
        return 0;
    // The results screen of a lost mission shows its goal as not reached, whatever the
    // milestone says.
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // Only the index halves are compared, as OwnMission has already proved the item's type. The
    // override therefore touches just the mission that was lost; other missions shown at the same
    // time still follow their milestones.
    if (cache != nullptr && cache->ResultsShowing != 0 && cache->MissionFailed != 0 &&
        (cache->MissionXid & 0xFFFFu) == (item->GetBinding().m_ID & 0xFFFFu))
        return 0;
    return MilestoneDone(mission->Goal) ? 1u : 0u;
}

uint32_t UIActivator_MissionSubGoal1Done(uint32_t*, cIP2_2DP* item)
{
    const CampaignStruct* mission = OwnMission(item);
    // The sub goals follow their milestones alone. The lost-mission test in
    // UIActivator_MissionGoalDone is not made for them.
    return mission != nullptr && MilestoneDone(mission->SubGoal1) ? 1u : 0u;
}

uint32_t UIActivator_MissionSubGoal2Done(uint32_t*, cIP2_2DP* item)
{
    const CampaignStruct* mission = OwnMission(item);
    return mission != nullptr && MilestoneDone(mission->SubGoal2) ? 1u : 0u;
}

uint32_t UIActivator_MissionSubGoal3Done(uint32_t*, cIP2_2DP* item)
{
    const CampaignStruct* mission = OwnMission(item);
    return mission != nullptr && MilestoneDone(mission->SubGoal3) ? 1u : 0u;
}

uint32_t UIActivator_Placeholder11(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_MatchTypeIs2(uint32_t*, cIP2_2DP* item)
{
    return MatchTypeIs(item, 2);
}

uint32_t UIActivator_MatchTypeIs1(uint32_t*, cIP2_2DP* item)
{
    return MatchTypeIs(item, 1);
}

uint32_t UIActivator_MatchTypeIs3Or4(uint32_t*, cIP2_2DP* item)
{
    // One match type cannot equal both numbers, so at most one side is 1 and the result stays 0 or
    // 1.
    return MatchTypeIs(item, 3) | MatchTypeIs(item, 4);
}

uint32_t UIActivator_MissionFailed(uint32_t*, cIP2_2DP* item)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return item != nullptr && cache != nullptr && cache->MissionFailed != 0 ? 1u : 0u;
}

uint32_t UIActivator_BeatGoldTime(uint32_t*, cIP2_2DP* item)
{
    return BeatMedal(item, 0);
}

uint32_t UIActivator_BeatSilverTime(uint32_t*, cIP2_2DP* item)
{
    return BeatMedal(item, 1);
}

uint32_t UIActivator_BeatBronzeTime(uint32_t*, cIP2_2DP* item)
{
    return BeatMedal(item, 2);
}

uint32_t UIActivator_MissionMovieSeen(uint32_t* context, cIP2_2DP* item)
{
    // The mission comes from the context passed in, whereas the goal activators above take it from
    // the item's binding.
    const CampaignStruct* mission = item != nullptr && context != nullptr ? MissionOf(*context) : nullptr;
    uint64_t gamer = 0;
    // A movie number of 0xFFFFFFFF answers 0 before the save data is asked. PrimaryGamerCode has
    // to succeed as well, since it supplies the gamer whose record is read.
    if (mission == nullptr || mission->Movie == 0xFFFFFFFFu || !PrimaryGamerCode(&gamer))
        return 0;
    bool watched = false;
    // Both the read and the mark have to hold: a failed read answers 0, the same as a movie not
    // yet watched.
    return SUCCEEDED(SaveData::IsMovieWatched(gamer, mission->Movie, &watched)) && watched ? 1u : 0u;
}

uint32_t UIActivator_PanelTeamCrafting(uint32_t*, cIP2_2DP* item)
{
    const CraftingMan* crafting = CraftingMan::GetInstance();
    // The team is the one the weapon panel shows, not one named by the item or its context. A
    // negative team means there is none, so it is tested before the cast below.
    const int32_t team = GetWeaponPanelTeam();
    if (item == nullptr || crafting == nullptr || team < 0)
        return 0;
    const uint32_t side = static_cast<uint32_t>(team);
    return crafting->IsTeamCrafting(side) || crafting->IsTeamDismantling(side) ? 1u : 0u;
}

uint32_t UIActivator_IsSessionHost(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->IsSessionHost() ? 1u : 0u;
}

uint32_t UIActivator_PlayerSlotLocal(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    // The binding must be of the gamer type here. UIActivator_PlayerReady is looser and takes the
    // index of any type.
    const int32_t slot = OwnEntry(item, g_XIDTypeNumbers.GAME_GAMER_ID);
    return lobby != nullptr && slot >= 0 && lobby->IsPlayerLocal(slot) ? 1u : 0u;
}

uint32_t UIActivator_IsLastDataRow(uint32_t*, cIP2_2DP* item)
{
    return ScreenActivators::IsLastDataRow(item) ? 1u : 0u;
}

uint32_t UIActivator_DialogRequestHasTitle(uint32_t*, cIP2_2DP* item)
{
    const cIP2_DialogRequest* request = OwnDialogRequest(item);
    return request != nullptr && !request->title.empty() ? 1u : 0u;
}

uint32_t UIActivator_DialogRequestHasBody(uint32_t*, cIP2_2DP* item)
{
    const cIP2_DialogRequest* request = OwnDialogRequest(item);
    return request != nullptr && !request->message.empty() ? 1u : 0u;
}

uint32_t UIActivator_DialogRequestHasThird(uint32_t*, cIP2_2DP* item)
{
    const cIP2_DialogRequest* request = OwnDialogRequest(item);
    return request != nullptr && !request->labels[0].empty() ? 1u : 0u;
}

uint32_t UIActivator_IsOnline(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->IsOnline() ? 1u : 0u;
}

uint32_t UIActivator_AllReadyLong(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->IsAllReadyLong() ? 1u : 0u;
}

uint32_t UIActivator_PlayerReady(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    const int32_t player = item != nullptr ? AnyEntry(item->GetBinding().m_ID) : -1;
    return lobby != nullptr && player >= 0 && lobby->IsPlayerReady(player) ? 1u : 0u;
}

uint32_t UIActivator_LobbyActive(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->IsActive() ? 1u : 0u;
}

uint32_t UIActivator_DataParentReady(uint32_t*, cIP2_2DP* item)
{
    // The parent is looked up within the item's own scene. An item without a data parent answers
    // 0, so this is not simply the opposite of a busy parent.
    const cIP2_2DP* parent = item != nullptr ? item->GetBinding().GetDataParent(item->GetScene()) : nullptr;
    return parent != nullptr && !parent->IsBusy() ? 1u : 0u;
}

uint32_t UIActivator_RivalVoiceActive(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    const int32_t rival = item != nullptr ? AnyEntry(item->GetBinding().m_ID) : -1;
    // Muting wins: a muted rival answers 0 even while its voice mark is set. The range test comes
    // first so that -1 is never passed to the lobby.
    return lobby != nullptr && rival >= 0 && !lobby->IsRivalMuted(rival) && lobby->GetRivalVoiceMark(rival) ? 1u : 0u;
}

uint32_t UIActivator_MissionUnlocked(uint32_t*, cIP2_2DP* item)
{
    const CampaignStruct* mission = OwnMission(item);
    // A mission with no requirement text answers 0 here, so an empty Req does not count as
    // unlocked.
    if (mission == nullptr || mission->Req == nullptr || *mission->Req == '\0')
        return 0;
    const uint32_t primary = UserMan::GetPrimaryUser();
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(primary).GetGamerHandle();
    // Two lookups meet here: the primary user leads to the gamer and on to that gamer's tracker,
    // while the mission's Req text leads to a lock number. The tracker can be null and is tested
    // before it is asked.
    ProgressTracking::ProgressTracker* locks = ProgressTracking::GetTracker(gamer);
    const uint32_t lock = ProgressTracking::GetLockId(XString(mission->Req));
    return locks != nullptr && locks->IsUnlocked(lock) ? 1u : 0u;
}

uint32_t UIActivator_SelectedSchemeIsUser(uint32_t*, cIP2_2DP* item)
{
    const Scheme current = g_CurrentScheme;
    if (item == nullptr || !current.HasDatum())
        return 0;
    // The scheme is found again by name because IsUserScheme takes a position in the list, not a
    // scheme. A current scheme whose name is not in the list gives a negative position and answers
    // 0.
    const int32_t found = SchemeList::FindScheme(current.GetName());
    return found >= 0 && SchemeList::IsUserScheme(static_cast<uint32_t>(found)) ? 1u : 0u;
}

uint32_t UIActivator_EditedTeamEditable(uint32_t*, cIP2_2DP* item)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return item != nullptr && cache != nullptr && cache->EditedTeam.IsEditable() ? 1u : 0u;
}

uint32_t UIActivator_GeneratorBusy(uint32_t*, cIP2_2DP* item)
{
    const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    // No generator counts as not busy. UIActivator_GeneratorIdle gives 1 in that case, so for a
    // real item the two answers are opposites; for a null item both are 0.
    return item != nullptr && generator != nullptr && generator->IsBusy() ? 1u : 0u;
}

uint32_t UIActivator_MatchTypeIs0(uint32_t*, cIP2_2DP* item)
{
    return MatchTypeIs(item, 0);
}

uint32_t UIActivator_OwnContextSet(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr && IsSet(item->GetBinding().m_ID) ? 1u : 0u;
}

uint32_t UIActivator_SessionMark(uint32_t*, cIP2_2DP* item)
{
    // The lobby pointer is wanted only as a test that the item and the lobby exist; the mark
    // itself comes from NetGame and counts only while the session is active.
    return Lobby(item) != nullptr && Platform::GetConfab().IsActive() && NetGame::GetSessionMark() ? 1u : 0u;
}

uint32_t UIActivator_RecipeHasTwoResults(uint32_t*, cIP2_2DP* item)
{
    return RecipeResultsAre(item, 2);
}

uint32_t UIActivator_RecipeHasOneResult(uint32_t*, cIP2_2DP* item)
{
    return RecipeResultsAre(item, 1);
}

uint32_t UIActivator_RecipeHasNoResult(uint32_t*, cIP2_2DP* item)
{
    return RecipeResultsAre(item, 0);
}

uint32_t UIActivator_RewardIsWearable(uint32_t*, cIP2_2DP* item)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const int32_t entry = OwnEntry(item, g_XIDTypeNumbers.GAME_REWARD);
    if (rewards == nullptr || entry < 0)
        return 0;
    // A reward not found reads as the last group.
    const uint32_t group = std::min<uint32_t>(rewards->GetRewardType(entry + 1), RewardsMan::kForts);
    return group > RewardsMan::kGravestone || group == RewardsMan::kEyes ? 1u : 0u;
}

uint32_t UIActivator_CraftedWeaponOwned(uint32_t*, cIP2_2DP* item)
{
    const int32_t equipment = OwnEntry(item, g_XIDTypeNumbers.GAME_EQUIP);
    uint64_t gamer = 0;
    if (equipment < 0 || !PrimaryGamerCode(&gamer))
        return 0;
    const HuxScript::Datum* counts = SaveData::FindMainDataEntry(gamer, "CraftedWeaponCount");
    if (counts == nullptr)
        return 0;
    char key[24];
    // The key uses the entry counted from 0: a context with index 13 is entry 12 and reads "e12".
    // The longest key is "e" with ten digits and the closing null, 12 bytes, so the 24-byte buffer
    // cannot be overrun.
    std::snprintf(key, sizeof(key), "e%u", static_cast<uint32_t>(equipment));
    uint32_t count = 0;
    // A missing or unreadable count and a stored count of 0 all answer 0.
    return SUCCEEDED(HuxScript::ToNumber(counts, key, &count)) && count != 0 ? 1u : 0u;
}

uint32_t UIActivator_RewardUnlocked(uint32_t*, cIP2_2DP* item)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const int32_t entry = OwnEntry(item, g_XIDTypeNumbers.GAME_REWARD);
    // Adding 1 turns the entry back into the reward number from the context, which is what the
    // rewards manager is given throughout this file.
    return rewards != nullptr && entry >= 0 && rewards->IsRewardUnlocked(entry + 1) ? 1u : 0u;
}

uint32_t UIActivator_RewardIsNew(uint32_t* context, cIP2_2DP* item)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr || item == nullptr || context == nullptr)
        return 0;
    const int32_t reward = ContextEntry(item, context, g_XIDTypeNumbers.GAME_REWARD);
    if (reward >= 0)
        return rewards->IsRewardSeen(reward + 1) ? 1u : 0u;
    // A context that is not a reward may name a reward type instead. The group is passed as the
    // entry counted from 0, without the 1 that is added back for a single reward.
    const int32_t group = ContextEntry(item, context, g_XIDTypeNumbers.GAME_REWARD_TYPE);
    return group >= 0 && rewards->HasUnseenRewardsOfType(static_cast<uint32_t>(group)) ? 1u : 0u;
}

uint32_t UIActivator_AnyRewardNew(uint32_t*, cIP2_2DP* item)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    return item != nullptr && rewards != nullptr && rewards->HasUnseenRewards() ? 1u : 0u;
}

uint32_t UIActivator_Never0(uint32_t*, cIP2_2DP*)
{
    // The answer does not depend on the item or on any service; the function fills local index 48
    // of kActivators.
    return 0;
}

uint32_t UIActivator_RankPromoted(uint32_t*, cIP2_2DP* item)
{
    const NetRank* rank = NetRank::GetInstance();
    // IsReady is asked before the ranks are compared, and of the comparison's results only 1
    // counts as a promotion.
    return item != nullptr && rank != nullptr && rank->IsReady() && rank->CompareRanks() == 1 ? 1u : 0u;
}

uint32_t UIActivator_PlayerIsAI(uint32_t* context, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    const int32_t player = context != nullptr ? AnyEntry(*context) : -1;
    return lobby != nullptr && player >= 0 && lobby->IsPlayerAI(player) ? 1u : 0u;
}

uint32_t UIActivator_ShowOnIos(uint32_t*, cIP2_2DP* item)
{
    return ShowOnIos(item);
}

uint32_t UIActivator_SceneIsTop(uint32_t*, cIP2_2DP* item)
{
    const cIP2_2DScene* scene = item != nullptr ? item->GetScene() : nullptr;
    const cIP2_RFlowBase* own = scene != nullptr ? scene->GetFlowScene() : nullptr;
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    // The scenes are compared by address. Testing own for null first matters: otherwise an item
    // without a flow scene would match a flow that reports no top scene.
    return own != nullptr && flow != nullptr && flow->GetTopActiveScene(false) == own ? 1u : 0u;
}

uint32_t UIActivator_IsNetworkGame(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr && MatchSpec::IsNetworkGame() ? 1u : 0u;
}

uint32_t UIActivator_RivalFlag(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    const uint32_t own = item != nullptr ? item->GetBinding().m_ID : 0u;
    const int32_t rival = AnyEntry(own);
    if (lobby == nullptr || rival < 0)
        return 0;
    // The type half picks the question. A context that is not a rival asks whether that entry is
    // muted in the lobby; a rival context goes on to the session's list and its state flag.
    if ((own >> 16) != g_XIDTypeNumbers.GAME_RIVAL)
        return lobby->IsRivalMuted(rival) ? 1u : 0u;
    // A session without rival n (or without rivals) leaves the row shown.
    const std::vector<HuxPlatform::Rival> rivals = Platform::GetConfab().GetRivals();
    if (rivals.size() <= static_cast<size_t>(rival))
        return 1;
    const HuxPlatform::Rival& entry = rivals[static_cast<size_t>(rival)];
    // Reached only when the list really has this entry. An invalid rival answers 0, while an entry
    // past the end has already answered 1 above.
    return entry.IsValid() && entry.GetStateFlag() ? 1u : 0u;
}

uint32_t UIActivator_CurrentTeamIsCPU(uint32_t*, cIP2_2DP* item)
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // A negative team means no team has the turn. It is tested before the cast, which would
    // otherwise produce a huge team number.
    return item != nullptr && team >= 0 && MatchSpec::IsTeamComputer(static_cast<uint32_t>(team)) ? 1u : 0u;
}

uint32_t UIActivator_LobbyIsPrivate(uint32_t* context, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && context != nullptr && IsSet(*context) && lobby->IsPrivate() ? 1u : 0u;
}

uint32_t UIActivator_NewsKind1(uint32_t* context, cIP2_2DP* item)
{
    return NewsKindIs(item, context, 1);
}

uint32_t UIActivator_NewsKind2(uint32_t* context, cIP2_2DP* item)
{
    return NewsKindIs(item, context, 2);
}

uint32_t UIActivator_NewsKind3(uint32_t* context, cIP2_2DP* item)
{
    return NewsKindIs(item, context, 3);
}

uint32_t UIActivator_NewsKind4(uint32_t* context, cIP2_2DP* item)
{
    return NewsKindIs(item, context, 4);
}

uint32_t UIActivator_NewsKind5(uint32_t* context, cIP2_2DP* item)
{
    return NewsKindIs(item, context, 5);
}

uint32_t UIActivator_LeaderboardRequestOpen(uint32_t*, cIP2_2DP* item)
{
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    // Everything other than idle counts as open, so this answers 1 in any state the service does
    // not report as idle.
    return item != nullptr && boards != nullptr && !boards->IsIdle() ? 1u : 0u;
}

uint32_t UIActivator_Placeholder63(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_TurnNotPlayable(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr && ScreenActivators::IsTurnNotPlayable() ? 1u : 0u;
}

uint32_t UIActivator_LeaderboardEntryIsMe(uint32_t* context, cIP2_2DP* item)
{
    const int32_t row = ContextEntry(item, context, g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY);
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    const NetLeaderboards::Entry* entry = row >= 0 && boards != nullptr ? boards->GetEntry(static_cast<uint32_t>(row)) : nullptr;
    uint64_t gamer = 0;
    // PrimaryGamerCode has to succeed before the comparison. Without that test, gamer would still
    // be 0 and could match an entry whose code is 0.
    return entry != nullptr && PrimaryGamerCode(&gamer) && entry->gamerCode == gamer ? 1u : 0u;
}

uint32_t UIActivator_SaveNotReady(uint32_t*, cIP2_2DP* item)
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return item != nullptr && saves != nullptr && !saves->IsIdle() ? 1u : 0u;
}

uint32_t UIActivator_Always1(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_Placeholder68(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_Placeholder69(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_ProfileCounterAAbove100(uint32_t*, cIP2_2DP* item)
{
    const ProfileMan* profiles = ProfileMan::GetInstance();
    // The bound is strict: a counter of 100 answers 0 and 101 answers 1.
    return item != nullptr && profiles != nullptr && profiles->GetCounterA() > 100 ? 1u : 0u;
}

uint32_t UIActivator_ProfileCounterBAbove100(uint32_t*, cIP2_2DP* item)
{
    const ProfileMan* profiles = ProfileMan::GetInstance();
    return item != nullptr && profiles != nullptr && profiles->GetCounterB() > 100 ? 1u : 0u;
}

uint32_t UIActivator_LeaderboardFlagB(uint32_t*, cIP2_2DP* item)
{
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    return item != nullptr && boards != nullptr && boards->GetStateB() != 0 ? 1u : 0u;
}

uint32_t UIActivator_HostCanRemovePlayer(uint32_t* context, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    // The player comes from the context passed in and has to be of the gamer type, unlike
    // UIActivator_PlayerSlotLocal, which reads the item's binding.
    const int32_t slot = ContextEntry(item, context, g_XIDTypeNumbers.GAME_GAMER_ID);
    // Any of the lobby's players, not only the four a machine seats, may be removed by the host.
    return lobby != nullptr && slot >= 0 && lobby->IsSessionHost() && !lobby->IsPlayerSlotHostLocal(slot) ? 1u : 0u;
}

uint32_t UIActivator_Never74(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_CannotAddTeam(uint32_t*, cIP2_2DP* item)
{
    const uint32_t primary = UserMan::GetPrimaryUser();
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    // An inactive primary user answers 0, so the item does not claim that the team list is full
    // when there is no player to ask about.
    return item != nullptr && UserMan::IsUserActive(primary) && teams != nullptr && !teams->CanAddTeam(primary) ? 1u : 0u;
}

uint32_t UIActivator_CannotAddScheme(uint32_t*, cIP2_2DP* item)
{
    const uint32_t primary = UserMan::GetPrimaryUser();
    // Reaching the limit is enough, since the question is whether one more scheme would fit. As
    // with teams, an inactive user answers 0.
    return item != nullptr && UserMan::IsUserActive(primary) &&
                   SchemeList::CountUserSchemes(primary) >= SchemeList::kMaxUserSchemesPerPlayer
               ? 1u
               : 0u;
}

uint32_t UIActivator_ProfileSignedIn(uint32_t*, cIP2_2DP* item)
{
    const ProfileMan* profiles = ProfileMan::GetInstance();
    if (item == nullptr || profiles == nullptr)
        return 0;
    const PlayerProfile* current = profiles->GetOwnProfile();
    // The profile record has the last word when there is one, and the manager's mark is used only
    // without it. A record that is not signed in therefore answers 0 even if the manager's mark is
    // set.
    return (current != nullptr ? current->GetOnlineState().signedIn : profiles->IsSignedIn()) ? 1u : 0u;
}

uint32_t UIActivator_Never78(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ProfileKind1(uint32_t* context, cIP2_2DP* item)
{
    const PlayerProfile* profile = item != nullptr ? ContextProfile(context) : nullptr;
    return profile != nullptr && profile->GetOnlineState().kind == 1 ? 1u : 0u;
}

uint32_t UIActivator_LocalPlayerPresent(uint32_t* context, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    const int32_t player = context != nullptr ? AnyEntry(*context) : -1;
    // AnyEntry sets no upper limit, so the entry is held below kLocalPlayers before the lobby is
    // asked about a local seat.
    return lobby != nullptr && player >= 0 && player < static_cast<int32_t>(NetSetup::kLocalPlayers) &&
                   lobby->IsLocalPlayerPresent(player)
               ? 1u
               : 0u;
}

uint32_t UIActivator_MatchmakingBeginner(uint32_t*, cIP2_2DP* item)
{
    return SearchMarked(item, NetSetup::kAttr_SchemeBeginner);
}

uint32_t UIActivator_MatchmakingIntermediate(uint32_t*, cIP2_2DP* item)
{
    return SearchMarked(item, NetSetup::kAttr_SchemeIntermediate);
}

uint32_t UIActivator_MatchmakingPro(uint32_t*, cIP2_2DP* item)
{
    return SearchMarked(item, NetSetup::kAttr_SchemePro);
}

uint32_t UIActivator_SearchGroup2(uint32_t*, cIP2_2DP* item)
{
    return SearchMarked(item, NetSetup::kAttr_NumPlayers2);
}

uint32_t UIActivator_SearchGroup4(uint32_t*, cIP2_2DP* item)
{
    return SearchMarked(item, NetSetup::kAttr_NumPlayers4);
}

uint32_t UIActivator_SearchGroup6(uint32_t*, cIP2_2DP* item)
{
    return SearchMarked(item, NetSetup::kAttr_NumPlayers6);
}

uint32_t UIActivator_SeenControlLayoutDialog(uint32_t*, cIP2_2DP* item)
{
    uint64_t gamer = 0;
    return item != nullptr && PrimaryGamerCode(&gamer) && SaveData::HasSeenControlLayoutDialog(gamer) ? 1u : 0u;
}

uint32_t UIActivator_Never88(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionNothingDone(uint32_t*, cIP2_2DP* item)
{
    const CampaignStruct* mission = OwnMission(item);
    // MilestoneDone answers false when there is no milestone manager, and the negations below
    // would turn that into nothing done. The manager is therefore required here, so that unknown
    // progress answers 0.
    if (mission == nullptr || MilestoneMan::GetInstance() == nullptr ||
        (mission->MissionType != CampaignMission_Campaign && mission->MissionType != CampaignMission_Bonus))
        return 0;
    return !MilestoneDone(mission->Goal) && !MilestoneDone(mission->SubGoal1) && !MilestoneDone(mission->SubGoal2) &&
                   !MilestoneDone(mission->SubGoal3)
               ? 1u
               : 0u;
}

uint32_t UIActivator_ContextProfileSignedIn(uint32_t* context, cIP2_2DP* item)
{
    const ProfileMan* profiles = ProfileMan::GetInstance();
    if (item == nullptr || context == nullptr || !IsSet(*context))
        return 0;
    // A context that names no profile record asks the manager's own mark.
    if (const PlayerProfile* profile = ContextProfile(context))
        return profile->GetOnlineState().signedIn ? 1u : 0u;
    return profiles != nullptr && profiles->IsSignedIn() ? 1u : 0u;
}

uint32_t UIActivator_Never91(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never92(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never93(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ShowCancelButton(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->GetShowCancelButton() ? 1u : 0u;
}

uint32_t UIActivator_NeedsWelcome(uint32_t*, cIP2_2DP* item)
{
    if (item == nullptr)
        return 0;
    // Until the layout dialog was seen the welcome waits behind it: the item shows.
    uint64_t gamer = 0;
    // Three cases follow: no gamer, or the layout dialog not yet seen, gives 1; layout seen but
    // welcome not seen gives 1; both seen gives 0.
    if (!PrimaryGamerCode(&gamer) || !SaveData::HasSeenControlLayoutDialog(gamer))
        return 1;
    return SaveData::HasSeenWelcomeDialog(gamer) ? 0u : 1u;
}

uint32_t UIActivator_OnlineBusy(uint32_t*, cIP2_2DP* item)
{
    if (item == nullptr)
        return 0;
    const ProfileMan* profiles = ProfileMan::GetInstance();
    const PlayerProfile* current = CurrentProfile();
    // Either mark is enough here, unlike UIActivator_ProfileSignedIn, where the record overrides
    // the manager. Being signed in counts as busy by itself, even when the lobby and the boards
    // are quiet.
    const bool signedIn =
        profiles != nullptr && (profiles->IsSignedIn() || (current != nullptr && current->GetOnlineState().signedIn));
    return signedIn || LobbyOrBoardsBusy() ? 1u : 0u;
}

uint32_t UIActivator_OnlineMatchType0(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return MatchTypeIs(item, 0) != 0 && lobby != nullptr && lobby->IsOnline() ? 1u : 0u;
}

uint32_t UIActivator_MatchmakingCanStart(uint32_t*, cIP2_2DP* item)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return item != nullptr && cache != nullptr && cache->MatchmakingCanStart != 0 ? 1u : 0u;
}

uint32_t UIActivator_SearchMode2(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->GetSearchMode() == 2 ? 1u : 0u;
}

uint32_t UIActivator_Never100(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never101(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never102(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never103(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsMark(uint32_t*, cIP2_2DP* item)
{
    const NewsMan* news = NewsMan::GetInstance();
    // The manager's mark is passed on as it is and not reduced to 0 or 1, unlike the answers
    // around it.
    return item != nullptr && news != nullptr ? news->GetMark() : 0u;
}

uint32_t UIActivator_NewsArticleFlagClear(uint32_t* context, cIP2_2DP* item)
{
    const NewsMan* news = NewsMan::GetInstance();
    // The index is taken from a context of any type, where the NewsKind activators insist on a
    // news article.
    const int32_t entry = item != nullptr && context != nullptr ? AnyEntry(*context) : -1;
    const NewsArticle* article = news != nullptr && entry >= 0 ? news->GetArticle(uint32_t(entry) + 1) : nullptr;
    return article != nullptr && !article->read ? 1u : 0u;
}

uint32_t UIActivator_Never106(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsLastDataRowB(uint32_t*, cIP2_2DP* item)
{
    return ScreenActivators::IsLastDataRow(item) ? 1u : 0u;
}

uint32_t UIActivator_ExtraContent(uint32_t*, cIP2_2DP*)
{
    // The manifest joins the resource groups once, on the first call (the registry's start-up
    // call among them) that finds the groups able to take its entries; a later call only answers.
    bool& loaded = FrontEndMarks::Get().Kept.ExtraContentLoaded;
    if (!loaded)
    {
        ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
        // While the groups are missing or have no controllers the mark stays clear, so a later
        // call tries again. Setting it outside this block would lose the manifest for good if the
        // first call came too early.
        if (groups != nullptr && groups->HasControllers())
        {
            groups->LoadManifest("bootScripts:/Scripts/", "AdditionalContent.txt");
            loaded = true;
        }
    }
    // The answer is 1 for a null item too and does not depend on whether the manifest has been
    // loaded yet.
    return 1;
}

uint32_t UIActivator_Never109(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_HasItem(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr ? 1u : 0u;
}

uint32_t UIActivator_RankedTier1(uint32_t*, cIP2_2DP* item)
{
    return RankedTierAbove(item, 0);
}

uint32_t UIActivator_RankedTier2(uint32_t*, cIP2_2DP* item)
{
    return RankedTierAbove(item, 1);
}

uint32_t UIActivator_RankedTier3(uint32_t*, cIP2_2DP* item)
{
    return RankedTierAbove(item, 2);
}

uint32_t UIActivator_RankedHasScores(uint32_t*, cIP2_2DP* item)
{
    const ProfileOnlineState* state = RankedProfileState(item);
    // The scores are only a place for GetRankedScores to write; they are dropped, and just its
    // success is used.
    uint32_t scores[3] = {0, 0, 0};
    return state != nullptr && state->GetRankedScores(scores) ? 1u : 0u;
}

uint32_t UIActivator_RankedEntryFlag(uint32_t*, cIP2_2DP* item)
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    if (item == nullptr || ranks == nullptr)
        return 0;
    // The own rating is turned into a tier number and that into a tier record. A rating that leads
    // to no record answers 0.
    const RankInfoMan::Tier* tier = ranks->GetTier(ranks->GetTierIdForRating(RankedMatchResult::Obtain().GetOwnRating()));
    return tier != nullptr && tier->worldRanking ? 1u : 0u;
}

uint32_t UIActivator_RankedReady(uint32_t*, cIP2_2DP* item)
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    const NetRank* rank = NetRank::GetInstance();
    const ProfileMan* profiles = ProfileMan::GetInstance();
    if (item == nullptr || ranks == nullptr || rank == nullptr || profiles == nullptr)
        return 0;
    // Entry 0 of the tier table is never a tier: a loaded table names one more.
    const bool tableLoaded = ranks->GetTiers().size() > 1;
    // The online steps have settled: the current profile is not signed in (its sign-in came
    // through the manager's mark), and neither the lobby nor the boards are at work.
    const PlayerProfile* current = profiles->GetOwnProfile();
    const bool settled = current != nullptr && !current->GetOnlineState().signedIn && !LobbyOrBoardsBusy();
    // All four have to hold together. A missing own record leaves settled false, so the answer is
    // 0 in that case even when the manager's mark is set.
    return tableLoaded && settled && rank->IsReady() && profiles->IsSignedIn() ? 1u : 0u;
}

uint32_t UIActivator_IsRankedTwoPlayer(uint32_t*, cIP2_2DP* item)
{
    const NetSetup* lobby = Lobby(item);
    return lobby != nullptr && lobby->GetGameType() == 1 ? 1u : 0u;
}

uint32_t UIActivator_GeneratorIdle(uint32_t*, cIP2_2DP* item)
{
    const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    return item != nullptr && (generator == nullptr || !generator->IsBusy()) ? 1u : 0u;
}

uint32_t UIActivator_RankedSignedIn(uint32_t*, cIP2_2DP* item)
{
    const NetRank* rank = NetRank::GetInstance();
    const ProfileMan* profiles = ProfileMan::GetInstance();
    // This asks for less than UIActivator_RankedReady: neither the tier table nor the state of the
    // lobby and the boards matters here.
    return item != nullptr && rank != nullptr && rank->IsReady() && profiles != nullptr && profiles->IsSignedIn() ? 1u
                                                                                                                : 0u;
}

uint32_t UIActivator_ShowOnIosB(uint32_t*, cIP2_2DP* item)
{
    return ShowOnIos(item);
}

uint32_t UIActivator_HasItemB(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr ? 1u : 0u;
}

uint32_t UIActivator_Always122(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_Never123(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never124(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ShowForLanguage(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr && ScreenActivators::NameHasLanguageTag(item->GetName(), LanguageIndex()) ? 1u : 0u;
}

uint32_t UIActivator_Never126(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NullItemOnly(uint32_t*, cIP2_2DP* item)
{
    // The reverse of UIActivator_HasItem: 1 for the start-up call and 0 for every real item.
    return item == nullptr ? 1u : 0u;
}

uint32_t UIActivator_Always128(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_MissionIsCampaign(uint32_t* context, cIP2_2DP* item)
{
    // The start-up call answers 1 here, where the other mission activators answer 0 for a null
    // item.
    if (item == nullptr)
        return 1;
    const CampaignStruct* mission = context != nullptr ? MissionOf(*context) : nullptr;
    return mission != nullptr && mission->MissionType == CampaignMission_Campaign ? 1u : 0u;
}

uint32_t UIActivator_Delegated(uint32_t*, cIP2_2DP* item)
{
    // The value of CallCheck is returned unchanged, so its meaning belongs to the text-entry
    // dialog. The item test keeps the start-up call from running it.
    return item != nullptr ? TextEntryFields::CallCheck() : 0u;
}

uint32_t UIActivator_IsLastPlayerRow(uint32_t*, cIP2_2DP* item)
{
    int32_t row = 0, count = 0;
    const NetSetup* lobby = Lobby(item);
    // The lobby's player count decides the last row, not the length of the list: with 3 players,
    // row 2 answers 1 even if the list has 6 rows. DataRowOf fills count as well, but it is not
    // used here.
    return lobby != nullptr && ScreenActivators::DataRowOf(item, &row, &count) &&
                   static_cast<int32_t>(lobby->GetNumPlayers()) == row + 1
               ? 1u
               : 0u;
}

uint32_t UIActivator_Always132(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_LayoutPlacementValid(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr && ControlLayoutEditor::IsPlacementValid() ? 1u : 0u;
}

uint32_t UIActivator_Never134(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsPlayerRow(uint32_t*, cIP2_2DP* item)
{
    int32_t row = 0, count = 0;
    const NetSetup* lobby = Lobby(item);
    // With 3 players, rows 0 to 2 answer 1 and later rows answer 0. The lower bound matters
    // because the row is a sum of two stored numbers and is not limited by DataRowOf.
    return lobby != nullptr && ScreenActivators::DataRowOf(item, &row, &count) && row >= 0 &&
                   row < static_cast<int32_t>(lobby->GetNumPlayers())
               ? 1u
               : 0u;
}

// Each row holds the local index, the global index and the function. The local indices run from 1
// to 135 without a gap, and the functions that give a fixed answer take part in that run. The
// global numbers share one range with kScenes: 273 is a scene and 274 an activator, so check both
// tables before adding a row.
constexpr ScreenCallbackRow<cIP2_ActivatorFunc> kActivators[] = {
    {1, 3, &UIActivator_HasContext},
    {2, 10, &UIActivator_IsSoleHealthLeader},
    {3, 11, &UIActivator_IsHotSeat},
    {4, 16, &UIActivator_IsLanguage0},
    {5, 17, &UIActivator_IsLanguageGerman},
    {6, 20, &UIActivator_TeamPlacingNot3},
    {7, 22, &UIActivator_MissionGoalDone},
    {8, 23, &UIActivator_MissionSubGoal1Done},
    {9, 24, &UIActivator_MissionSubGoal2Done},
    {10, 25, &UIActivator_MissionSubGoal3Done},
    {11, 26, &UIActivator_Placeholder11},
    {12, 27, &UIActivator_MatchTypeIs2},
    {13, 28, &UIActivator_MatchTypeIs1},
    {14, 29, &UIActivator_MatchTypeIs3Or4},
    {15, 30, &UIActivator_MissionFailed},
    {16, 31, &UIActivator_BeatGoldTime},
    {17, 32, &UIActivator_BeatSilverTime},
    {18, 33, &UIActivator_BeatBronzeTime},
    {19, 35, &UIActivator_MissionMovieSeen},
    {20, 37, &UIActivator_PanelTeamCrafting},
    {21, 41, &UIActivator_IsSessionHost},
    {22, 42, &UIActivator_PlayerSlotLocal},
    {23, 43, &UIActivator_IsLastDataRow},
    {24, 44, &UIActivator_DialogRequestHasTitle},
    {25, 45, &UIActivator_DialogRequestHasBody},
    {26, 46, &UIActivator_DialogRequestHasThird},
    {27, 50, &UIActivator_IsOnline},
    {28, 55, &UIActivator_AllReadyLong},
    {29, 56, &UIActivator_PlayerReady},
    {30, 57, &UIActivator_LobbyActive},
    {31, 60, &UIActivator_DataParentReady},
    {32, 65, &UIActivator_RivalVoiceActive},
    {33, 68, &UIActivator_MissionUnlocked},
    {34, 69, &UIActivator_SelectedSchemeIsUser},
    {35, 70, &UIActivator_EditedTeamEditable},
    {36, 72, &UIActivator_GeneratorBusy},
    {37, 74, &UIActivator_MatchTypeIs0},
    {38, 76, &UIActivator_OwnContextSet},
    {39, 79, &UIActivator_SessionMark},
    {40, 85, &UIActivator_RecipeHasTwoResults},
    {41, 86, &UIActivator_RecipeHasOneResult},
    {42, 87, &UIActivator_RecipeHasNoResult},
    {43, 89, &UIActivator_RewardIsWearable},
    {44, 90, &UIActivator_CraftedWeaponOwned},
    {45, 94, &UIActivator_RewardUnlocked},
    {46, 95, &UIActivator_RewardIsNew},
    {47, 96, &UIActivator_AnyRewardNew},
    {48, 97, &UIActivator_Never0},
    {49, 99, &UIActivator_RankPromoted},
    {50, 100, &UIActivator_PlayerIsAI},
    {51, 102, &UIActivator_ShowOnIos},
    {52, 103, &UIActivator_SceneIsTop},
    {53, 106, &UIActivator_IsNetworkGame},
    {54, 107, &UIActivator_RivalFlag},
    {55, 108, &UIActivator_CurrentTeamIsCPU},
    {56, 113, &UIActivator_LobbyIsPrivate},
    {57, 117, &UIActivator_NewsKind1},
    {58, 119, &UIActivator_NewsKind2},
    {59, 120, &UIActivator_NewsKind3},
    {60, 121, &UIActivator_NewsKind4},
    {61, 122, &UIActivator_NewsKind5},
    {62, 132, &UIActivator_LeaderboardRequestOpen},
    {63, 133, &UIActivator_Placeholder63},
    {64, 134, &UIActivator_TurnNotPlayable},
    {65, 135, &UIActivator_LeaderboardEntryIsMe},
    {66, 137, &UIActivator_SaveNotReady},
    {67, 138, &UIActivator_Always1},
    {68, 143, &UIActivator_Placeholder68},
    {69, 144, &UIActivator_Placeholder69},
    {70, 145, &UIActivator_ProfileCounterAAbove100},
    {71, 146, &UIActivator_ProfileCounterBAbove100},
    {72, 151, &UIActivator_LeaderboardFlagB},
    {73, 152, &UIActivator_HostCanRemovePlayer},
    {74, 153, &UIActivator_Never74},
    {75, 154, &UIActivator_CannotAddTeam},
    {76, 155, &UIActivator_CannotAddScheme},
    {77, 156, &UIActivator_ProfileSignedIn},
    {78, 157, &UIActivator_Never78},
    {79, 158, &UIActivator_ProfileKind1},
    {80, 159, &UIActivator_LocalPlayerPresent},
    {81, 160, &UIActivator_MatchmakingBeginner},
    {82, 161, &UIActivator_MatchmakingIntermediate},
    {83, 162, &UIActivator_MatchmakingPro},
    {84, 163, &UIActivator_SearchGroup2},
    {85, 164, &UIActivator_SearchGroup4},
    {86, 165, &UIActivator_SearchGroup6},
    {87, 169, &UIActivator_SeenControlLayoutDialog},
    {88, 170, &UIActivator_Never88},
    {89, 171, &UIActivator_MissionNothingDone},
    {90, 175, &UIActivator_ContextProfileSignedIn},
    {91, 176, &UIActivator_Never91},
    {92, 177, &UIActivator_Never92},
    {93, 178, &UIActivator_Never93},
    {94, 179, &UIActivator_ShowCancelButton},
    {95, 180, &UIActivator_NeedsWelcome},
    {96, 181, &UIActivator_OnlineBusy},
    {97, 182, &UIActivator_OnlineMatchType0},
    {98, 187, &UIActivator_MatchmakingCanStart},
    {99, 194, &UIActivator_SearchMode2},
    {100, 200, &UIActivator_Never100},
    {101, 204, &UIActivator_Never101},
    {102, 205, &UIActivator_Never102},
    {103, 207, &UIActivator_Never103},
    {104, 209, &UIActivator_NewsMark},
    {105, 210, &UIActivator_NewsArticleFlagClear},
    {106, 213, &UIActivator_Never106},
    {107, 215, &UIActivator_IsLastDataRowB},
    {108, 216, &UIActivator_ExtraContent},
    {109, 217, &UIActivator_Never109},
    {110, 218, &UIActivator_HasItem},
    {111, 220, &UIActivator_RankedTier1},
    {112, 221, &UIActivator_RankedTier2},
    {113, 222, &UIActivator_RankedTier3},
    {114, 223, &UIActivator_RankedHasScores},
    {115, 224, &UIActivator_RankedEntryFlag},
    {116, 225, &UIActivator_RankedReady},
    {117, 226, &UIActivator_IsRankedTwoPlayer},
    {118, 227, &UIActivator_GeneratorIdle},
    {119, 228, &UIActivator_RankedSignedIn},
    {120, 229, &UIActivator_ShowOnIosB},
    {121, 230, &UIActivator_HasItemB},
    {122, 231, &UIActivator_Always122},
    {123, 242, &UIActivator_Never123},
    {124, 243, &UIActivator_Never124},
    {125, 247, &UIActivator_ShowForLanguage},
    {126, 248, &UIActivator_Never126},
    {127, 256, &UIActivator_NullItemOnly},
    {128, 257, &UIActivator_Always128},
    {129, 261, &UIActivator_MissionIsCampaign},
    {130, 262, &UIActivator_Delegated},
    {131, 263, &UIActivator_IsLastPlayerRow},
    {132, 264, &UIActivator_Always132},
    {133, 268, &UIActivator_LayoutPlacementValid},
    {134, 272, &UIActivator_Never134},
    {135, 274, &UIActivator_IsPlayerRow},
};

} // namespace

bool RegisterActivators(cIP2_CallbackInterface* callbacks)
{
    // Uses the same registration as the scenes, but under the activator type; that type is what
    // keeps local index 1 here apart from local index 1 there.
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_ACTIVATOR, kActivators);
}

// Works in two passes: the first finds the highest health and the first team that has it, the
// second looks for another team with the same health. With 80, 150 and 100 the result is team 1;
// with 100, 150 and 150 the first pass also picks team 1, but team 2 ties and the result is -1.
int32_t ScreenActivators::SoleHealthLeader(const BaseRoundStats& round, uint32_t count)
{
    int32_t leader = -1;
    int32_t best = 0;
    for (uint32_t team = 0; team < count && team < BaseRoundStats::kTeams; ++team)
    {
        const int32_t health = round.GetTeamHealth(team);
        // The strict comparison keeps the earliest of equal teams. The test for a negative leader
        // lets the first team in whatever its health is.
        if (leader < 0 || health > best)
            leader = static_cast<int32_t>(team), best = health;
    }
    // This covers a count of 0, where the loop never ran, and a round in which the best health is
    // 0, where nobody is said to lead.
    if (leader < 0 || best == 0)
        return -1;
    // A tie anywhere in the scan leaves no sole leader.
    for (uint32_t team = 0; team < count && team < BaseRoundStats::kTeams; ++team)
        if (static_cast<int32_t>(team) != leader && round.GetTeamHealth(team) == best)
            return -1;
    return leader;
}

bool ScreenActivators::NameHasLanguageTag(const char* name, uint32_t language)
{
    // The position is the language index, so the order must not change. Indices 0 and 1 both map
    // to "[en]". The tags have to stay in lower case, because they are searched for in a lowered
    // name.
    static const char* const kTags[] = {"[en]", "[en]", "[cs]", "[fr]", "[de]",    "[it]",
                                        "[jp]", "[pl]", "[ru]", "[es]", "[pt-br]", "[chs]"};
    // The limit is taken from the array itself, so it grows with the list; with these 12 tags,
    // index 12 and above answers false.
    if (name == nullptr || language >= sizeof(kTags) / sizeof(kTags[0]))
        return false;
    // The tag may stand anywhere in the name and in any case: "Title[FR]" is lowered to
    // "title[fr]" and matches language 3.
    return Lowered(name).find(kTags[language]) != std::string::npos;
}

bool ScreenActivators::NameShowsOnIos(const char* name, uint32_t lastInputMethod)
{
    const std::string text = Lowered(name);
    if (text.find("[ios]") == std::string::npos)
        return false;
    // The "[pad]" tag matters only when the last input was touch. "Hint[iOS][Pad]" is hidden after
    // touch and shown after any other input, while "Hint[iOS]" is shown after both.
    return lastInputMethod != kInputTouch || text.find("[pad]") == std::string::npos;
}

// Gives the data row an item stands for and the size of its list. Both outputs are written only
// when the result is true, so callers test the result before they read them. A hidden item has no
// row.
bool ScreenActivators::DataRowOf(cIP2_2DP* item, int32_t* row, int32_t* count)
{
    if (item == nullptr || !item->IsVisible())
        return false;
    cNDS_ID& binding = item->GetBinding();
    // An offset of -1 marks an item that is not part of a list. It has to be refused before the
    // sum below, where it would give the row before the parent's first.
    if (binding.m_OffsetIndex == -1)
        return false;
    const cIP2_2DP* parent = binding.GetDataParent(item->GetScene());
    if (parent == nullptr)
        return false;
    // The parent's first shown entry is its scroll offset: row items are recycled as it scrolls.
    *row = binding.m_OffsetIndex + parent->GetNDSDataIndex();
    *count = parent->GetNDSDataMaxElements();
    return true;
}

// Answers true when the player at this machine cannot act in the current turn. The placing of the
// skurls is tested first and overrides the rest; after that the offline and the online rules are
// separate.
bool ScreenActivators::IsTurnNotPlayable()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr && turn->IsPlacingSkurls())
        return true;
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // Offline the computer's turns are not the player's.
    if (!Platform::GetConfab().IsActive())
        return turn != nullptr && team >= 0 && MatchSpec::IsTeamComputer(static_cast<uint32_t>(team));
    // Online, a turn that belongs to another machine is never playable here, so nothing more has
    // to be known about it.
    if (!NetGame::IsLocalTurn())
        return true;
    // For a local turn, one in progress is playable, and so is the case without turn statistics.
    // This line also protects the use of turn below.
    if (turn == nullptr || turn->IsTurnInProgress())
        return false;
    // The turn is local but not in progress: it counts as playable only during the hot seat.
    return !turn->IsInHotSeat();
}

bool ScreenActivators::IsLastDataRow(cIP2_2DP* item)
{
    int32_t row = 0, count = 0;
    // Rows count from 0, so in a list of 8 the last row is 7. An item without a row is never the
    // last one.
    return DataRowOf(item, &row, &count) && count == row + 1;
}

bool ScreenActivators::EarnsMedal(float elapsed, float medalTime, bool failed)
{
    // The limit is inclusive: a time equal to the medal time earns it. A failed mission earns
    // nothing, however short its time was.
    return !failed && elapsed <= medalTime;
}
