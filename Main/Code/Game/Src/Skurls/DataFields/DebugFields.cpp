/*
 * Lets the debug menu show and change the running game through callbacks found by field index. The
 * same callback serves display and action: IsCommit tells a press from a plain update, and a
 * switch or used cheat reports its state in the request's m_Value as 0 or 1. Switch states live
 * outside, in GameVars or in the object that owns the flag, so they are read afresh on each call.
 * Cheats that alter a match ask RefusedInNetworkMatch before they act. Two flags kept here outlive
 * single calls and go back to false only through ResetDebugFields.
 */
#include "Skurls/DataFields/DebugFields.h"

#include "Skurls/AI/AIDebug.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Equip/CraftingIngredients.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Render/GibletMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// The end-round cheat does not stop the round itself; it puts this value on the round's clock.
constexpr float kEndRoundSeconds = 5.0f;
constexpr uint32_t kCheatIngredients = 100;
constexpr uint32_t kCompleteLevel_Mission = 1;
// Both ends of the range are included: CompleteLevel accepts types 2, 3 and 4 for the team branch
// and ignores type 0 or 5.
constexpr uint32_t kCompleteLevel_FirstTeamType = 2;
constexpr uint32_t kCompleteLevel_LastTeamType = 4;

// Set once the cheat has really reached a round, and never cleared by a later press, so the field
// keeps showing 1 until the reset.
bool s_endRoundUsed = false;
bool s_networkRefusalLogged = false;

bool IsCommit(const cNDS_FieldRequest& request)
{
    return request.m_bSet;
}

// A cheat in a network match would change one machine's simulation and not the others': it is
// refused, and said so once.
bool RefusedInNetworkMatch(const char* cheat)
{
    if (!MatchSpec::IsNetworkGame())
        return false;
    // One flag serves all the cheats: after "end round" has been refused and logged, a refused
    // "all weapons" stays silent until ResetDebugFields.
    if (!s_networkRefusalLogged)
        GameLogWarning("debug menu: \"%s\" and the other cheats do nothing in a network match", cheat);
    s_networkRefusalLogged = true;
    return true;
}

bool ReadSwitch(const char* key)
{
    bool on = false;
    // A failed conversion counts as off, whatever it may have left in the variable, because the
    // result is tested first.
    return SUCCEEDED(GameVars::ToBool(key, &on)) && on;
}

// A game-variable switch: read under one key (off when missing), flipped on commit and written
// under the other, shown.
uint32_t GameVariableSwitch(cNDS_FieldRequest* request, const char* readKey, const char* writeKey)
{
    if (request == nullptr)
        return 1;
    // The two keys may differ, as they do for the unlock switch. The flipped local value is what
    // gets shown, so the field is right in the same call without reading the variable again.
    bool on = ReadSwitch(readKey);
    if (IsCommit(*request))
    {
        on = !on;
        GameVars::SetBool(writeKey, on);
    }
    request->m_Value = on ? 1 : 0;
    return 1;
}

// Fills an index with a field that does nothing and answers 1. The request is not read, so it may
// be null.
uint32_t Nothing1(cNDS_FieldRequest*)
{
    return 1;
}

// The counterpart that answers 0 instead.
uint32_t Nothing0(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugCameraInfoSwitch(cNDS_FieldRequest* request)
{
    return GameVariableSwitch(request, "CameraDisplayInfo", "CameraDisplayInfo");
}

uint32_t DebugEndRoundNow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    // The commit test comes first, so merely drawing the menu in a network match neither logs the
    // refusal nor uses up its single message.
    if (IsCommit(*request) && !RefusedInNetworkMatch("end round"))
        if (BaseRoundStats* round = BaseRoundStats::GetInstance())
        {
            round->SetRoundTime(kEndRoundSeconds);
            s_endRoundUsed = true;
        }
    request->m_Value = s_endRoundUsed ? 1 : 0;
    return 1;
}

// Every equipment unlimited and ready, and the four ingredients at 100, for each team in play
// that has a record.
void ArmTeams()
{
    TeamLogic* logic = TeamLogic::Get();
    if (logic == nullptr)
        return;
    const uint32_t teams = MatchSpec::GetNumTeams();
    // Both limits are needed: the match may report fewer teams than there are records, and the
    // loop must not pass the last record.
    for (uint32_t team = 0; team < teams && team < TeamLogic::kMaxTeams; ++team)
    {
        for (uint32_t equip = 0; equip < kEquipCount; ++equip)
        {
            logic->SetAmmo(team, equip, TeamLogic::kAmmo_Infinite);
            logic->SetDelay(team, equip, 0);
        }
        // What the team holds is taken away first so that the 100 are added to nothing. A team
        // with 30 of one ingredient goes to 0 and then receives 100, rather than 100 on top of 30.
        logic->RemoveIngredients(team, logic->GetIngredients(team));
        CraftingIngredients hundred{};
        for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
            hundred.Set(i, kCheatIngredients);
        logic->AddIngredients(team, hundred);
    }
}

