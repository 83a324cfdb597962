// SaveData: everything saved for the signed-in gamers, held in one datum tree with a node per
// gamer (Root > VersionName > GamerList > Gamer{ClipData, MainData, SlotList}) and a map from
// the platform's gamer code to that node. A gamer's data goes to storage as its main file
// (VersionName, MainData, SlotList) and comes back through the version chain, upgraded from
// any older version. The state is the module's own; one recursive save lock guards it where a
// caller needs it (the tree operations take none of their own).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/UserTeam.h"

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XBase/HuxTypes.h"

namespace HuxScript
{
class Datum;
}

class IXStream;
class IXSequentialStream;
class RewardSlots;

class SaveData
{
public:
    // The map's value: the gamer's code, its Gamer node and the content hash of its MainData at
    // its last load or save (48 hex digits, "not" appended when marked dirty; empty until the
    // first mark).
    struct GamerInfo
    {
        uint64_t code = 0;
        HuxPtr<HuxScript::Datum> gamer;
        XString hash;
    };
    // One link of the version chain: stage 2 is a file's MainData, stage 3 one of its slots.
    typedef HRESULT (*UpgradeStep)(uint32_t stage, HuxScript::Datum* datum);

    // The written main file is padded with zeros to this many bytes, its text length in the
    // last four.
    static constexpr uint32_t kMainFileImageSize = 409600;
    // Images above this are refused unread; far above any save this game writes.
    static constexpr uint32_t kMainFileImageCap = 16u * 1024u * 1024u;
    // The version every main file is written at.
    static const char* const kCurrentVersion;

    // ---- life cycle and the version chain ----
    // The save lock, the empty tree at the current version and the four upgrade steps.
    static void Initialise();
    // Makes the tree at that version (the name must outlive the tree); forgets any earlier
    // tree, its gamers and the step table.
    static void CreateRoot(const char* versionName);
    static void AddVersionStep(const char* from, const char* to, UpgradeStep step);
    // Runs the steps leading from the file's version to the current one: 0 at the current
    // version (any case), E_FAIL without a chain (an unknown name, a chain ending elsewhere, a
    // cycle), else the first negative status or the last step's.
    static HRESULT UpgradeData(const char* versionName, uint32_t stage, HuxScript::Datum* datum);
    // Back to the start-up state: no tree, no gamers, no steps, no defaults, no pad layouts.
    static void Shutdown();
    // The current version name; null while no tree is made.
    static const char* GetCurrentVersion();
    static HRESULT UpgradeTubulidentata(uint32_t stage, HuxScript::Datum* datum);
    static HRESULT UpgradeSeppuku(uint32_t stage, HuxScript::Datum* datum);
    static HRESULT UpgradeChelonioidea(uint32_t stage, HuxScript::Datum* datum);
    static HRESULT UpgradeChickaboom(uint32_t stage, HuxScript::Datum* datum);

    // ---- the tree and the map (no lock taken) ----
    static uint32_t GetGamerCount();
    // The tree's Root (no reference added); null while no tree is made. Never written out.
    static HuxScript::Datum* GetRoot();
    // The gamer's MainData (no reference added); null for a code not in the map.
    static HuxScript::Datum* FindMainData(uint64_t gamerCode);
    // The gamer with the sibling index its MainData's DefaultSibling names; index kNoSibling
    // without MainData, the key or a number in it.
    static GamerSibling GetDefaultSibling(const HuxPlatform::Gamer& gamer);
    // A Gamer node with empty ClipData, MainData and SlotList, mapped by the code; a mapped
    // code keeps its node. Nothing before the tree is made.
    static void AddGamer(uint64_t gamerCode);
    static void RemoveGamer(uint64_t gamerCode);
    // The gamer's ClipData or MainData becomes a copy of the datum (tokens shared).
    static void ReplaceClipData(uint64_t gamerCode, const HuxScript::Datum* datum);
    static void ReplaceMainData(uint64_t gamerCode, const HuxScript::Datum* datum);
    // Appends Slot = text; the new slot's index, or -1 for a code not in the map.
    static int32_t AddSlot(uint64_t gamerCode, const char* text);
    // The slot at the index becomes a copy of the datum named Slot; nothing out of range.
    static void ReplaceSlot(uint64_t gamerCode, uint32_t index, const HuxScript::Datum* datum);
    // False for a code not in the map; true before the first mark or when the MainData's hash
    // differs from the one marked.
    static bool IsDirty(uint64_t gamerCode);
    // Keeps the current hash; clean false keeps it with "not" appended, so the gamer reads
    // dirty until the next clean mark.
    static void MarkSynced(uint64_t gamerCode, bool clean);
    // The clean mark becomes a hash taken earlier (GetContentHash when a written image was made),
    // so changes made since still read dirty; nothing for a code not in the map.
    static void MarkSyncedAs(uint64_t gamerCode, const XString& hash);
    // The content hash of the gamer's MainData as 48 upper-case hex digits; empty for a code
    // not in the map.
    static XString GetContentHash(uint64_t gamerCode);

