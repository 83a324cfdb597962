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
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetSetup.h"

namespace
{
constexpr float kEndRoundSeconds = 5.0f;
constexpr uint32_t kCheatIngredients = 100;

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
    if (!s_networkRefusalLogged)
        GameLogWarning("debug menu: \"%s\" and the other cheats do nothing in a network match", cheat);
    s_networkRefusalLogged = true;
    return true;
}

bool ReadSwitch(const char* key)
{
    bool on = false;
    return SUCCEEDED(GameVars::ToBool(key, &on)) && on;
}

// A game-variable switch: read under one key (off when missing), flipped on commit and written
// under the other, shown.
uint32_t GameVariableSwitch(cNDS_FieldRequest* request, const char* readKey, const char* writeKey)
{
    if (request == nullptr)
        return 1;
    bool on = ReadSwitch(readKey);
    if (IsCommit(*request))
    {
        on = !on;
        GameVars::SetBool(writeKey, on);
    }
    request->m_Value = on ? 1 : 0;
    return 1;
}

uint32_t Nothing1(cNDS_FieldRequest*)
{
    return 1;
}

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
    for (uint32_t team = 0; team < teams && team < TeamLogic::kMaxTeams; ++team)
    {
        for (uint32_t equip = 0; equip < kEquipCount; ++equip)
        {
            logic->SetAmmo(team, equip, TeamLogic::kAmmo_Infinite);
            logic->SetDelay(team, equip, 0);
        }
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
        const bool arming = !on;
        if (!arming || !RefusedInNetworkMatch("all weapons"))
        {
            on = arming;
            if (arming)
                ArmTeams();
        }
    }
    GameVars::SetBool("AllWeaponsEnabled", on);
    request->m_Value = on ? 1 : 0;
    return 1;
}

// What the world flag and the giblet and event-system debug flags drive is not built: they
// show off and a commit changes nothing.
uint32_t ShowsOff(cNDS_FieldRequest* request)
{
    if (request != nullptr)
        request->m_Value = 0;
    return 1;
}

uint32_t DebugTaskManCommand(cNDS_FieldRequest* request)
{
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

// The match-flow change of the complete-level cheat is not built; in a network match it is
// refused like the others.
uint32_t MatchCheat(cNDS_FieldRequest* request, const char* cheat)
{
    if (request != nullptr && IsCommit(*request))
        RefusedInNetworkMatch(cheat);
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
        const int32_t team = creature != nullptr ? creature->GetTeamIndex() : -1;
        if (team >= 0 && static_cast<uint32_t>(team) < TeamLogic::kMaxTeams &&
            MatchSpec::IsTeamComputer(static_cast<uint32_t>(team)))
            creature->SetHealth(1);
    }
    return 1;
}

uint32_t DebugCompleteLevel(cNDS_FieldRequest* request)
{
    return MatchCheat(request, "complete level");
}

uint32_t DebugAIDrawSwitch(cNDS_FieldRequest* request)
{
    AIDebug* drawing = AIDebug::GetInstance();
    if (request == nullptr || drawing == nullptr)
        return 0;
    if (IsCommit(*request))
        drawing->SetEnabled(!drawing->IsEnabled());
    request->m_Value = drawing->IsEnabled() ? 1 : 0;
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {152, &DebugCameraInfoSwitch},
    {153, &DebugEndRoundNow},
    {154, &DebugAllWeaponsSwitch},
    {155, &ShowsOff},
    {160, &ShowsOff},
    {176, &DebugTaskManCommand},
    {177, &DebugOnlineOverride},
    {179, &DebugOnlineOverride},
    {182, &ShowsOff},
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
    s_endRoundUsed = false;
    s_networkRefusalLogged = false;
}
