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

    // MainData/group/owner/saveName (names compared ignoring case); null when the gamer has no
    // save data or a level is missing.
    static HuxPtr<HuxScript::Datum> FindCriterionDatum(uint64_t gamerCode, const char* groupName,
                                                       const char* ownerName, const char* saveName);
    // Makes the two levels when missing and stores the datum under the owner, replacing the
    // child of its name; E_FAIL (nothing stored) when the gamer has no save data.
    static HRESULT StoreCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                       HuxScript::Datum* datum);

    // Puts the entry into the gamer's MainData in place of the children of its name (appended
    // last) and marks the save data changed; E_FAIL without save data.
    static HRESULT ReplaceMainDataEntry(uint64_t gamerCode, HuxScript::Datum* entry);
    // How often the campaign group's mission of that index (from 0) was completed: a campaign
    // mission's "CampaignInfo" count or a training's "TrainingInfo" count. E_FAIL, count
    // untouched, for an index outside the group, another kind or missing data.
    static HRESULT GetMissionCompletedCount(uint64_t gamerCode, uint32_t missionIndex, uint32_t* count);
    // The gamer's teams of "UserTeamList" with their customisation choices, count set (0
    // first); null when the gamer has no save data or no list.
    static std::unique_ptr<UserTeam[]> LoadUserTeams(uint64_t gamerCode, uint32_t* count);

    // The pad layout chosen for a gamer: S_OK with the value last stored for the gamer since
    // the module started; otherwise the save's "UserPadLayout" (0 when it does not parse), kept for later
    // reads, and E_FAIL; E_FAIL with the output untouched when the save holds none.
    static HRESULT GetUserPadLayout(uint64_t gamerCode, uint32_t* layout);
    // Keeps the layout for the gamer, then writes "UserPadLayout" into the save; E_FAIL when the
    // gamer has no save data or the key had to be added (the value is written all the same).
    static HRESULT SetUserPadLayout(uint64_t gamerCode, uint32_t layout);
    // The sibling's saved bindings merged into its defaults, as a "Binder" datum; null while
    // the save keeps no bindings, so every user starts from the defaults.
    static HuxPtr<HuxScript::Datum> GetSiblingBinder(const GamerSibling& sibling);
    // ---- the career blocks: "Milestones", "Achievements", "Rewards", "ProgressLocks" ----
    // Milestones/name/Progress; E_FAIL, output untouched, when a level is missing.
    static HRESULT GetMilestoneProgress(uint64_t gamerCode, const char* name, float* progress);
    // Makes the missing levels; nothing without save data.
    static void SetMilestoneProgress(uint64_t gamerCode, const char* name, float progress);
    // Whether "Achievements" holds the name.
    static bool IsAchievementRecorded(uint64_t gamerCode, const char* name);
    // Adds name = "Unlocked" to "Achievements" (made when missing) unless present.
    static void RecordAchievement(uint64_t gamerCode, const char* name);
    // The number under ProgressLocks/name (names ignoring case); 0 and S_OK when none is stored.
    static HRESULT GetProgressLockState(uint64_t gamerCode, const char* name, uint32_t* state);
    // Replaces or appends ProgressLocks/name (the block made when missing); E_FAIL without save
    // data.
    static HRESULT SetProgressLockState(uint64_t gamerCode, const char* name, uint32_t state);
    // The reward's three marks from "Rewards" ("name", "name_seen", "name_selected"), false when
    // missing; "Rank1" and "Rank5" without a selected key take "UsesRewardBazooka" and
    // "UsesRewardGrenade". E_FAIL (all false) without save data or a "Rewards" section.
    static HRESULT GetRewardState(uint64_t gamerCode, const char* name, bool* unlocked, bool* seen,
                                  bool* selected);
    // Rewards/key = the flag (the section made when missing); nothing without save data.
    static void SetRewardFlag(uint64_t gamerCode, const char* key, bool flag);
    static void SetRewardUnlocked(uint64_t gamerCode, const char* name, bool flag);
    static void SetRewardSeen(uint64_t gamerCode, const char* name, bool flag);
    // "name_selected" for every reward of the reward service: whether the slots hold it. E_FAIL
    // without the service or save data.
    static HRESULT SaveSelectedRewards(uint64_t gamerCode, const RewardSlots& slots);
};
