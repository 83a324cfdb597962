// The career blocks of the save data: milestone progress, recorded achievements, reward marks
// and progress-lock states, each a section of the gamer's MainData changed under the save lock.
#include <cstdio>
#include <cstring>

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
Datum* Child(Datum* parent, const char* name)
{
    return parent != nullptr && name != nullptr ? parent->FindNext(name, nullptr) : nullptr;
}

Datum* ChildMade(Datum* parent, const char* name, const char* value = "")
{
    if (Datum* child = Child(parent, name))
        return child;
    return parent->AddChild(name, value);
}

// A boolean child of the section; false when it is missing or reads as none.
bool Flag(Datum* section, const char* key, bool* present = nullptr)
{
    Datum* child = Child(section, key);
    if (present != nullptr)
        *present = child != nullptr;
    bool flag = false;
    if (child != nullptr)
        HuxScript::ToBool(child, &flag);
    return flag;
}

void SetFlag(Datum* section, const char* key, bool flag)
{
    ChildMade(section, key)->SetValue(flag ? "true" : "false");
}
} // namespace

HRESULT SaveData::GetMilestoneProgress(uint64_t gamerCode, const char* name, float* progress)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    Datum* stored = Child(Child(Child(main.Get(), "Milestones"), name), "Progress");
    if (stored == nullptr)
        return E_FAIL;
    return SUCCEEDED(HuxScript::ToNumber(stored, progress)) ? S_OK : E_FAIL;
}

void SaveData::SetMilestoneProgress(uint64_t gamerCode, const char* name, float progress)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || name == nullptr)
        return;
    ChildMade(ChildMade(ChildMade(main.Get(), "Milestones"), name), "Progress")
        ->SetValue(HuxScript::MakeNumberToken(progress));
}

bool SaveData::IsAchievementRecorded(uint64_t gamerCode, const char* name)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    return Child(Child(main.Get(), "Achievements"), name) != nullptr;
}

void SaveData::RecordAchievement(uint64_t gamerCode, const char* name)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || name == nullptr)
        return;
    ChildMade(ChildMade(main.Get(), "Achievements"), name, "Unlocked");
}

HRESULT SaveData::GetProgressLockState(uint64_t gamerCode, const char* name, uint32_t* state)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    *state = 0;
    if (Datum* stored = Child(Child(main.Get(), "ProgressLocks"), name))
    {
        // The reader narrows a larger number into 32 bits (2^32 + 3 reads as 3): a value the
        // number itself does not equal is one above the known states and sets nothing.
        float written = 0.0f;
        if (FAILED(HuxScript::ToNumber(stored, state)) || FAILED(HuxScript::ToNumber(stored, &written)) ||
            written != float(*state))
            *state = 0;
    }
    return S_OK;
}

HRESULT SaveData::SetProgressLockState(uint64_t gamerCode, const char* name, uint32_t state)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || name == nullptr)
        return E_FAIL;
    ChildMade(ChildMade(main.Get(), "ProgressLocks"), name)->SetValue(HuxScript::MakeNumberToken(state));
    return S_OK;
}

HRESULT SaveData::GetRewardState(uint64_t gamerCode, const char* name, bool* unlocked, bool* seen, bool* selected)
{
    *unlocked = *seen = *selected = false;
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    Datum* section = Child(main.Get(), "Rewards");
    if (section == nullptr || name == nullptr)
        return E_FAIL;
    bool present = false;
    *unlocked = Flag(section, name, &present);
    if (!present)
        return S_OK;
    char key[160];
    std::snprintf(key, sizeof(key), "%s_seen", name);
    *seen = Flag(section, key);
    std::snprintf(key, sizeof(key), "%s_selected", name);
    bool hasSelected = false;
    *selected = Flag(section, key, &hasSelected);
    if (!hasSelected && std::strcmp(name, "Rank1") == 0)
        *selected = Flag(main.Get(), "UsesRewardBazooka");
    else if (!hasSelected && std::strcmp(name, "Rank5") == 0)
        *selected = Flag(main.Get(), "UsesRewardGrenade");
    return S_OK;
}

void SaveData::SetRewardFlag(uint64_t gamerCode, const char* key, bool flag)
{
    std::lock_guard<std::recursive_mutex> hold(SaveDataLock());
    HuxPtr<Datum> main = GetMainData(gamerCode);
    if (!main || key == nullptr)
        return;
    SetFlag(ChildMade(main.Get(), "Rewards"), key, flag);
}

void SaveData::SetRewardUnlocked(uint64_t gamerCode, const char* name, bool flag)
{
    SetRewardFlag(gamerCode, name, flag);
}

void SaveData::SetRewardSeen(uint64_t gamerCode, const char* name, bool flag)
{
    if (name == nullptr)
        return;
    char key[160];
    std::snprintf(key, sizeof(key), "%s_seen", name);
    SetRewardFlag(gamerCode, key, flag);
}

HRESULT SaveData::SaveSelectedRewards(uint64_t gamerCode, const RewardSlots& slots)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr || !GetMainData(gamerCode))
        return E_FAIL;
    for (uint32_t index = 0; index < rewards->GetIndexCount(); ++index)
    {
        const Reward* reward = rewards->GetReward(index);
        if (reward == nullptr)
            continue;
        char key[160];
        std::snprintf(key, sizeof(key), "%s_selected", static_cast<const char*>(reward->m_Name));
        SetRewardFlag(gamerCode, key, slots.Contains(reward->m_Name));
    }
    return S_OK;
}