    // ---- the main file ----
    // The main file text into the stream; E_FAIL for a code not in the map.
    static HRESULT WriteMainFile(uint64_t gamerCode, IXSequentialStream* stream);
    // The main file text, the buffer exactly as long.
    static HRESULT SaveMainFile(uint64_t gamerCode, std::vector<uint8_t>* buffer);
    // Pads a main file text into its stored image: zeros up to the image size and the text's
    // length (u32 little-endian) in the last four bytes.
    static void MakeMainFileImage(std::vector<uint8_t>* buffer);
    // Parses a main file text, upgrades its MainData and every slot, then installs them all
    // and marks the gamer clean; on any failure nothing is installed. E_FAIL for a code not in
    // the map, a file that does not parse, is not a MainFile or lacks VersionName, MainData or
    // SlotList, or has no chain to the current version.
    static HRESULT ReadMainFile(uint64_t gamerCode, IXStream* stream);
    // ReadMainFile over an image: the trailing length L must leave only zeros between the
    // text and itself; exactly L bytes are parsed. E_FAIL for an image that does not hold to
    // that or is above the cap.
    static HRESULT LoadMainFile(uint64_t gamerCode, const std::vector<uint8_t>& image);

    // ---- the defaults and the locked accessors ----
    // Under the save lock: the defaults loaded when not held, the gamer added and given the
    // defaults' ClipData and MainData. Without a defaults file the gamer keeps empty nodes and
    // the next call tries the file again.
    static void AddDefaultGamer(uint64_t gamerCode);
    // The defaults' first MainData; null before they are loaded.
    static HuxScript::Datum* GetDefaultMainData();
    // A name the game gave rather than the player typed: a "TeamName" of the defaults'
    // "UserTeamList" (a creature "Name" of one of its "SkurlList"s), or a name of the creature
    // name generator. Before the defaults are loaded only the generator's names count.
    static bool IsDefaultTeamName(const char* name);
    static bool IsDefaultSkurlName(const char* name);
    // FindMainData under the save lock (no reference added).
    static HuxScript::Datum* GetMainData(uint64_t gamerCode);
    // Takes the save lock; with a MainData, answers a copy of it and keeps the lock (Unlock
    // once when done); otherwise gives the lock back and answers null.
    static HuxPtr<HuxScript::Datum> LockMainData(uint64_t gamerCode);
    static void Unlock();
    // ReplaceMainData under the save lock.
    static void SetMainData(uint64_t gamerCode, const HuxScript::Datum* mainData);
    // The descendant of the gamer's MainData at a dotted path; null when missing (no lock).
    static HuxScript::Datum* FindMainDataEntry(uint64_t gamerCode, const char* path);
    // Whether the front end is seen for the first time: the save keeps no visits, so always.
    static bool IsFirstFrontEndVisit() { return true; }

    // ---- the accessors ----
    // Every value a gamer keeps lives under its MainData. Getters read the installed MainData
    // (a local preset to the default, an absent optional key leaving it); setters change a copy
    // taken with LockMainData, install it whole and unlock once, so a reader holding the
    // previous MainData keeps a consistent tree. Results are S_OK or E_FAIL. A key led by '+'
    // is saved progress the defaults hold: never created, an absent one logged. A key led by
    // '?' is optional: absent is silent, and its setter adds it under the name without '?'.
    // No accessor marks the gamer changed: the content hash finds it.

