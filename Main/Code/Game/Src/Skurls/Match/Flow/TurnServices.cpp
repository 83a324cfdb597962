#include "Skurls/Match/Flow/TurnServices.h"

#include <string_view>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "WorldSystem/Driver/ES_System.h"

namespace
{

constexpr const char* kNoticeNames[] = {
    "SkurlsPrepareDamage",
    "SkurlsApplyDamage",
    "SkurlCountEnemyKill",
    "SkurlStartDeath",
    "SkurlRetreatBegins",
    "SkurlRetreatOver",
    "SkurlWeaponFinished",
    "SkurlActivateTurnSkurl",
    "SkurlTurnEnds",
    "SkurlStopInput",
    "SkurlTurnStarts",
    "VehiclesApplyDamage",
    "VehicleStartDeath",
    "VehiclesTurnEnding",
    "VehiclesHotSeat",
    "VehiclesTurnEnds",
    "GadgetsTurnAboutToStart",
    "GadgetTurnEnding",
    "GadgetsTurnEnds",
    "SelectorStart",
    "SelectorStep",
    "SelectorFinish",
    "SpeechDamageReactions",
    "SpeechMayPlayAgain",
    "SpeechHotSeat",
    "SpeechTurnEnds",
    "CameraOpeningShot",
    "CameraResumeIntro",
    "CameraCrateDrop",
    "CameraTurnStarts",
    "CameraHotSeat",
    "CameraHoldPosition",
    "CameraWaterRise",
    "CameraShake",
    "HudTurnEnds",
    "CratesPrepareDrop",
    "CratesDrop",
    "CratesDropOver",
    "BuildingsFirstTurn",
    "BuildingsHotSeat",
    "BuildingsTurnEnd",
    "CraftingHotSeat",
    "CraftingTurnEnds",
    "BackgroundRaiseWater",
    "EventClearTriggerFlag",
    "EventTrigger",
    "EventRenderUpdate",
    "EventClearLoadFlag",
    "WorldClearLoadFlag",
    "TallyEvent",
    "NetBeginTurn",
    "NetEndTurn",
    "FrontEndMatchOpened",
    "SaveLastPlayedTheme",
    "MusicFadeOutAmbience",
};
static_assert(sizeof(kNoticeNames) / sizeof(kNoticeNames[0]) == TurnServices::kNotice_Count,
              "every notice has its name");

// The creature manager's turn hooks. The enemy kill is counted as the manager finds the
// creature to die, so its notice has nothing left to do.
void TellCreatures(TurnServices::Notice notice, int32_t argument)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (skurls == nullptr)
        return;
    switch (notice)
    {
    case TurnServices::kNotice_SkurlsPrepareDamage:
        skurls->PrepareForDamage();
        break;
    case TurnServices::kNotice_SkurlsApplyDamage:
        skurls->ApplyPendingDamage();
        break;
    case TurnServices::kNotice_SkurlStartDeath:
        skurls->StartDeath(argument);
        break;
    case TurnServices::kNotice_SkurlRetreatBegins:
        skurls->BeginRetreat();
        break;
    case TurnServices::kNotice_SkurlRetreatOver:
        skurls->EndRetreat();
        break;
    case TurnServices::kNotice_SkurlWeaponFinished:
        skurls->EndAttack();
        break;
    case TurnServices::kNotice_SkurlActivateTurnSkurl:
        skurls->BeginTurn();
        break;
    case TurnServices::kNotice_SkurlTurnEnds:
        skurls->EndTurn();
        break;
    case TurnServices::kNotice_SkurlStopInput:
        if (Skurl* current = skurls->GetCurrentCreature())
            current->StopTakingInput();
        break;
    case TurnServices::kNotice_SkurlTurnStarts:
        if (Skurl* current = skurls->GetCurrentCreature())
            current->OnTurnBegins();
        break;
    default:
        break;
    }
}
} // namespace

const char* TurnServices::GetNoticeName(Notice notice)
{
    return notice < kNotice_Count ? kNoticeNames[notice] : "Unknown";
}

