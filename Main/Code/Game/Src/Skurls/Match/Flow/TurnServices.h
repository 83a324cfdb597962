// TurnServices: what the turn logic tells, and asks of, the subsystems around a turn that have
// no manager of their own in the game yet: creatures' and vehicles' damage and deaths, gadgets,
// payloads, speech, the camera, crates, buildings, crafting, the HUD, the event system, tallies,
// music, sound and the effects bus, the screen effects, the input router, the online channel,
// the desync log and the computer player's phase marks. A phase change is a notice (one call,
// at most one argument); a question is its own call. The default answers are those of a world
// with none of these subsystems: every notice is dropped, nothing is pending, busy, dying or
// playing, the intro camera and the creature selector have stopped, the crate drop is over. As
// each subsystem arrives, its manager takes over its calls here. One set is installed at a
// time (the default when none is).
#pragma once

#include <cstdint>

#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Flow/InstalledServices.h"
#include "XBase/XString.h"

// The input router's nodes the turn logic routes (kNode_Game, kNode_Turn, kNode_CameraMan,
// kNode_CrateMan) are the router's own.

// The audio manager's effects bus.
constexpr uint32_t kAudioBus_SFX = 1;

class TurnServices : public InstalledServices<TurnServices>
{
public:
    // Phase notices, in no particular order; TurnServices::GetNoticeName names each.
    enum Notice : uint32_t
    {
        // Creatures.
        kNotice_SkurlsPrepareDamage,
        kNotice_SkurlsApplyDamage,
        kNotice_SkurlCountEnemyKill,
        kNotice_SkurlStartDeath,       // creature index
        kNotice_SkurlRetreatBegins,
        kNotice_SkurlRetreatOver,
        kNotice_SkurlWeaponFinished,
        kNotice_SkurlActivateTurnSkurl,
        kNotice_SkurlTurnEnds,
        kNotice_SkurlStopInput,
        kNotice_SkurlTurnStarts,
        // Vehicles.
        kNotice_VehiclesApplyDamage,
        kNotice_VehicleStartDeath,     // vehicle index
        kNotice_VehiclesTurnEnding,
        kNotice_VehiclesHotSeat,
        kNotice_VehiclesTurnEnds,
        // Gadgets and payloads.
        kNotice_GadgetsTurnAboutToStart,
        kNotice_GadgetTurnEnding,
        kNotice_GadgetsTurnEnds,
        kNotice_SelectorStart,         // creature index
        kNotice_SelectorStep,
        kNotice_SelectorFinish,
        // Speech.
        kNotice_SpeechDamageReactions,
        kNotice_SpeechMayPlayAgain,
        kNotice_SpeechHotSeat,
        kNotice_SpeechTurnEnds,
        // Camera and HUD.
        kNotice_CameraOpeningShot,
        kNotice_CameraResumeIntro,
        kNotice_CameraCrateDrop,
        kNotice_CameraTurnStarts,
        kNotice_CameraHotSeat,
        kNotice_CameraHoldPosition,
        kNotice_CameraWaterRise,
        kNotice_CameraShake,
        kNotice_HudTurnEnds,
        // Crates, buildings, crafting, background.
        kNotice_CratesPrepareDrop,
        kNotice_CratesDrop,
        kNotice_CratesDropOver,
        kNotice_BuildingsFirstTurn,
        kNotice_BuildingsHotSeat,
        kNotice_BuildingsTurnEnd,
        kNotice_CraftingHotSeat,
        kNotice_CraftingTurnEnds,
        kNotice_BackgroundRaiseWater,  // water-rise setting
        // Event system (argument: the trigger).
        kNotice_EventClearTriggerFlag,
        kNotice_EventTrigger,
        kNotice_EventRenderUpdate,
        kNotice_EventClearLoadFlag,
        kNotice_WorldClearLoadFlag,
        // Tallies (argument: the event kind; the turn and team are the turn statistics').
        kNotice_TallyEvent,
        // Online channel (argument: the team for the begin).
        kNotice_NetBeginTurn,
        kNotice_NetEndTurn,
        // Front end.
        kNotice_FrontEndMatchOpened,
        kNotice_SaveLastPlayedTheme,
        // Music: channel 1's layers fade out.
        kNotice_MusicFadeOutAmbience,
        kNotice_Count,
    };

    virtual ~TurnServices() = default;

    static const char* GetNoticeName(Notice notice);

    virtual void Tell(Notice notice, int32_t argument);

    // ---- questions ----
    // The lobby runs one of its online-session shut-down steps.
    virtual bool IsClosingSession() { return false; }
    // The desync log: whether it exists and records; a state change; a line.
    virtual bool IsSyncLogRecording() { return false; }
    virtual void LogStateChange(const char* mainState, const char* subState, float turnClock)
    {
        (void)mainState, (void)subState, (void)turnClock;
    }
    virtual void AddSyncLogLine(const char* line) { (void)line; }

