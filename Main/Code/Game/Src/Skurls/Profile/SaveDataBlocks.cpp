// The career blocks of the save data: milestone progress, recorded achievements, reward marks
// and progress-lock states, each a section of the gamer's MainData changed under the save lock.
#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Rewards/RewardSlots.h"
#include "Skurls/Rewards/RewardsMan.h"

using HuxScript::Datum;

namespace
{
// A boolean child of the section; false when it is missing or reads as none.
bool Flag(Datum* section, const char* key, bool* present = nullptr)
{
    // A lookup on a null section or key gives null, so callers may pass either and read false.
    Datum* child = SaveDataChild(section, key);
    // Presence is reported apart from the value: a child holding "false" gives present true and a
    // flag of false, which GetRewardState relies on.
    if (present != nullptr)
        *present = child != nullptr;
    bool flag = false;
    if (child != nullptr)
        HuxScript::ToBool(child, &flag);
    return flag;
}

// These suffixes are part of the stored keys, so "Rank1" has its marks under "Rank1_seen" and
// "Rank1_selected". Changing one leaves the marks already saved unread.
constexpr const char* kSeen = "_seen";
constexpr const char* kSelected = "_selected";

// A reward's mark key: its whole name and the mark's suffix, however long the name.
std::string MarkKey(const char* name, const char* suffix)
{
    return std::string(name) + suffix;
}

void SetFlag(Datum* section, const char* key, bool flag)
{
    // False is written out rather than the child being removed, so a cleared mark still counts as
    // present.
    SaveDataChildMade(section, key)->SetValue(flag ? "true" : "false");
}
} // namespace

HRESULT SaveData::GetMilestoneProgress(uint64_t gamerCode, const char* name, float* progress)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    // Each lookup passes null on, so missing save data, section, milestone or value all end in the
    // single null test below. The caller's progress is written only on success.
    Datum* stored = SaveDataChild(SaveDataChild(SaveDataChild(main.Get(), "Milestones"), name), "Progress");
    // The reader writes what it parsed even when it refuses it (an infinity): keep it out.
    float read = 0.0f;
    if (stored == nullptr || FAILED(HuxScript::ToNumber(stored, &read)))
        return E_FAIL;
    *progress = read;
    return S_OK;
}

void SaveData::SetMilestoneProgress(uint64_t gamerCode, const char* name, float progress)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    // Tested before anything is made, so a null name leaves no empty "Milestones" section behind.
    if (!main || name == nullptr)
        return;
    SaveDataChildMade(SaveDataChildMade(SaveDataChildMade(main.Get(), "Milestones"), name), "Progress")
        ->SetValue(HuxScript::MakeNumberToken(progress));
}

bool SaveData::IsAchievementRecorded(uint64_t gamerCode, const char* name)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    // Only the entry's existence counts; its value is not read.
    return SaveDataChild(SaveDataChild(main.Get(), "Achievements"), name) != nullptr;
}

void SaveData::RecordAchievement(uint64_t gamerCode, const char* name)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || name == nullptr)
        return;
    // The value is given only to a child that has to be made, so recording an achievement twice
    // leaves the first entry as it was.
    SaveDataChildMade(SaveDataChildMade(main.Get(), "Achievements"), name, "Unlocked");
}

HRESULT SaveData::GetProgressLockState(uint64_t gamerCode, const char* name, uint32_t* state)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    *state = 0;
    // A missing entry is not a failure: the state stays 0 and the answer is still S_OK.
    if (Datum* stored = SaveDataChild(SaveDataChild(main.Get(), "ProgressLocks"), name))
    {
        // The reader narrows a larger number into 32 bits (2^32 + 3 reads as 3): a value the
        // number itself does not equal is one above the known states and sets nothing.
        float written = 0.0f;
        // For a stored 2^32 + 3 the float is 4294967296 while the narrowed state is 3, so they
        // differ and the state becomes 0. A fraction such as 2.5 can equal no whole state and ends
        // the same way.
        if (FAILED(HuxScript::ToNumber(stored, state)) || FAILED(HuxScript::ToNumber(stored, &written)) ||
            written != float(*state))
            *state = 0;
    }
    return S_OK;
}

HRESULT SaveData::SetProgressLockState(uint64_t gamerCode, const char* name, uint32_t state)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || name == nullptr)
        return E_FAIL;
    SaveDataChildMade(SaveDataChildMade(main.Get(), "ProgressLocks"), name)->SetValue(HuxScript::MakeNumberToken(state));
    return S_OK;
}

HRESULT SaveData::GetRewardState(uint64_t gamerCode, const char* name, bool* unlocked, bool* seen, bool* selected)
{
    *unlocked = *seen = *selected = false;
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    Datum* section = SaveDataChild(main.Get(), "Rewards");
    // E_FAIL means there is no "Rewards" section or no name; a reward merely absent from the
    // section gives S_OK with all three false.
    if (section == nullptr || name == nullptr)
        return E_FAIL;
    bool present = false;
    *unlocked = Flag(section, name, &present);
    // Without the reward's own entry its marks are not looked at, even if they are stored.
    if (!present)
        return S_OK;
    *seen = Flag(section, MarkKey(name, kSeen).c_str());
    bool hasSelected = false;
    *selected = Flag(section, MarkKey(name, kSelected).c_str(), &hasSelected);
    // Two rewards fall back to a flag directly under MainData, but only when no "_selected" mark
    // exists; a stored "false" is an answer and stops the fallback. The name must match in case
    // here, unlike in the child lookups.
    if (!hasSelected && std::strcmp(name, "Rank1") == 0)
        *selected = Flag(main.Get(), "UsesRewardBazooka");
    else if (!hasSelected && std::strcmp(name, "Rank5") == 0)
        *selected = Flag(main.Get(), "UsesRewardGrenade");
    return S_OK;
}

void SaveData::SetRewardFlag(uint64_t gamerCode, const char* key, bool flag)
{
    XTCriticalSectionHold hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || key == nullptr)
        return;
    // The key is used as given, so any mark suffix must already be on it.
    SetFlag(SaveDataChildMade(main.Get(), "Rewards"), key, flag);
}

void SaveData::SetRewardUnlocked(uint64_t gamerCode, const char* name, bool flag)
{
    SetRewardFlag(gamerCode, name, flag);
}

void SaveData::SetRewardSeen(uint64_t gamerCode, const char* name, bool flag)
{
    // Needed before MarkKey, which builds a std::string from the name and must not get null; the
    // test in SetRewardFlag would come too late.
    if (name == nullptr)
        return;
    SetRewardFlag(gamerCode, MarkKey(name, kSeen).c_str(), flag);
}

HRESULT SaveData::SaveSelectedRewards(uint64_t gamerCode, const RewardSlots& slots)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    // SetRewardFlag returns nothing and skips a gamer without save data, so that case has to be
    // found here to be reported.
    if (rewards == nullptr || !GetMainData(gamerCode))
        return E_FAIL;
    for (uint32_t index = 0; index < rewards->GetIndexCount(); ++index)
    {
        const Reward* reward = rewards->GetReward(index);
        if (reward == nullptr)
            continue;
        // Every reward found gets a mark, false ones included. That clears earlier selections and
        // gives GetRewardState a stored answer, so its fallback flags no longer apply to these
        // rewards.
        SetRewardFlag(gamerCode, MarkKey(reward->m_Name, kSelected).c_str(), slots.Contains(reward->m_Name));
    }
    return S_OK;
}