namespace
{
// The gadget manager's share of the turn: the turn about to start, the ending hook of the current
// gadget, the turn's end, and the creature selection (switched on and started for the turn's team
// and creature, stepped, finished).
void TellGadgets(TurnServices::Notice notice, int32_t argument)
{
    GadgetMan* gadgets = GadgetMan::Get();
    if (gadgets == nullptr)
        return;
    switch (notice)
    {
    case TurnServices::kNotice_GadgetsTurnAboutToStart: gadgets->OnKnockoutCycle(); break;
    case TurnServices::kNotice_GadgetTurnEnding: gadgets->NotifyTurnEnding(); break;
    case TurnServices::kNotice_GadgetsTurnEnds: gadgets->OnTurnEnding(); break;
    case TurnServices::kNotice_SelectorStart:
        gadgets->SetSkurlSelectEnabled(true);
        gadgets->BeginSkurlSelect(BaseTurnStats::GetCurrentTeam(), argument);
        break;
    case TurnServices::kNotice_SelectorStep: gadgets->UpdateSkurlSelect(); break;
    case TurnServices::kNotice_SelectorFinish: gadgets->EndSkurlSelect(); break;
    default: break;
    }
}
// The vehicle manager relays the turn's phases to every pooled vehicle.
void TellVehicles(TurnServices::Notice notice, int32_t argument)
{
    VehicleMan* vehicles = VehicleMan::Get();
    if (vehicles == nullptr)
        return;
    switch (notice)
    {
    case TurnServices::kNotice_VehiclesHotSeat: vehicles->OnTurnStartedAll(); break;
    case TurnServices::kNotice_VehiclesTurnEnding: vehicles->ResetControlStateAll(); break;
    case TurnServices::kNotice_VehiclesTurnEnds: vehicles->OnTurnEndedAll(); break;
    case TurnServices::kNotice_VehiclesApplyDamage: vehicles->ApplyPendingDamageAll(); break;
    case TurnServices::kNotice_VehicleStartDeath: vehicles->ScheduleVehicleExplosion(argument); break;
    default: break;
    }
}

void TellCamera(TurnServices::Notice notice)
{
    // The camera's input starts afresh with each turn; a new player's turn forgets what was
    // watched; a crate drop makes crates worth watching again; the end of a shot holds the view;
    // the round's opening ignores input for a moment, and its paused intro resumes on the cue.
    CameraMan* camera = CameraMan::GetInstance();
    if (camera == nullptr)
        return;
    if (notice == TurnServices::kNotice_CameraTurnStarts)
        camera->ResetInput();
    else if (notice == TurnServices::kNotice_CameraHotSeat)
        camera->ResetTracking();
    else if (notice == TurnServices::kNotice_CameraCrateDrop)
        camera->ClearManualControlTaken();
    else if (notice == TurnServices::kNotice_CameraHoldPosition)
        camera->HoldPosition();
    else if (notice == TurnServices::kNotice_CameraOpeningShot)
        camera->StartIntroInputIgnore();
    else if (notice == TurnServices::kNotice_CameraResumeIntro)
        camera->ResumeIntroCam_WasPaused();
}

// The crate manager runs the turn's crate phase.
void TellCrates(TurnServices::Notice notice)
{
    CrateMan* crates = CrateMan::Get();
    if (crates == nullptr)
        return;
    switch (notice)
    {
    case TurnServices::kNotice_CratesPrepareDrop: crates->EnterCrateDrop(); break;
    case TurnServices::kNotice_CratesDrop: crates->DropCrates(); break;
    case TurnServices::kNotice_CratesDropOver: crates->LeaveCrateDrop(); break;
    default: break;
    }
}

// The mission script: the turn's triggers at the task tree's game time, the frame gate closed
// before the turn's own triggers, and the pause block lifted once a snapshot has loaded.
void TellEvents(TurnServices::Notice notice, int32_t argument)
{
    ES_System* events = ES_System::GetInstance();
    switch (notice)
    {
    case TurnServices::kNotice_EventTrigger:
        if (argument > 0)
        {
            const TaskMan* tasks = TaskMan::GetInstance();
            events->Trigger(uint32_t(argument), tasks != nullptr ? tasks->GetGameTime() : 0.0f);
        }
        break;
    case TurnServices::kNotice_EventClearTriggerFlag: events->SetFrameGate(false); break;
    case TurnServices::kNotice_EventRenderUpdate: events->DrawDebug(); break;
    case TurnServices::kNotice_EventClearLoadFlag: events->SetTriggersBlocked(false); break;
    default: break;
    }
}
} // namespace