    // ---- settings (SaveDataSettings.cpp) ----
    // The "+" settings; without save data, the key or a value that reads, the fallback (the
    // value the defaults ship unless the caller keeps one of its own).
    static constexpr float kDefaultVolume = 1.0f;
    static constexpr uint32_t kDefaultGraphicsLevel = 2;
    static float GetMusicVolume(uint64_t gamerCode, float fallback = kDefaultVolume);
    static float GetSoundVolume(uint64_t gamerCode, float fallback = kDefaultVolume);
    static float GetNarrationVolume(uint64_t gamerCode, float fallback = kDefaultVolume);
    static void SetMusicVolume(uint64_t gamerCode, float volume);
    static void SetSoundVolume(uint64_t gamerCode, float volume);
    static void SetNarrationVolume(uint64_t gamerCode, float volume);
    static uint32_t GetGraphicsLevel(uint64_t gamerCode, uint32_t fallback = kDefaultGraphicsLevel);
    static uint32_t GetControlScheme(uint64_t gamerCode, uint32_t fallback = 0);
    static uint32_t GetMicMode(uint64_t gamerCode);
    static void SetGraphicsLevel(uint64_t gamerCode, uint32_t level);
    static void SetControlScheme(uint64_t gamerCode, uint32_t scheme);
    // "?PadCameraSensitvity" (spelt as the saves spell it), 4 when absent; the setter changes a
    // stored value only.
    static uint32_t GetPadCameraSensitivity(uint64_t gamerCode);
    static void SetPadCameraSensitivity(uint64_t gamerCode, uint32_t sensitivity);
    static bool AreSubtitlesOn(const HuxPlatform::Gamer& gamer);
    static void SetSubtitlesOn(const HuxPlatform::Gamer& gamer, bool on);
    // "RumbleOnOff": E_FAIL, output untouched, when absent or not a boolean; never added.
    static HRESULT GetRumble(uint64_t gamerCode, bool* on);
    static HRESULT SetRumble(uint64_t gamerCode, bool on);
    // The touch-control layout; null when none is saved. Counted: it outlives later writes.
    static HuxPtr<HuxScript::Datum> GetVirtualDPadSettings(uint64_t gamerCode);
    // The datum (named "VirtualDPadControlsSettings") takes the place of the saved one.
    static void SetVirtualDPadSettings(uint64_t gamerCode, const HuxScript::Datum* settings);
    // The pad layout chosen for a gamer: the layout last set or read in this run of the module
    // (S_OK), else the save's "UserPadLayout" (0 when it does not parse), kept for later reads
    // (S_OK); E_FAIL with the output untouched when the save holds none.
    static HRESULT GetUserPadLayout(uint64_t gamerCode, uint32_t* layout);
    // Keeps the layout for the gamer (with or without save data), then stores it in the save,
    // adding the key when absent: S_OK once stored; E_FAIL without save data or when it could
    // not be stored.
    static HRESULT SetUserPadLayout(uint64_t gamerCode, uint32_t layout);
    static bool HasSeenControlLayoutDialog(uint64_t gamerCode);
    static bool HasSeenWelcomeDialog(uint64_t gamerCode);
    static void SetSeenControlLayoutDialog(uint64_t gamerCode);
    static void SetSeenWelcomeDialog(uint64_t gamerCode);
    static bool UsePreOrderVehicles(uint64_t gamerCode);
    static bool UsePreOrderWeapons(uint64_t gamerCode);
    static void SetUsePreOrderVehicles(uint64_t gamerCode, bool use);
    static void SetUsePreOrderWeapons(uint64_t gamerCode, bool use);
    // The theme last played, lower-cased; "china" when none is saved.
    static XString GetLastPlayedTheme(uint64_t gamerCode);
    static HRESULT SetLastPlayedTheme(uint64_t gamerCode, const char* theme);
    // "FE.Scheme.Beginner" when none is saved.
    static XString GetUserDefaultScheme(uint64_t gamerCode);
    static HRESULT SetUserDefaultScheme(uint64_t gamerCode, const char* scheme);
    // Counted, as the touch-control layout.
    static HuxPtr<HuxScript::Datum> GetRankInfo(uint64_t gamerCode);
    // The primary user's flags: false, or nothing done, while that user is not active.
    static bool HasSeenRankInfo();
    static HRESULT SetSeenRankInfo(bool seen);
    // Always true: the welcome is never shown again.
    static bool HasSeenFortsWelcome();
    static HRESULT SetSeenFortsWelcome(bool seen);

