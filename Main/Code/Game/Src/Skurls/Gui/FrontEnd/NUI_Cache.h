// NUI_Cache: what the front end and the in-match screens share across screens, scenes and
// matches: the loading-screen states, the flags by which the match logic and the screens signal
// each other, the mission being played, the rounds won, the working copies the editor screens
// change before committing them, the local players' user slots and the gamer pictures. It has
// no update of its own; every change comes from a caller. The game flow makes the one instance
// at service start. Its fields are its interface: the round logic, the HUD, the camera, the
// mission scripts and the screens read and write them by name.
#pragma once

#include <cstdint>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Rewards/RewardSlots.h"
#include "Skurls/TaskTree/GameAllocator.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XRender/DisplayModeRecord.h"
#include "XTask/Service.h"

extern const CLSID CLSID_NUI_Cache;

class NUI_Cache : public Service, public GameAllocated
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();
    // The instance, or null before service start and after it is destroyed; never made here.
    static NUI_Cache* GetInstance();

    NUI_Cache();
    NUI_Cache(const NUI_Cache&) = delete;
    NUI_Cache& operator=(const NUI_Cache&) = delete;

    enum LoadingStates : uint32_t
    {
        kNotStarted = 0,
        kFadeToLoading = 1,
        kWaitForVersus = 2,
        kLoadingMission = 3,
        kFadeToLevel = 4,
        kWaitFadeToLevel = 5,
        kFinished = 6,
    };
    static constexpr uint32_t kTeams = 4;
    static constexpr uint32_t kLocalUsers = 4;
    static constexpr int32_t kNoUser = -1;
    static constexpr const char* kDefaultFailTitle = "FE.TrainingFailed.Title";
    // The state's name as the loading reports give it; "INVALID" past kFinished.
    static const char* GetLoadingStateName(uint32_t state);

    // The mission-state reset, then the team, users, content flag and binding copy.
    void Reset();
    // The loading state, the match flags, the mission's title and times and the list sort; the
    // team, the users, the binding copy, the mission's name and id and the rounds won stay.
    void ResetMissionState();
    // The flags a finished match leaves behind for its own round and results: a new match starts
    // without them. Only the master menu resets the rest, and a mission list reached from a
    // mission's results starts the next match without passing it. The loading state and the
    // mission's fields, which the loading screen has already set for the new match, stay.
    void ForgetFinishedMatch();

    void SetInitialLoadingState();
    // 5 holds the game's time and 6 releases it; any value is stored.
    void SetLoadingState(uint32_t state);
    bool IsLoadingIdle() const { return LoadingState == kNotStarted || LoadingState == kFinished; }

    void LockHudInput(bool applyNow);
    void UnlockHudInput(bool applyNow);
    // The in-game pause menu's flag is the HUD's input lock: opening the menu locks the HUD's
    // input, closing it lets it go.
    void SetInGameMenuOpen(bool open, bool applyNow)
    {
        if (open)
            LockHudInput(applyNow);
        else
            UnlockHudInput(applyNow);
    }
    bool IsInGameMenuOpen() const { return HudInputLocked != 0; }
    void SetInviteInputLock(uint8_t on, bool applyNow);

    // A team past the fourth reads 0 and is never written.
    int32_t GetRoundsWon(uint32_t team) const { return team < kTeams ? RoundsWon[team] : 0; }
    void SetRoundsWon(uint32_t team, int32_t count)
    {
        if (team < kTeams)
            RoundsWon[team] = count;
    }
    void ClearRoundsWon();
    // A round's win is counted once however often the round is played: the counts are kept as
    // they were before its win was counted, and a replay of that round puts them back.
    void KeepRoundsWonBeforeTheRoundsWin();
    void TakeBackTheRoundsWin();

    struct NamedImage
    {
        uint32_t nameHash = 0;
        uint32_t imageXid = 0;
    };
    // 5381, then (hash * 33) xor each byte taken unsigned.
    static uint32_t HashName(const char* name);
    bool HasNamedImage(const char* name) const;
    // The invalid id (0) when none.
    uint32_t GetNamedImage(const char* name) const;
    void ReleaseNamedImages();

    // One pass: each user moves up over a free slot just above it, so one call closes one gap.
    void CompactLocalUsers();

    // The picture of the player an item's XID names: a leaderboard row, a portal gamer, a match
    // team or offline lobby user (by slot, index - 1), a lobby gamer or rival. Texture index 141
    // by default; a local slot's own default is 141 for slot 0 and 436 to 441 for slots 1 to 6.
    // A team slot at or past the match's team count or of a computer team, and an offline lobby
    // row past the lobby's players, get the slot's default.
    uint32_t GetGamerPicture(uint32_t itemXid) const;
    static constexpr uint16_t kDefaultPicture = 141;
    static uint32_t GetSlotPicture(uint32_t slot);

    // The options of the user's save data (only while the user is active); RenderOption is 0.
    void LoadOptions(uint32_t user);
    // With save, the options go back to the primary user's save data and teams; always, the
    // volumes, the camera's sensitivity and the graphics level take effect.
    void ApplyOptions(bool save);
    // The application's settings-changed word and its shared resources' pending flag cleared,
    // then the graphics level into its display settings; false for a level outside 0..2.
    static bool ApplyGraphicsLevel(uint32_t level);
    // EquippedRewards from the user's selected team; all free without one.
    void LoadRewardSlots(uint32_t user);
    // The primary user's teams wear what EquippedRewards holds, then their list is saved; with
    // save a save is asked for at once.
    void CommitRewardSlots(bool save);
    void LoadUserSettings(uint32_t user);
    // EditedTeam into the primary user's team of its name; a pending rename then applies.
    // Without requestSave the teams go out with the save the caller asks for next.
    void SaveEditedTeam(bool requestSave = true);

    // Closing a local multiplayer game: the offline lobby's scheme-changed mark back to
    // unchanged, the primary user's scheme back in the match, and the users of slots 1 to 3
    // released and queued for removal.
    void ReleaseSecondaryUsers();

    // The control-binding screen's working copy of the primary user's binding datum.
    void LoadBindingsCopy();
    // The copy with one reference added; null when none.
    HuxPtr<HuxScript::Datum> GetBindingsCopy() const { return BindingsCopy; }
    // The edited device's bindings back to the user's current preset.
    void ResetBindingsCopy();
    bool BindingsCopyIsComplete() const;
    // Into the live binder and the save data, then the match's players are rebound.
    void CommitBindingsCopy();
    // The primary user's live binder from the binder saved in its save data, or from its
    // input binder's defaults when none is saved; the menus read its controls.
    void LoadPrimaryUserBindings();

    // Unloads every UI resource of the preload list and empties it; an id the resource list no
    // longer holds is passed over.
    void ReleasePreloadedResources();

    // Whether the content catalogue has an entry of the name ("DLC01" and names from data).
    static bool IsContentPresent(const char* name);

    // ---- fields, in declaration order ----
    XString PendingName;
    int32_t EditedSkurlIndex = 0;
    uint32_t LoadingState = kNotStarted;
    uint8_t HudInputLocked = 0;
    uint8_t QuitRequested = 0;
    uint8_t ReplayPlaying = 0;
    uint8_t LeavingMatch = 0;
    uint8_t RoundOpened = 0;
    uint8_t MatchLaunched = 0;
    uint8_t MissionFailed = 0;
    uint8_t HudResetRequested = 0;
    uint8_t FirstTurnOpened = 0;
    uint8_t RoundOver = 0;
    uint8_t ResultsShowing = 0;
    uint8_t ScorePostPending = 0;
    uint8_t SignedOut = 0;
    uint8_t InviteInputLock = 0;
    uint8_t HudEnabled = 1;
    uint32_t ScorePost1State = 0;
    float ScorePost1Time = -1.0f;
    uint32_t ScorePost2State = 0;
    float ScorePost2Time = -1.0f;
    uint32_t MissionNumber = 0;
    XString MissionTitle;
    XString MissionName;
    // Its low 16 bits are the mission index the criteria and tallies compare.
    uint32_t MissionXid = 0;
    uint8_t MissionSucceeded = 0;
    // The mission row the mission screens come back to (a mission XID, 0 for none) and whether
    // their lists select the row after it (the player won it and moves on).
    uint32_t RememberedMission = 0;
    uint8_t RememberedMissionMoveOn = 0;
    // The results screen's title: the id it answers with and the title's text id.
    uint32_t ResultID = 0;
    XString ResultTitle;
    int32_t RoundsWon[kTeams] = {};
    int32_t RoundsWonBeforeTheRound[kTeams] = {};
    uint8_t RoundWinCounted = 0;
    XString FailTitle = kDefaultFailTitle;
    // Best first; past the third a timed mission fails.
    float MedalTimes[3] = {1.0f, 10.0f, 3600.0f};
    uint32_t PromptEquipment = 1;
    UserTeam EditedTeam;
    RLGRules CustomLandscape;
    uint32_t ListSortMode = 0;
    std::vector<NamedImage> NamedImages;
    int32_t LocalUsers[kLocalUsers] = {kNoUser, kNoUser, kNoUser, kNoUser};
    // Each local slot's second value, -1 once its player left the local set-up.
    int32_t LocalUserSlotValues[kLocalUsers] = {-1, -1, -1, -1};
    float MusicVolume = 0.0f;
    float SoundVolume = 0.0f;
    float NarrationVolume = 0.0f;
    uint32_t PadCameraSensitivity = 0;
    uint8_t Rumble = 0;
    uint8_t ShowRank1 = 0;
    uint8_t ShowRank5 = 0;
    uint8_t Subtitles = 0;
    uint8_t PreOrderWeapons = 0;
    uint8_t PreOrderVehicles = 0;
    uint8_t RenderOption = 0;
    // The render option handed to the renderer differed from the one it had.
    uint8_t DisplayChanged = 0;
    uint32_t GraphicsLevel = 0;
    // 0 the virtual pad, 1 pure touch.
    int32_t ControlScheme = 0;
    RewardSlots EquippedRewards;
    // A commit of EquippedRewards asked for while the save service was busy: made once it is idle.
    bool RewardCommitPending = false;
    uint8_t MatchmakingCanStart = 0;
    uint8_t MuteAllRivals = 0;
    // Voice chat switched off for the whole front end: every lobby member counts as muted.
    uint8_t VoiceOff = 0;
    uint8_t ContentChanged = 0;
    HuxPtr<HuxScript::Datum> BindingsCopy;
    uint32_t BindingDevice = 0;
    DisplayModeRecord SavedVideoMode{};
    // The UI resources the menus loaded ahead of their screens, by XID, released together when
    // the front end is left.
    std::vector<uint32_t> PreloadedResources;

protected:
    ~NUI_Cache() override;
};