bool TurnServices::IsCrateDropFinished()
{
    const CrateMan* crates = CrateMan::Get();
    return crates == nullptr || crates->AreCratesSettled();
}

bool TurnServices::IsAnyVehicleDamagePending()
{
    const VehicleMan* vehicles = VehicleMan::Get();
    return vehicles != nullptr && vehicles->HasPendingDamage();
}

int32_t TurnServices::FindDyingVehicle()
{
    const VehicleMan* vehicles = VehicleMan::Get();
    return vehicles != nullptr ? vehicles->FindVehicleDueToExplode() : -1;
}

bool TurnServices::GetVehiclePosition(int32_t vehicle, float* x, float* y)
{
    const VehicleMan* vehicles = VehicleMan::Get();
    BaseVehicle* found = vehicles != nullptr && vehicle >= 0 ? vehicles->GetVehicle(uint32_t(vehicle)) : nullptr;
    if (found == nullptr || x == nullptr || y == nullptr)
        return false;
    const XVector2f at = found->GetWorldPosition();
    *x = at.x;
    *y = at.y;
    return true;
}

bool TurnServices::AreDamageNumbersFinished()
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    return hud == nullptr || hud->AreDamageNumbersFinished();
}

void TurnServices::Tell(Notice notice, int32_t argument)
{
    // The off-screen arrows forget the activities they skipped as the turn ends.
    if (notice == kNotice_HudTurnEnds)
        if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
            hud->ResetHiddenActivities();
    TellCreatures(notice, argument);
    TellGadgets(notice, argument);
    TellVehicles(notice, argument);
    TellCrates(notice);
    TellEvents(notice, argument);
    // The water rises at the turn's end by the match's setting; the next turn waits for it.
    if (notice == kNotice_BackgroundRaiseWater && argument >= 0)
        if (BackgroundMan* background = BackgroundMan::GetInstance())
            background->RaiseWater(uint32_t(argument));
    TellCamera(notice);
    // Speech: the turn's start and end, quiescence, and the damage round's reactions.
    if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
    {
        if (notice == kNotice_SpeechHotSeat)
            speech->BeginTurn();
        else if (notice == kNotice_SpeechTurnEnds)
            speech->EndTurn();
        else if (notice == kNotice_SpeechMayPlayAgain)
            speech->BeginQuiescence();
        else if (notice == kNotice_SpeechDamageReactions)
            speech->OnAttackResolved();
    }
    // The turn's start, end and sudden death reach the criteria through the tallies.
    if (notice == kNotice_TallyEvent)
    {
        if (TallyMan* tally = TallyMan::GetInstance())
        {
            TallyTurnEvent event;
            event.m_Kind = argument;
            event.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
            event.m_TeamIndex = BaseTurnStats::GetCurrentTeam();
            tally->OnTurnEvent(event);
        }
    }
    // Crafting opens, and every team's task moves on, as the turn passes to the next team; it
    // closes with the turn.
    if (CraftingMan* crafting = CraftingMan::Get())
    {
        if (notice == kNotice_CraftingHotSeat)
            crafting->OpenAndAdvance();
        else if (notice == kNotice_CraftingTurnEnds)
            crafting->Close();
    }
    // The buildings forget what was open as a turn starts, look every creature up, and know
    // the scan stale at the turn's end.
    BuildingMan* buildings = BuildingMan::Get();
    if (buildings == nullptr)
        return;
    if (notice == kNotice_BuildingsHotSeat)
    {
        buildings->RequestReset();
        buildings->ScanAllCreatures();
    }
    else if (notice == kNotice_BuildingsTurnEnd)
        buildings->OnTurnSync();
}