uint32_t DebugAllWeaponsSwitch(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    bool on = ReadSwitch("AllWeaponsEnabled");
    if (IsCommit(*request))
    {
        // Only switching on can be refused. Switching off skips the network test altogether, and
        // it does not take back the ammunition and ingredients already handed out.
        const bool arming = !on;
        if (!arming || !RefusedInNetworkMatch("all weapons"))
        {
            on = arming;
            if (arming)
                ArmTeams();
        }
    }
    // Written on every update, not just on a commit, so a missing variable becomes an explicit
    // false the first time the field is asked.
    GameVars::SetBool("AllWeaponsEnabled", on);
    request->m_Value = on ? 1 : 0;
    return 1;
}

// A flag flipped on commit and shown; without its holder the field shows off and changes nothing.
template <class Holder, bool (Holder::*Get)() const, void (Holder::*Set)(bool)>
uint32_t HolderSwitch(cNDS_FieldRequest* request, Holder* holder)
{
    if (request == nullptr)
        return 1;
    // The holder is tested before the member function is called through it; the same test guards
    // the commit below.
    bool on = holder != nullptr && (holder->*Get)();
    if (holder != nullptr && IsCommit(*request))
    {
        on = !on;
        (holder->*Set)(on);
    }
    request->m_Value = on ? 1 : 0;
    return 1;
}

// The world's diagnostic view: only the nodes that bake into the land are drawn. It changes
// what is drawn, never the simulation.
uint32_t DebugWorldFlagSwitch(cNDS_FieldRequest* request)
{
    return HolderSwitch<WS_System, &WS_System::GetShowBakeableOnly, &WS_System::SetShowBakeableOnly>(
        request, WS_System::GetInstance());
}

uint32_t DebugGibletSwitch(cNDS_FieldRequest* request)
{
    return HolderSwitch<GibletMan, &GibletMan::IsDebugOn, &GibletMan::SetDebugOn>(request,
                                                                                  GibletMan::GetInstance());
}

uint32_t DebugEventSystemSwitch(cNDS_FieldRequest* request)
{
    return HolderSwitch<ES_System, &ES_System::IsDebugOn, &ES_System::SetDebugOn>(request,
                                                                                  ES_System::GetInstance());
}

uint32_t DebugTaskManCommand(cNDS_FieldRequest* request)
{
    // Shows 1 at all times and ignores a commit.
    if (request != nullptr)
        request->m_Value = 1;
    return 1;
}

// The lobby's override makes every match count as a network game; it may always be switched off.
uint32_t DebugOnlineOverride(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    NetSetup& lobby = NetSetup::GetLobby();
    bool on = lobby.GetNetworkOverride();
    // With the override on, the match itself counts as a network game, so the refusal would block
    // the way back. Testing "on" first lets the switch go off and keeps that press out of the log.
    if (IsCommit(*request) && (on || !RefusedInNetworkMatch("online override")))
    {
        on = !on;
        lobby.SetNetworkOverride(on);
    }
    request->m_Value = on ? 1 : 0;
    return 1;
}

uint32_t DebugLandscapeObjectSwitch(cNDS_FieldRequest* request)
{
    return GameVariableSwitch(request, "LandscapeObjectDebug", "LandscapeObjectDebug");
}

uint32_t DebugUnlockLevelsSwitch(cNDS_FieldRequest* request)
{
    // The variable is read under one key and written under another; keep the two strings in this
    // order.
    return GameVariableSwitch(request, "?UnlockLevels", "UnlockLevels");
}

uint32_t DebugBlankText(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    CopyContext(*request);
    BlankText(*request);
    return 1;
}