    // ---- the per-sibling entries of "SiblingList" ----
    // The entry whose SiblingCode is the sibling's index (one without counts as none); null
    // when MainData, the list or the entry is absent.
    static HuxPtr<HuxScript::Datum> FindSiblingDatum(const GamerSibling& sibling);
    // The same entry out of a copy taken under the save lock.
    static HuxPtr<HuxScript::Datum> GetSiblingDatumCopy(const GamerSibling& sibling);
    // A copy of the datum, named "Sibling", takes the entry's place; nothing without an entry.
    static void SetSiblingDatum(const GamerSibling& sibling, const HuxScript::Datum* datum);
    // The binder takes the place of the entry's "Binder" (appended when it has none).
    static void SetSiblingBinder(const GamerSibling& sibling, HuxScript::Datum* binder);
    // The sibling's user's fresh default bindings, each action taking the saved binding of its
    // name when that is of the same kind (the same value text) and not the menus' accept button;
    // null for a sibling that is not valid or without a user to make defaults for.
    static HuxPtr<HuxScript::Datum> GetSiblingBinder(const GamerSibling& sibling);
    // The defaults GetSiblingBinder starts from: a "Binder" datum for the sibling, or null.
    typedef HuxPtr<HuxScript::Datum> (*DefaultBinderSource)(const GamerSibling& sibling);
    // Null puts back the sibling's user's binder made from the current pad layout.
    static void SetDefaultBinderSource(DefaultBinderSource source);
    // Called once the save service has chosen the sibling; nothing to do yet.
    static void OnSiblingSelected(const GamerSibling& sibling);

    // ---- progress (SaveDataProgress.cpp) ----
    // "ProgressLocks"/name. The setter adds an absent lock; both answer E_FAIL (no change)
    // without save data or the group. The getter reads 0 and S_OK for a lock never set.
    static HRESULT SetProgressLock(const HuxPlatform::Gamer& gamer, const char* name, uint32_t state);
    static HRESULT GetProgressLock(const HuxPlatform::Gamer& gamer, const char* name, uint32_t* state);
    // "MissionInfo"'s "+MissionCompleteStatus".
    static HRESULT SetMissionCompleteStatus(uint64_t gamerCode, uint32_t status);
    static HRESULT GetMissionCompleteStatus(uint64_t gamerCode, uint32_t* status);
    // "TrainingInfo"'s "+Training<n>.Completed" and ".MedalTime", "CampaignInfo"'s
    // "+Campaign<nn>Completed": set or read, never added; E_FAIL without the group.
    static HRESULT SetTrainingCompleted(uint64_t gamerCode, uint32_t number, uint32_t completed);
    static HRESULT GetTrainingCompleted(uint64_t gamerCode, uint32_t number, uint32_t* completed);
    static HRESULT SetTrainingMedalTime(uint64_t gamerCode, uint32_t number, float time);
    static HRESULT GetTrainingMedalTime(uint64_t gamerCode, uint32_t number, float* time);
    static HRESULT SetCampaignCompleted(uint64_t gamerCode, uint32_t number, uint32_t completed);
    static HRESULT GetCampaignCompleted(uint64_t gamerCode, uint32_t number, uint32_t* completed);
    // The completion of the campaign group's entry at that index (from 0), read from the store
    // its mission type names (campaign or training); E_FAIL for an index outside the group or
    // another type.
    static HRESULT GetMissionCompleted(uint64_t gamerCode, uint32_t index, uint32_t* completed);
    // "BonusInfo"'s "Bonus<nn>Completed", the group and the key made when absent: S_OK once
    // stored. The getter reads 0 and S_OK for a bonus never stored.
    static HRESULT SetBonusCompleted(uint64_t gamerCode, uint32_t number, uint32_t completed);
    static HRESULT GetBonusCompleted(uint64_t gamerCode, uint32_t number, uint32_t* completed);
    // "Movies"'s "WatchedFMV<nn>", never added.
    static HRESULT SetMovieWatched(uint64_t gamerCode, uint32_t number);
    static HRESULT IsMovieWatched(uint64_t gamerCode, uint32_t number, bool* watched);
    // "Milestones"/name/"Progress", the levels made when absent.
    static HRESULT SetMilestoneProgress(uint64_t gamerCode, const char* name, float progress);
    static HRESULT GetMilestoneProgress(uint64_t gamerCode, const char* name, float* progress);
    // group/set/<the datum's name>: the datum takes the place of the first entry of its name,
    // the levels made when absent; E_FAIL without save data.
    static HRESULT SetProgressDatum(uint64_t gamerCode, const char* group, const char* set,
                                    HuxScript::Datum* datum);
    // Counted: it outlives later writes. Null when a level is absent.
    static HuxPtr<HuxScript::Datum> GetProgressDatum(uint64_t gamerCode, const char* group, const char* set,
                                                     const char* entry);
    // The primary user's completions of the campaign group's first 50 entries and the first
    // ten training medal times back to 0.
    static void ResetMissionProgress();