bool TurnServices::RunTurnEndActions()
{
    PayloadMan* payloads = PayloadMan::Get();
    return payloads != nullptr && payloads->RunTurnEndActions();
}

void TurnServices::SetEquipVariantMarks(bool rank1, bool rank5)
{
    SetGoldenBazookaActive(rank1);
    SetSilverGrenadeActive(rank5);
}

int32_t TurnServices::GetCurrentGadgetKind()
{
    const GadgetMan* gadgets = GadgetMan::Get();
    return gadgets != nullptr ? int32_t(gadgets->GetCurrentGadgetKind()) : -1;
}

bool TurnServices::IsSelectorSelecting()
{
    const GadgetMan* gadgets = GadgetMan::Get();
    return gadgets != nullptr && gadgets->IsSelectingSkurl();
}

void TurnServices::Say(const char* line)
{
    SkurlSpeechMan* speech = SkurlSpeechMan::Get();
    if (speech == nullptr || line == nullptr)
        return;
    const std::string_view name(line);
    if (name == "ShortOnTime")
        speech->OnShortOnTime();
    else if (name == "FiveSecondsLeft")
        speech->OnFiveSecondsLeft();
    else if (name == "NoAction")
        speech->OnNoAction();
}

bool TurnServices::IsAnySkurlDamagePending()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr && skurls->AnyPendingDamage();
}

int32_t TurnServices::FindDyingSkurl()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->FindNextToDie() : -1;
}

int32_t TurnServices::GetSkurlAlliance(int32_t creature)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    Skurl* found = skurls != nullptr ? skurls->GetCreature(creature) : nullptr;
    return found != nullptr ? found->GetAllianceIndex() : -1;
}

uint32_t TurnServices::GetEnemyKillCount()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->GetKillCount() : 0;
}

namespace
{
// The turn logic registers all its handlers under this name.
constexpr const char* kTurnHandlerName = "TurnLogic";

int32_t OnTurnInput(void*, int32_t, int32_t, float)
{
    return 0;
}
} // namespace

void TurnServices::RegisterInputHandler(const char* name, uint32_t id)
{
    if (name != nullptr && std::string_view(name) == kTurnHandlerName)
        LogicalGuiInput::RegisterHandler(kTurnHandlerName, int32_t(id), OnTurnInput, nullptr);
}

void TurnServices::AttachInputHandler(uint32_t id, uint32_t node)
{
    LogicalGuiInput::AddHandlerToNode(node, kTurnHandlerName, int32_t(id));
}

void TurnServices::DetachInputHandler(uint32_t id, uint32_t node)
{
    LogicalGuiInput::RemoveHandlerFromNode(node, kTurnHandlerName, int32_t(id));
}

void TurnServices::SetNodeUserMask(uint32_t node, uint32_t mask)
{
    LogicalGuiInput::SetNodeUserMask(node, mask);
}

void TurnServices::SetNodeEnabled(uint32_t node, bool on)
{
    if (on)
        LogicalGuiInput::EnableNode(node);
    else
        LogicalGuiInput::DisableNode(node);
}

void TurnServices::SetTurnInputLock(bool on)
{
    LogicalGuiInput::SetTurnInputLock(on ? 1u : 0u);
}

bool TurnServices::IsTurnInputLocked()
{
    return LogicalGuiInput::GetTurnInputLock() != 0;
}

void TurnServices::ApplyPlayerBindings(uint32_t player)
{
    UserMan::ApplyPlayerBindings(player);
}

uint32_t TurnServices::GetPrimaryPlayer()
{
    return UserMan::GetUserPlayerIndex(UserMan::GetPrimaryUser());
}

bool TurnServices::IsIntroCameraRunning()
{
    const CameraMan* camera = CameraMan::GetInstance();
    return camera != nullptr && camera->IsIntroRunning();
}

void TurnServices::ShakeCamera(float magnitudeX, float magnitudeY, float frequencyX, float frequencyY, float duration,
                               float fadeOff)
{
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->StartShake({magnitudeX, magnitudeY}, {frequencyX, frequencyY}, duration, fadeOff);
}