// Every creature of a computer team down to 1 health; a creature of no team, or of one past
// the team records, is left.
uint32_t DebugWeakenComputer(cNDS_FieldRequest* request)
{
    if (request == nullptr || !IsCommit(*request) || RefusedInNetworkMatch("weaken computer"))
        return 1;
    const SkurlMan* creatures = SkurlMan::GetInstance();
    if (creatures == nullptr)
        return 1;
    for (uint32_t slot = 0; slot < SkurlMan::kSlots; ++slot)
    {
        Skurl* creature = creatures->GetCreature(static_cast<int32_t>(slot));
        // An empty slot and a creature without a team both end as -1, so the one test for a
        // negative number covers them before the cast to unsigned.
        const int32_t team = creature != nullptr ? creature->GetTeamIndex() : -1;
        if (team >= 0 && static_cast<uint32_t>(team) < TeamLogic::kMaxTeams &&
            MatchSpec::IsTeamComputer(static_cast<uint32_t>(team)))
            creature->SetHealth(1);
    }
    return 1;
}

// A mission (type 1) ends as won; in the other played types (2 to 4) the first team of a player
// stays and every other team goes out. With no team of a player nothing changes.
void CompleteLevel()
{
    const uint32_t type = MatchSpec::GetMatchType();
    if (type == kCompleteLevel_Mission)
    {
        // The failure mark is cleared before the result is set, so the mission that ends here
        // counts as won.
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->MissionFailed = 0;
        if (BaseMatchEnder* ender = BaseMatchEnder::GetInstance())
            ender->SetResult(kFlowResult_Over);
        return;
    }
    TeamLogic* logic = TeamLogic::Get();
    if (type < kCompleteLevel_FirstTeamType || type > kCompleteLevel_LastTeamType || logic == nullptr)
        return;
    const uint32_t teams = logic->NumTeams();
    // The number of teams serves as "none found", since no team has that index. With four teams of
    // which 1 and 3 belong to players, the search stops at 1, and teams 0, 2 and 3 surrender.
    uint32_t keep = teams;
    for (uint32_t team = 0; team < teams && keep == teams; ++team)
        if (MatchSpec::IsPlayerTeam(team))
            keep = team;
    // Also leaves when there are no teams at all, as both numbers are then 0.
    if (keep == teams)
        return;
    for (uint32_t team = 0; team < teams; ++team)
        if (team != keep)
            logic->SurrenderTeam(team, "UI_Complete_Level");
}

uint32_t DebugCompleteLevel(cNDS_FieldRequest* request)
{
    if (request != nullptr && IsCommit(*request) && !RefusedInNetworkMatch("complete level"))
        CompleteLevel();
    return 1;
}

uint32_t DebugAIDrawSwitch(cNDS_FieldRequest* request)
{
    AIDebug* drawing = AIDebug::GetInstance();
    // Unlike the other switches, this one answers 0 without a request or without its holder, and
    // then leaves m_Value alone.
    if (request == nullptr || drawing == nullptr)
        return 0;
    if (IsCommit(*request))
        drawing->SetEnabled(!drawing->IsEnabled());
    // Read back from the drawing object after the flip, so the field shows what that object now
    // holds.
    request->m_Value = drawing->IsEnabled() ? 1 : 0;
    return 1;
}

// Rows need not be sorted, and no index occurs twice. The Nothing rows have an effect too: they
// occupy their index, so a registrar that runs later cannot take it. Indexes 177 and 179 share one
// switch and always show the same state.
constexpr DataFieldRow kFields[] = {
    {152, &DebugCameraInfoSwitch},
    {153, &DebugEndRoundNow},
    {154, &DebugAllWeaponsSwitch},
    {155, &DebugWorldFlagSwitch},
    {160, &DebugGibletSwitch},
    {176, &DebugTaskManCommand},
    {177, &DebugOnlineOverride},
    {179, &DebugOnlineOverride},
    {182, &DebugEventSystemSwitch},
    {183, &DebugLandscapeObjectSwitch},
    {374, &Nothing0},
    {437, &Nothing0},
    {441, &DebugUnlockLevelsSwitch},
    {442, &DebugBlankText},
    {444, &DebugWeakenComputer},
    {445, &Nothing1},
    {476, &DebugCompleteLevel},
    {518, &Nothing0},
    {520, &Nothing0},
    {519, &DebugAIDrawSwitch},
    {521, &Nothing1},
    {560, &Nothing1},
    {739, &Nothing0},
    {147, &Nothing1},
    {148, &Nothing1},
    {149, &Nothing1},
    {150, &Nothing1},
    {151, &Nothing1},
    {694, &Nothing1},
    {695, &Nothing1},
    {696, &Nothing1},
    {697, &Nothing1},
    {730, &Nothing1},
    {731, &Nothing1},
    {732, &Nothing1},
};
} // namespace

bool RegisterDebugFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}

void ResetDebugFields()
{
    // Game variables and the flags held by other objects are left as they are; only the two flags
    // of this code are cleared.
    s_endRoundUsed = false;
    s_networkRefusalLogged = false;
}
