// RoundServices: what the round logic tells, and asks of, the subsystems around a round that
// have no manager of their own in the game yet: the input router's set-up and release, speech
// banks, the level theme, music, screen effects, the camera's intro and player control, the
// landscape objects, the computer players' worlds, the front end's screens and sounds, the
// profile and save data, progress tracking, leaderboards, the lobby and the disconnect checks,
// the event system and the render side's round resources. A phase change is a notice (one call,
// at most one argument); a question is its own call. The default answers are those of an
// offline game without those subsystems: every notice is dropped, the collision map is the world's,
// this machine owns every turn, nothing is dying or saving, the end-of-round screens are done
// once the front end has let the round go, the front end lets the round go on, the primary
// user's player is the local player. As each subsystem arrives its manager takes over its calls
// here. One set is installed at a time.
#pragma once

#include <cstdint>

#include "Skurls/Match/Flow/InstalledServices.h"

// The notices, in no particular order; RoundServices::GetNoticeName names each.
// clang-format off
#define HUX_ROUND_NOTICES(X) \
    X(InputInitialise) \
    X(InputReleaseNodes) \
    X(SoundResume) \
    X(SpeechBankLoad) \
    X(SpeechBankUnload) \
    X(ThemeStart) \
    X(ThemeUnload) \
    X(MusicStop) \
    X(PostProcessEffects) \
    X(PostProcessBlurSize) \
    X(PostProcessSetActive) \
    X(CameraOverscan) \
    X(CameraIntro) \
    X(CameraPlayerControl) \
    X(LandscapeObjectsPlace) \
    X(PhysicsStarted) \
    X(OnlineWorldStep) \
    X(LobbyRefreshRanks) \
    X(LobbyRoundEnd) \
    X(DisconnectArm) \
    X(DisconnectReset) \
    X(NetClose) \
    X(FrontEndInRound) \
    X(FrontEndSaved) \
    X(FrontEndReleaseObjects) \
    X(EndRoundSoundPlay) \
    X(EndRoundSoundStop) \
    X(PayloadsPrepare) \
    X(PayloadsEndPlay) \
    X(PayloadsEndUse) \
    X(FrameStatisticsReset) \
    X(CraftingReset) \
    X(VehiclesEndUse) \
    X(GadgetsPutAway) \
    X(SkurlsVictory) \
    X(SkurlsReleaseRender) \
    X(ProgressTracking) \
    X(CampaignCompleted) \
    X(BonusCompleted) \
    X(ProfileMissionTold) \
    X(ProfileMatchStats) \
    X(LeaderboardPoints) \
    X(TrainingSaved) \
    X(ProfileSaveRequest) \
    X(EventsClear) \
    X(InstantReplayCleared) \
    X(ViewReset) \
    X(EffectsCleared) \
    X(ParticlesFinished) \
    X(RenderRoundRelease) \
    X(BackgroundLevelEffectStop)
// clang-format on

class RoundServices : public InstalledServices<RoundServices>
{
public:
#define HUX_ROUND_NOTICE_ENUM(name) kNotice_##name,
    enum Notice : uint32_t
    {
        HUX_ROUND_NOTICES(HUX_ROUND_NOTICE_ENUM) kNotice_Count
    };
#undef HUX_ROUND_NOTICE_ENUM

    virtual ~RoundServices() = default;

    static const char* GetNoticeName(Notice notice);

    virtual void Tell(Notice notice, int32_t argument);

    // ---- questions ----
    // The world's collision map can be used: the default asks the world system's collision
    // manager for its land data, so a round is not set up over no world.
    virtual bool IsCollisionReady();
    // This machine owns the current turn (always offline; online the lobby decides).
    virtual bool OwnsCurrentTurn()
    {
        return true;
    }
    // A creature is still dying.
    virtual bool IsAnySkurlDying();
    // An instant replay is playing.
    virtual bool IsReplayPlaying()
    {
        return false;
    }
    // 0 not lost, 1 lost, 2 not known yet (wait).
    virtual uint32_t GetPeerState()
    {
        return 0;
    }
    virtual bool IsClosingSession()
    {
        return false;
    }
    // The front end's continue flag (cleared by the online match screens).
    virtual bool MayContinue()
    {
        return true;
    }
    // The profile save service is idle (or absent).
    virtual bool IsSaveIdle()
    {
        return true;
    }
    // The front end has shown its end-of-round screens: the game's answer waits while the HUD
    // over the ended round hands over to the results and while they show, until the menu after
    // them (or a quit) marks the match left; without a front end, or with nobody to show the
    // results to, at once.
    virtual bool AreEndScreensDone();
    // The local player's index, -1 when there is none; the default is the primary user's.
    virtual int32_t GetLocalPlayer();
    // The distinct buildings the alliance's live creatures stand in; whether all do.
    virtual int32_t CountOccupiedBuildings(uint32_t alliance);
    virtual bool AreAllInBuildings(uint32_t alliance);
    // The saved value of the primary user's save data (0 when absent) and a store into it.
    virtual uint32_t GetSavedUint(const char* section, const char* key)
    {
        (void)section, (void)key;
        return 0;
    }
    virtual void SetSavedUint(const char* section, const char* key, uint32_t value)
    {
        (void)section, (void)key, (void)value;
    }
    virtual float GetSavedFloat(const char* section, const char* key)
    {
        (void)section, (void)key;
        return 0.0f;
    }
    virtual void SetSavedFloat(const char* section, const char* key, float value)
    {
        (void)section, (void)key, (void)value;
    }
    // The leaderboard the front end names exists.
    virtual bool HasLeaderboard()
    {
        return false;
    }
    // The application's post-processing setting (render-side action 0).
    virtual bool GetPostProcessSetting()
    {
        return false;
    }
};
