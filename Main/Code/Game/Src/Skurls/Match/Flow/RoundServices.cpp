#include "Skurls/Match/Flow/RoundServices.h"

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/EventSystem/ES_SetTimeScale.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Landscape/LandscapeObjectMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{

#define HUX_ROUND_NOTICE_NAME(name) #name,
constexpr const char* kNoticeNames[] = {HUX_ROUND_NOTICES(HUX_ROUND_NOTICE_NAME)};
#undef HUX_ROUND_NOTICE_NAME
static_assert(sizeof(kNoticeNames) / sizeof(kNoticeNames[0]) == RoundServices::kNotice_Count,
              "a name a notice");

void StartIntroCamera(CameraMan* camera, int32_t target)
{
    const XVector2f start = MatchSpec::GetInitialCameraPosition();
    XVector2f to{0.0f, 0.0f};
    if (target == -2)
        to = start;
    else if (SkurlMan* skurls = SkurlMan::GetInstance(); skurls != nullptr && target >= 0)
        if (Skurl* creature = skurls->GetCreature(target))
            to = creature->GetWorldPosition();
    const int32_t endKind = int32_t(MatchSpec::GetInitialCameraAnimationZoom());
    const float custom = endKind == 2 ? MatchSpec::GetInitialCameraAnimationCustomZoom() : 0.0f;
    camera->SetIntroCameraAnimation(start, int32_t(MatchSpec::GetInitialCameraZoom()), to, endKind, true,
                                    MatchSpec::GetInitialCameraAnimationHold(),
                                    MatchSpec::GetInitialCameraAnimationTime(), custom);
}
} // namespace

const char* RoundServices::GetNoticeName(Notice notice)
{
    return notice < kNotice_Count ? kNoticeNames[notice] : "Unknown";
}