    // Creatures.
    virtual bool IsAnySkurlDamagePending();
    // The first live creature at health 0 not yet dying, drowning or dead; -1 when none.
    virtual int32_t FindDyingSkurl();
    // -1 for no such creature.
    virtual int32_t GetSkurlAlliance(int32_t creature);
    virtual uint32_t GetEnemyKillCount();
    // False when there is no such creature.
    virtual bool GetSkurlPosition(int32_t creature, float* x, float* y) { (void)creature, (void)x, (void)y; return false; }
    virtual bool IsCurrentSkurlOnRope() { return false; }
    // True when the HUD's damage numbers have all finished rising (or there is no HUD).
    virtual bool AreDamageNumbersFinished();
    // The speech manager says the line for the current creature.
    virtual void Say(const char* line);
    // A creature's speech still plays at the game time.
    virtual bool IsSpeechPlaying(float gameTime) { (void)gameTime; return false; }

    // Vehicles: slots 0 to 35.
    virtual bool IsAnyVehicleDamagePending();
    // The next vehicle due to explode (one at a time, in slot order); -1 when none.
    virtual int32_t FindDyingVehicle();
    virtual bool GetVehiclePosition(int32_t vehicle, float* x, float* y);

    // Gadgets and payloads.
    // The kind of the current gadget; -1 when there is none.
    virtual int32_t GetCurrentGadgetKind();
    // The creature selector is in one of its two selecting states.
    virtual bool IsSelectorSelecting();
    // While the turn ends: the live payloads' turn-end actions; true when one started.
    virtual bool RunTurnEndActions();

    // Camera, crates, front end.
    // The camera's intro glide (false without a camera).
    virtual bool IsIntroCameraRunning();
    virtual bool IsLoadingScreenIdle() { return true; }
    // The crate phase is over once every crate in play has settled (none: at once).
    virtual bool IsCrateDropFinished();
    // The equipment's reward-variant switches: the golden bazooka for a side holding "Rank1",
    // the silver grenade for one holding "Rank5".
    virtual void SetEquipVariantMarks(bool rank1, bool rank5);

    // Sound, music and screen effects.
    virtual float GetUserSoundVolume() { return 1.0f; }
    virtual void SetBusVolume(uint32_t bus, float volume) { (void)bus, (void)volume; }
    virtual void PlaySound(const char* name) { (void)name; }
    virtual bool HasMusic() { return false; }
    virtual XString GetMusicTrack(uint32_t channel) { (void)channel; return XString(); }
    virtual void SetMusic(uint32_t channel, uint32_t layer, const char* group, const char* track, bool start)
    {
        (void)channel, (void)layer, (void)group, (void)track, (void)start;
    }
    // A value of the current theme's data; false when there is no theme or no such value.
    virtual bool GetThemeValue(const char* key, XString* out) { (void)key, (void)out; return false; }
    // Plays the named post-process effect; false when there is none of that name.
    virtual bool PlayPostEffect(const char* name) { (void)name; return false; }
    virtual void SetTint(const float (&colour)[4], float strength) { (void)colour, (void)strength; }
    virtual void SetVignette(float value) { (void)value; }
    // The camera's shake (nothing without a camera).
    virtual void ShakeCamera(float magnitudeX, float magnitudeY, float frequencyX, float frequencyY, float duration,
                             float fadeOff);

    // The input router: the turn logic's own handlers (registered under one name, attached by
    // id) take no event, so input climbs past them to the nodes above.
    virtual void RegisterInputHandler(const char* name, uint32_t id);
    virtual void AttachInputHandler(uint32_t id, uint32_t node);
    virtual void DetachInputHandler(uint32_t id, uint32_t node);
    virtual void SetNodeUserMask(uint32_t node, uint32_t mask);
    virtual void SetNodeEnabled(uint32_t node, bool on);
    virtual void SetTurnInputLock(bool on);
    virtual bool IsTurnInputLocked();
    // The mask of every local user's interface slot.
    virtual uint32_t GetAllUsersMask() { return 0xFFFFFFFFu; }
    // The local users' bindings for the turn's player (the users' own step).
    virtual void ApplyPlayerBindings(uint32_t player);
    // The match player of the primary local user, UserMan::kNoPlayer when it has none.
    virtual uint32_t GetPrimaryPlayer();

    // The online channel and session.
    virtual bool IsTurnSyncPending() { return false; }
    virtual bool IsSharedInputLocked() { return false; }
    // An online match session is pending or running.
    virtual bool IsOnlineSessionActive() { return false; }
};
