/*
 * Keeps the names of the rewards being worn and looks each one up in RewardsMan whenever its data
 * is needed, so no Reward pointer is held between calls. LoadFromSave rebuilds the slots through
 * Equip, which applies the unlock and group rules; ApplyToUserTeams then carries the result to the
 * reward marks and the user's teams, and SaveSelected hands the slots to the save data.
 */
#include "Skurls/Rewards/RewardSlots.h"

#include <cstring>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XString.h"

namespace
{
// The id that names nothing.
constexpr uint32_t kInvalidId = 0;

const Reward* FindByName(const RewardsMan& rewards, const char* name)
{
    const int32_t index = rewards.FindReward(name);
    return index >= 0 ? rewards.GetReward(uint32_t(index)) : nullptr;
}

// The type sits in the high 16 bits and the index in the low 16: 0x00050003 is index 3 of type 5,
// while 0x00050000 has index 0 and is refused.
bool IsOfType(uint32_t id, uint16_t type)
{
    return (id >> 16) == type && (id & 0xFFFFu) != 0;
}
} // namespace

void RewardSlots::Clear()
{
    for (XString& name : m_names)
        name = XString();
}

void RewardSlots::Set(uint32_t slot, const XString& name)
{
    m_names[Slot(slot)] = name;
}

const XString& RewardSlots::At(uint32_t slot) const
{
    return m_names[Slot(slot)];
}

// Letter case matters, and an empty name matches an empty slot.
bool RewardSlots::Contains(const char* name) const
{
    if (name == nullptr)
        return false;
    for (const XString& slot : m_names)
        if (std::strcmp(slot, name) == 0)
            return true;
    return false;
}

bool RewardSlots::Equip(const char* name)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const Reward* reward = rewards != nullptr ? FindByName(*rewards, name) : nullptr;
    if (reward == nullptr || !reward->m_bUnlocked || !IsOfType(reward->m_Id, g_XIDTypeNumbers.GAME_REWARD))
        return false;
    // Copied: Remove below may free the slot that holds the caller's text.
    const XString wanted(name);
    // An ungrouped reward must skip this step: its group id of 0 would match every other ungrouped
    // reward and take them all off. Within a group, removing a worn rival frees a slot, so a swap
    // works even when all slots were taken.
    if (IsOfType(reward->m_RewardGroupId, g_XIDTypeNumbers.GAME_REWARD_GROUP))
        for (uint32_t index = 0; index < rewards->GetIndexCount(); ++index)
        {
            const Reward* other = rewards->GetReward(index);
            if (other != nullptr && other->m_Id != reward->m_Id && other->m_RewardGroupId == reward->m_RewardGroupId)
                Remove(other->m_Name);
        }
    for (XString& slot : m_names)
    {
        if (std::strcmp(slot, wanted) == 0)
            return true;
        if (slot.IsEmpty())
        {
            slot = wanted;
            return true;
        }
    }
    // Eight other rewards are worn: nothing was placed.
    return false;
}

// Clears one match, searching from the last slot, and leaves a gap instead of shifting the others;
// Equip fills the first gap it meets.
void RewardSlots::Remove(const char* name)
{
    if (name == nullptr)
        return;
    for (uint32_t slot = kSlotCount; slot-- > 0;)
        if (std::strcmp(m_names[slot], name) == 0)
        {
            m_names[slot] = XString();
            return;
        }
}

// Merges the effect bits of all worn rewards into one name. Bits 1 and 4 for team 0 give
// "RewardEffect5Team1", as teams count from 0 but the names from 1. No bits give an empty name.
XString RewardSlots::GetEffectName(uint32_t team) const
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr)
        return XString();
    uint32_t bits = 0;
    for (const XString& slot : m_names)
        if (const Reward* reward = FindByName(*rewards, slot))
            bits |= reward->m_HealthBarEffectBits;
    if (bits == 0)
        return XString();
    XString text;
    text.Format("RewardEffect%uTeam%u", bits, team + 1);
    return text;
}

uint32_t RewardSlots::FindHealthBarId(uint32_t type) const
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr)
        return kInvalidId;
    for (const XString& slot : m_names)
    {
        const Reward* reward = FindByName(*rewards, slot);
        // The first slot holding the type decides, even if its id is 0.
        if (reward != nullptr && reward->m_Type == type)
            return type == RewardsMan::kHealthBarBG ? reward->m_HealthBarBackgroundId : reward->m_HealthBarEffectId;
    }
    return kInvalidId;
}

uint32_t RewardSlots::GetHealthBarEffect() const
{
    return FindHealthBarId(RewardsMan::kHealthBarEffect);
}

uint32_t RewardSlots::GetHealthBarBackground() const
{
    return FindHealthBarId(RewardsMan::kHealthBarBG);
}

void RewardSlots::ApplyToUserTeams(bool requestSave) const
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    RewardsMan* rewards = RewardsMan::GetInstance();
    const uint32_t user = UserMan::GetPrimaryUser();
    if (teams == nullptr || rewards == nullptr || !UserMan::IsUserActive(user))
        return;
    // Goes through the whole catalogue, not just the slots, so rewards no longer worn are also
    // written as unequipped.
    for (uint32_t index = 0; index < rewards->GetIndexCount(); ++index)
    {
        const Reward* reward = rewards->GetReward(index);
        if (reward == nullptr)
            continue;
        const XString name = reward->m_Name;
        const bool selected = Contains(name);
        // Where entries share a name, the mark goes to the one FindReward returns.
        if (Reward* first = rewards->GetReward(uint32_t(rewards->FindReward(name))))
            first->m_bSelected = selected;
        teams->SetRewardEquipped(user, name, selected);
    }
    // One save after the loop covers all the changes.
    teams->Save(user, requestSave);
}

HRESULT RewardSlots::SaveSelected(uint64_t gamerCode) const
{
    return SaveData::SetSelectedRewards(gamerCode, *this);
}

// Equips in catalogue order, so of two selected rewards in one group the later one stays. Equip
// also tests the reward's own m_bUnlocked, so that mark must be set before this runs.
HRESULT RewardSlots::LoadFromSave(uint64_t gamerCode)
{
    Clear();
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr)
        return E_FAIL;
    HRESULT result = S_OK;
    for (uint32_t index = 0; index < rewards->GetIndexCount(); ++index)
    {
        const Reward* reward = rewards->GetReward(index);
        if (reward == nullptr || !reward->m_bToggleable)
            continue;
        bool unlocked = false, seen = false, selected = false;
        // A failed read makes the final result E_FAIL, but the remaining rewards are still loaded.
        if (FAILED(SaveData::GetRewardState(gamerCode, reward->m_Name, &unlocked, &seen, &selected)))
            result = E_FAIL;
        else if (unlocked && selected)
            Equip(reward->m_Name);
    }
    return result;
}