void RoundServices::Tell(Notice notice, int32_t argument)
{
    // The gadget manager passes the start and end of play to the payloads, and puts every gadget
    // in use away at the end of the grace period.
    if (GadgetMan* gadgets = GadgetMan::Get())
    {
        if (notice == kNotice_PayloadsPrepare)
            gadgets->OnPayloadsRoundStart();
        else if (notice == kNotice_PayloadsEndPlay)
            gadgets->OnPayloadsRoundEvent(argument);
        else if (notice == kNotice_GadgetsPutAway)
            gadgets->OnRoundEnding();
    }
    // The vehicles fall silent once the round's grace period is over.
    if (notice == kNotice_VehiclesEndUse)
        if (VehicleMan* vehicles = VehicleMan::Get())
            vehicles->SilenceVehicles();
    // The live payloads hear of the round's close from the round itself.
    if (notice == kNotice_PayloadsEndUse)
        if (PayloadMan* payloads = PayloadMan::Get())
            payloads->OnRoundEnd();
    if (SkurlMan* skurls = SkurlMan::GetInstance())
    {
        if (notice == kNotice_SkurlsVictory)
            skurls->CelebrateVictory(argument);
        else if (notice == kNotice_SkurlsReleaseRender)
            skurls->ReleaseAttachments();
    }
    // The round's opening shot: from the match's initial camera to the first creature to act
    // (its argument: the creature, -2 the initial position, -1 none), paused until resumed.
    if (notice == kNotice_CameraIntro)
        if (CameraMan* camera = CameraMan::GetInstance())
            StartIntroCamera(camera, argument);
    // The player steers the camera from the round's start to its end.
    if (notice == kNotice_CameraPlayerControl)
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->SetInputEnabled(argument != 0);
    // A won training mission or challenge opens the lock its record names (the argument is the
    // index half of the mission's id); a first campaign win opens the next campaign lock. Both
    // for the primary user's gamer.
    if (notice == kNotice_ProgressTracking && argument > 0 && argument <= 0xFFFF)
        ProgressTracking::OnTrainingComplete(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle(),
                                             XID(g_XIDTypeNumbers.GAME_MISSION, uint16_t(argument)));
    if (notice == kNotice_CampaignCompleted)
        ProgressTracking::OnCampaignMissionComplete(
            UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle());
    // The mission script ends with its round.
    if (notice == kNotice_EventsClear)
    {
        ES_System::GetInstance()->Clear();
        ES_SetTimeScale::RestoreAfterRound();
    }
    if (notice == kNotice_LandscapeObjectsPlace)
        if (LandscapeObjectMan* objects = LandscapeObjectMan::Get())
            objects->SpawnObjects();
    // Each team's speech bank is held from the match's start to its end.
    if ((notice == kNotice_SpeechBankLoad || notice == kNotice_SpeechBankUnload) && argument >= 0 &&
        uint32_t(argument) < MatchSpec::GetNumTeams())
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
        {
            const XString bank = MatchSpec::GetTeamSpeechBank(uint32_t(argument));
            if (notice == kNotice_SpeechBankLoad)
                sounds->LoadSpeechBank(bank);
            else
                sounds->UnloadSpeechBank(bank);
        }
    // The round's close: queued one-shot resets, every one-shot now, then every slot let go.
    if (notice == kNotice_EffectsCleared && EffectsMan::Get() != nullptr)
    {
        EffectsMan::ClearTransientEffects();
        EffectsMan::KillTransientEffects();
        EffectsMan::StopEveryEffect();
    }
    // The round's close: the wind particles finish and go.
    if (notice == kNotice_BackgroundLevelEffectStop)
        if (BackgroundMan* background = BackgroundMan::GetInstance())
            background->StopWindParticles();
    // The round's result reaches the signed-in player's profile: a team match by its kind
    // (the argument: a network game), a mission won by whether it was won before, a training
    // time once it is stored.
    if (ProfileMan* profiles = ProfileMan::GetInstance())
    {
        if (notice == kNotice_ProfileMatchStats)
        {
            if (argument != 0)
                profiles->OnOnlineMatchEnd();
            else
                profiles->OnLocalMatchEnd();
        }
        else if (notice == kNotice_ProfileMissionTold)
            profiles->OnMissionReplayed(argument == 0);
        else if (notice == kNotice_TrainingSaved)
            profiles->SaveOwnProfile();
    }
    // The round's close: no crafting request is on its way any more.
    if (notice == kNotice_CraftingReset)
        if (CraftingMan* crafting = CraftingMan::Get())
            crafting->ClearPrediction();
    // The round's end asks for a save: the chain stores the career before it writes, and the
    // results screen's leave waits until it is done.
    if (notice == kNotice_ProfileSaveRequest)
        SaveGameMan::RequestSave();
    // Every body of the round is made by now: its physics indexes stay as they are.
    if (notice == kNotice_PhysicsStarted)
        if (PhysicsMan* physics = PhysicsMan::Get())
            physics->CloseTable();
}

bool RoundServices::IsCollisionReady()
{
    const WS_CollisionManager* collision = WS_System::GetInstance()->GetCollisionManager();
    return collision != nullptr && collision->HasCollisionData();
}

int32_t RoundServices::CountOccupiedBuildings(uint32_t alliance)
{
    BuildingMan* buildings = BuildingMan::Get();
    return buildings != nullptr ? buildings->CountOccupiedBuildings(int32_t(alliance)) : 0;
}

bool RoundServices::AreAllInBuildings(uint32_t alliance)
{
    BuildingMan* buildings = BuildingMan::Get();
    return buildings != nullptr && buildings->AreAllAllianceSkurlsInBuildings(int32_t(alliance));
}

bool RoundServices::AreEndScreensDone()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr || cache->LeavingMatch != 0)
        return true;
    // The results read the live round (its statistics, its world's theme) and may replay it.
    if (cache->ResultsShowing != 0)
        return false;
    // The round's end reached a HUD, whose end-of-round step leaves for the results; with no
    // HUD up (a match run with no screens over it) nobody waits for them.
    return cache->RoundOver == 0 || GetHudState() == kHud_Start;
}

int32_t RoundServices::GetLocalPlayer()
{
    return UserMan::GetUserPlayerIndex(UserMan::GetPrimaryUser());
}

bool RoundServices::IsAnySkurlDying()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr && skurls->AnyDying(false);
}