    // ---- rewards, achievements and stored lists (SaveDataRewards.cpp) ----
    // "Rewards"/key = the flag, the group and the key made when absent; E_FAIL without save
    // data.
    static HRESULT SetRewardFlag(uint64_t gamerCode, const char* key, bool flag);
    static HRESULT SetRewardUnlocked(uint64_t gamerCode, const char* name, bool flag);
    // "<name>_seen".
    static HRESULT SetRewardSeen(uint64_t gamerCode, const char* name, bool flag);
    // "<name>_selected" of every reward of the reward service: whether the slots hold it, in
    // one install. E_FAIL without the service or save data.
    static HRESULT SetSelectedRewards(uint64_t gamerCode, const RewardSlots& slots);
    // The reward's three marks, all false first; E_FAIL without save data or "Rewards". A
    // reward without its unlocked mark reads all false; "Rank1" and "Rank5" without a selected
    // mark take "UsesRewardBazooka" and "UsesRewardGrenade".
    static HRESULT GetRewardState(uint64_t gamerCode, const char* name, bool* unlocked, bool* seen,
                                  bool* selected);
    // "Achievements"/name = "Unlocked", once.
    static void UnlockAchievement(uint64_t gamerCode, const char* name);
    static bool IsAchievementUnlocked(uint64_t gamerCode, const char* name);
    // The children of the MainData child named list; 0 when absent.
    static uint32_t GetListCount(uint64_t gamerCode, const char* list);
    // The list cut to its first count children, or grown by children named item holding
    // "asdf" for SetListItem to fill; nothing when the list is absent.
    static void SetListCount(uint64_t gamerCode, const char* list, const char* item, uint32_t count);
    // A copy of the list's child at the index; null when absent.
    static HuxPtr<HuxScript::Datum> GetListItem(uint64_t gamerCode, uint32_t index, const char* list);
    // A copy of the datum takes the place of the first child named item at the index or later.
    static void SetListItem(uint64_t gamerCode, uint32_t index, const HuxScript::Datum* datum, const char* list,
                            const char* item);
    // The user's schemes: "SchemeList"'s "Scheme" children.
    static uint32_t GetSchemeCount(uint64_t gamerCode);
    static HuxPtr<HuxScript::Datum> GetScheme(uint64_t gamerCode, uint32_t index);
    static void SetScheme(uint64_t gamerCode, uint32_t index, const HuxScript::Datum* scheme);
    static void SetSchemeCount(uint64_t gamerCode, uint32_t count);
    // ---- the user teams (SaveDataTeams.cpp): MainData's "UserTeamList" and "LastActiveTeam",
    // both of the defaults. A sibling of gamer code 0 does nothing and reads empty. ----
    // Every stored team, each wearing the gamer's equipped rewards, count set (0 first); null
    // when the gamer has no save data or no list. The caller owns the array.
    static std::unique_ptr<UserTeam[]> ReadUserTeams(uint64_t gamerCode, uint32_t* count);
    // Null, count untouched, for gamer code 0.
    static std::unique_ptr<UserTeam[]> ReadUserTeams(const HuxPlatform::Gamer& gamer, uint32_t* count);
    // The team's datum takes the place of every stored team of its display name, or is appended
    // when none has it; nothing for a null team.
    static void WriteUserTeam(const GamerSibling& sibling, const UserTeam* team);
    // Every stored team of that name goes.
    static void DeleteUserTeam(const GamerSibling& sibling, const char* name);
    // Sets a "LastActiveTeam" the save holds; never adds one.
    static void SetLastActiveTeam(const GamerSibling& sibling, const char* name);
    static XString GetLastActiveTeam(const GamerSibling& sibling);
};
