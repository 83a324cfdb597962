// The activators: whether an item is usable. Those whose screens are still to be built answer 0
// (not active) and keep no state; the placeholders answer the not-written value.
#include "Skurls/Screens/ScreenCallbacks.h"

#include "ui/Flow/cIP2_CallbackInterface.h"

namespace
{
// Active when both halves of the context word are filled: the upper 16 bits and the lower 16 bits
// must each be non-zero. 0x00030001 gives 1, while 0x00030000 and 0x00000005 each have one empty
// half and give 0, so testing the whole word against zero would not be the same. A null context
// gives 0 as well. The second parameter stays unnamed because the answer depends on the context
// alone.
uint32_t UIActivator_HasContext(uint32_t* context, cIP2_2DP*)
{
    // The null test stands first so that && skips both reads of *context when there is no pointer.
    // The mask needs its own parentheses because != binds tighter than &, while the conditional
    // binds loosest and takes the whole && chain as its condition. The word is unsigned, so the
    // shift brings in zeros: 0x80000001 splits into 0x8000 and 1 and gives 1.
    return context != nullptr && (*context >> 16) != 0 && (*context & 0xFFFFu) != 0 ? 1u : 0u;
}

// Takes both parameters though it reads neither, because kActivators holds pointers of a single
// function type: a function with another parameter list would not convert to it and its row would
// not compile. Leaving the parameters unnamed keeps the compiler from warning that they are
// unused. The same holds for the other activators that ignore their arguments.
uint32_t UIActivator_IsSoleHealthLeader(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsHotSeat(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsLanguage0(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsLanguageGerman(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// The name is a negative, but the 0 is still the plain "not active" answer. No placing is read
// here, so the 0 must not be taken to mean that the team came third.
uint32_t UIActivator_TeamPlacingNot3(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionGoalDone(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionSubGoal1Done(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionSubGoal2Done(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionSubGoal3Done(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// The number in the name is the first number of its row in kActivators, {11, 26}. The answer is
// the callback interface's own constant and not a literal, so it follows that constant if its
// value changes. Keep it apart from the literal 0 of the neighbours, which means not active.
uint32_t UIActivator_Placeholder11(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_MatchTypeIs2(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MatchTypeIs1(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MatchTypeIs3Or4(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionFailed(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_BeatGoldTime(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_BeatSilverTime(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_BeatBronzeTime(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionMovieSeen(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_PanelTeamCrafting(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsSessionHost(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_PlayerSlotLocal(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsLastDataRow(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_DialogRequestHasTitle(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_DialogRequestHasBody(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_DialogRequestHasThird(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsOnline(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_AllReadyLong(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_PlayerReady(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_LobbyActive(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_DataParentReady(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RivalVoiceActive(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionUnlocked(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SelectedSchemeIsUser(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_EditedTeamEditable(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_GeneratorBusy(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// The functions stand in the order of their table rows, not by subject: the other match type
// activators are rows 12 to 14, this one is row 37. To find related activators, search by name and
// do not rely on their being neighbours.
uint32_t UIActivator_MatchTypeIs0(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_OwnContextSet(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SessionMark(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RecipeHasTwoResults(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RecipeHasOneResult(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RecipeHasNoResult(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RewardIsWearable(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_CraftedWeaponOwned(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RewardUnlocked(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RewardIsNew(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_AnyRewardNew(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// The 0 in this name is the answer, not a place in the table: the row is {48, 97}. In the other
// Never names the number is the first one of the row, as with Never74 in {74, 153}.
uint32_t UIActivator_Never0(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankPromoted(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_PlayerIsAI(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ShowOnIos(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SceneIsTop(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsNetworkGame(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RivalFlag(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_CurrentTeamIsCPU(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_LobbyIsPrivate(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsKind1(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsKind2(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsKind3(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsKind4(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsKind5(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_LeaderboardRequestOpen(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// Holds the place of row {63, 133}, so the first column of kActivators runs on from 62 to 64
// without a gap. It gives the same constant as placeholders 11, 68 and 69.
uint32_t UIActivator_Placeholder63(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_TurnNotPlayable(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_LeaderboardEntryIsMe(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SaveNotReady(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// As with Never0, the digit in the name is the answer and not the table place: the row is {67,
// 138}. The later Always names carry the first number of their row instead, so Always122 belongs
// to {122, 231}.
uint32_t UIActivator_Always1(uint32_t*, cIP2_2DP*)
{
    return 1;
}

// This and the next placeholder have equal bodies but are two functions with a row each, {68, 143}
// and {69, 144}. Either can therefore be given an answer of its own without changing the other or
// the table.
uint32_t UIActivator_Placeholder68(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_Placeholder69(uint32_t*, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIActivator_ProfileCounterAAbove100(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ProfileCounterBAbove100(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_LeaderboardFlagB(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_HostCanRemovePlayer(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never74(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// Another negative name where 0 means only that the item is not active. No teams are counted here,
// so the answer is no evidence that a team can be added. The scheme activator below reads the same
// way.
uint32_t UIActivator_CannotAddTeam(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_CannotAddScheme(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ProfileSignedIn(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never78(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ProfileKind1(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_LocalPlayerPresent(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MatchmakingBeginner(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MatchmakingIntermediate(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MatchmakingPro(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SearchGroup2(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SearchGroup4(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SearchGroup6(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SeenControlLayoutDialog(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never88(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MissionNothingDone(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ContextProfileSignedIn(uint32_t*, cIP2_2DP*)
{
    return 0;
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

uint32_t UIActivator_ShowCancelButton(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NeedsWelcome(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_OnlineBusy(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_OnlineMatchType0(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_MatchmakingCanStart(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_SearchMode2(uint32_t*, cIP2_2DP*)
{
    return 0;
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

uint32_t UIActivator_NewsMark(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NewsArticleFlagClear(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never106(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// A separate function from the one without the B, with its own row {107, 215} beside {23, 43}. A
// change made to one does not reach the other.
uint32_t UIActivator_IsLastDataRowB(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// Gives 1 whatever the arguments are, null ones included, since neither is read. The name does not
// show this, unlike the four Always activators, which are the other ones with a constant 1.
uint32_t UIActivator_ExtraContent(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_Never109(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// Tests only whether the item pointer is null and never reads through it, so a 1 says nothing
// about the item's state. The context is not consulted: an item with a context word of 0 gives 1
// here, while UIActivator_HasContext gives 0 for that word. These two are the only activators here
// whose answer depends on their arguments.
uint32_t UIActivator_HasItem(uint32_t*, cIP2_2DP* item)
{
    return item != nullptr ? 1u : 0u;
}

uint32_t UIActivator_RankedTier1(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankedTier2(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankedTier3(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankedHasScores(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankedEntryFlag(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankedReady(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsRankedTwoPlayer(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_GeneratorIdle(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_RankedSignedIn(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_ShowOnIosB(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_HasItemB(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// Constant 1 with both arguments ignored, as in Always128 and Always132; the number is the first
// one of its row, {122, 231}.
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

uint32_t UIActivator_ShowForLanguage(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never126(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_NullItemOnly(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Always128(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_MissionIsCampaign(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Delegated(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsLastPlayerRow(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Always132(uint32_t*, cIP2_2DP*)
{
    return 1;
}

uint32_t UIActivator_LayoutPlacementValid(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_Never134(uint32_t*, cIP2_2DP*)
{
    return 0;
}

uint32_t UIActivator_IsPlayerRow(uint32_t*, cIP2_2DP*)
{
    return 0;
}

// One row per activator, in the order of the functions above. The first column runs from 1 to 135
// without a gap; the second also rises from row to row but skips numbers, as from {18, 33} to {19,
// 35}, so neither can be worked out from the other. No number repeats within a column. The
// functions have internal linkage, so code elsewhere reaches them only through the pointers kept
// here. Being constexpr, the table is complete before any code runs and does not depend on
// start-up order.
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

// Stands outside the unnamed namespace so that other source files can call it, while the table and
// the activators stay private to this one. It hands the caller's interface pointer on as it is and
// returns the result of RegisterScreenRows unchanged, so a caller learns of a failure only by
// checking the returned bool.
bool RegisterActivators(cIP2_CallbackInterface* callbacks)
{
    // The type number is read from the global at the moment of the call, so the rows are
    // registered under whatever it holds then. The table is passed as an array with no separate
    // count, so a row added to it needs no change here.
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_ACTIVATOR, kActivators);
}
