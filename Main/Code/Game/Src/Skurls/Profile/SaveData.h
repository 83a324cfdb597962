// SaveData: each gamer's main save data (the MainData datum), held in memory by gamer code,
// and the operations other services use to read and change it. The save service installs a
// gamer's MainData once it has read it and writes the text out when it saves; the criteria
// look up and store their progress under MainData/<group>/<owner>/<save name>. One lock
// serialises every read and change.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/UserTeam.h"

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XBase/HuxTypes.h"

namespace HuxScript
{
class Datum;
}

class RewardSlots;

class SaveData
{
public:
    // The gamer's MainData; null when the gamer has no save data.
    static HuxPtr<HuxScript::Datum> GetMainData(uint64_t gamerCode);
    // Installs the datum as the gamer's MainData (named "MainData"); null forgets it.
    static void SetMainData(uint64_t gamerCode, HuxScript::Datum* mainData);
    // The MainData written in the text data language; empty when the gamer has none.
    static XString WriteMainDataText(uint64_t gamerCode);
    // Installs the MainData read from text; E_FAIL (nothing installed) when the text holds no
    // MainData statement.
    static HRESULT ReadMainDataText(uint64_t gamerCode, const char* text);
    // Forgets every gamer's save data.
    static void Clear();

    // MainData/group/owner/saveName (names compared ignoring case); null when the gamer has no
    // save data or a level is missing.
    static HuxPtr<HuxScript::Datum> FindCriterionDatum(uint64_t gamerCode, const char* groupName,
                                                       const char* ownerName, const char* saveName);
    // Makes the two levels when missing and stores the datum under the owner, replacing the
    // child of its name; E_FAIL (nothing stored) when the gamer has no save data.
    static HRESULT StoreCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                       HuxScript::Datum* datum);

    // The named child of the gamer's MainData; null when the gamer has none or no such child.
    static HuxPtr<HuxScript::Datum> FindMainDataEntry(uint64_t gamerCode, const char* name);
    // Puts the entry into the gamer's MainData in place of the children of its name (appended
    // last) and marks the save data changed; E_FAIL without save data.
    static HRESULT ReplaceMainDataEntry(uint64_t gamerCode, HuxScript::Datum* entry);
    // Whether the gamer's save data changed since it was installed or last cleared.
    static bool IsChanged(uint64_t gamerCode);
    static void ClearChanged(uint64_t gamerCode);
    // How often the campaign group's mission of that index (from 0) was completed: a campaign
    // mission's "CampaignInfo" count or a training's "TrainingInfo" count. E_FAIL, count
    // untouched, for an index outside the group, another kind or missing data.
    static HRESULT GetMissionCompletedCount(uint64_t gamerCode, uint32_t missionIndex, uint32_t* count);
    // The gamer's teams of "UserTeamList" with their customisation choices, count set (0
    // first); null when the gamer has no save data or no list.
    static std::unique_ptr<UserTeam[]> LoadUserTeams(uint64_t gamerCode, uint32_t* count);

    // The pad layout chosen for a gamer: S_OK with the value the process last stored for the
    // gamer; otherwise the save's "UserPadLayout" (0 when it does not parse), kept for later
    // reads, and E_FAIL; E_FAIL with the output untouched when the save holds none.
    static HRESULT GetUserPadLayout(uint64_t gamerCode, uint32_t* layout);
    // Keeps the layout for the gamer, then writes "UserPadLayout" into the save; E_FAIL when the
    // gamer has no save data or the key had to be added (the value is written all the same).
    static HRESULT SetUserPadLayout(uint64_t gamerCode, uint32_t layout);
    // The share of a signed-in gamer that the save data's gamer list gives: each gamer keeps one
    // profile today, sibling 0; empty for an empty handle.
    static GamerSibling GetGamerSibling(const HuxPlatform::Gamer& gamer);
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
