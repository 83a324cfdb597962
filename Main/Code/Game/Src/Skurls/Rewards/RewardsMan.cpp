/*
 * Turns a script datum into per-type lists of owned rewards and then answers questions about them
 * by catalogue index, by id or by name. The reading order matters: groups first, rewards second,
 * ids last, because rewards look their group up by name and an id holds a position in the finished
 * lists. Saved marks are laid over the rewards afterwards. The unlock calls change a mark in
 * memory, tell TallyMan and write the save data, while the const queries read the same lists and
 * treat a missing reward as a harmless default.
 */
#include "Skurls/Rewards/RewardsMan.h"

#include <cstdlib>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XServiceClass.h"

using HuxScript::Datum;

const CLSID CLSID_RewardsMan = {0x5AE13030, 0x5376, 0x4D8F, {0xA1, 0xBD, 0x65, 0xFA, 0x15, 0xB5, 0xB3, 0x40}};

HUX_GAME_CLASS_RECORD(RewardsMan, XServiceClass, Service)

namespace
{
constexpr const char* kRewardsPath = "scripts:/Scripts/Rewards.txt";
// Must stay in the order of the Type enum, since TypeFromName returns the position found here. A
// missing name would leave a null pointer at the end, which TypeFromName would hand to strcmp.
constexpr const char* kTypeNames[RewardsMan::kTypeCount] = {
    "Hat", "Mouth", "Eyes", "Gravestone", "VictoryDance", "Fanfare", "SpeechBank", "Ranked", "XP",
    "HealthBarBG", "HealthBarEffect", "Forts"};
constexpr float kUpdateInterval = 1.0f / 60.0f;

uint64_t PrimaryGamerCode()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
}

// The high half must be the type number and the low half non-zero. With type 0x12, 0x00120003
// passes and 0x00120000 fails, because position 0 is the empty leading entry of the groups and of
// the catalogue.
bool IsOfType(uint32_t id, uint16_t type)
{
    return (id >> 16) == type && (id & 0xFFFFu) != 0;
}
} // namespace

RewardsMan::RewardsMan() : PublishedService(GetStaticClass())
{
    // A virtual call in a constructor reaches this class's own LoadRewards, so an override in a
    // derived class would not run here. The same holds for Clear in the destructor.
    LoadRewards();
}

RewardsMan::~RewardsMan()
{
    Clear();
}

uint32_t RewardsMan::TypeFromName(const char* name)
{
    // The null test is part of the loop condition, so a null name drops straight through to kNone.
    // ReadRewardEntry counts on this for an entry that yields no type text.
    for (uint32_t type = 0; name != nullptr && type < kTypeCount; ++type)
        if (std::strcmp(kTypeNames[type], name) == 0)
            return type;
    return kNone;
}

const char* RewardsMan::GetTypeName(uint32_t type)
{
    return type < kTypeCount ? kTypeNames[type] : nullptr;
}

float RewardsMan::Update(float)
{
    // There is no periodic work: the time is ignored and the same interval is handed back on each
    // call.
    return kUpdateInterval;
}

void RewardsMan::LoadRewards()
{
    const HuxPtr<Datum> file = Datum::Load(kRewardsPath);
    // A null datum is accepted: from empty lists it leaves them without even their leading
    // entries, which is why the counting methods test for an empty list.
    ReadCatalogue(file.Get());
}

void RewardsMan::ReadCatalogue(const Datum* file)
{
    // Newly read rewards carry no saved marks yet, so LoadRewardStates must be allowed to run
    // again.
    m_bStatesLoaded = false;
    if (file != nullptr)
    {
        // The empty entry takes position 0, so that real groups start at 1 and their ids have a
        // non-zero low half.
        m_Groups.emplace_back();
        if (const Datum* groups = file->Find("RewardGroups"))
            for (uint32_t i = 0; i < groups->GetChildCount(); ++i)
            {
                const Datum* group = groups->GetChild(i);
                XString guiName;
                HuxScript::ToString(group, "?GUIName", &guiName);
                // Taken before the push, so the low half equals the position the group is about to
                // get. The first group sees a size of 1 and lands at m_Groups[1], where GetGroup
                // looks for it.
                const uint32_t id = (uint32_t(g_XIDTypeNumbers.GAME_REWARD_GROUP) << 16) |
                                    (uint32_t(m_Groups.size()) & 0xFFFFu);
                m_Groups.push_back(std::make_unique<RewardGroup>(id, group->GetNameText(), guiName));
            }
        // Each type list gets its empty entry before any reward, including types for which the
        // file has no rewards.
        for (auto& list : m_Lists)
            list.emplace_back();
        if (const Datum* entries = file->Find("Rewards"))
            for (uint32_t i = 0; i < entries->GetChildCount(); ++i)
                ReadRewardEntry(entries->GetChild(i));
    }
    // Ids wait until all lists are complete, because one more hat shifts the index of everything
    // after it. With two hats, indices 0 to 2 belong to the hat list, 3 is the empty mouth entry
    // and the first mouth gets 4.
    for (uint32_t index = 0; index < GetIndexCount(); ++index)
        if (Reward* reward = GetReward(index))
            reward->m_Id = (uint32_t(g_XIDTypeNumbers.GAME_REWARD) << 16) | (index & 0xFFFFu);
}

void RewardsMan::ReadRewardEntry(const Datum* entry)
{
    const char* typeName = nullptr;
    HuxScript::AsText(entry, "+Type", &typeName);
    const uint32_t type = TypeFromName(typeName);
    // An entry of unknown type is dropped without a trace and takes up no index.
    if (type == kNone)
        return;
    auto reward = std::make_unique<Reward>();
    reward->Read(entry, type);
    const char* group = nullptr;
    // The toggle flag comes from Read, so this has to follow it. A group is looked up for
    // toggleable rewards alone, and a name that matches no group leaves the group id as it was.
    // The loop does not stop at a match, so of two groups with one name the later wins.
    if (reward->m_bToggleable && SUCCEEDED(HuxScript::AsText(entry, "?ToggleGroup", &group)) && group != nullptr &&
        group[0] != '\0')
        for (const auto& candidate : m_Groups)
            if (candidate && std::strcmp(candidate->m_Name, group) == 0)
                reward->m_RewardGroupId = candidate->m_Id;
    m_Lists[type].push_back(std::move(reward));
}

void RewardsMan::Clear()
{
    // Destroys the groups and rewards, so pointers got from GetReward or GetGroup dangle
    // afterwards. The leading empty entries go too, and the index count is 0 until the next read.
    m_Groups.clear();
    for (auto& list : m_Lists)
        list.clear();
}

void RewardsMan::LoadRewardStates()
{
    if (m_bStatesLoaded)
        return;
    const uint64_t gamer = PrimaryGamerCode();
    for (auto& list : m_Lists)
        for (auto& reward : list)
        {
            if (!reward)
                continue;
            // Read into locals, so that a failed look-up leaves the reward's current marks
            // untouched and the loop moves on to the next one.
            bool unlocked = false, seen = false, selected = false;
            if (FAILED(SaveData::GetRewardState(gamer, reward->m_Name, &unlocked, &seen, &selected)))
                continue;
            reward->m_bUnlocked = unlocked;
            reward->m_bSeen = seen;
            reward->m_bSelected = selected;
        }
    // Set even when some look-ups failed; another ReadCatalogue is what makes the marks load
    // again.
    m_bStatesLoaded = true;
}

uint32_t RewardsMan::GetRewardCount() const
{
    uint32_t count = 0;
    // The leading entry is not a reward, so a list of three counts two. An empty list is tested
    // first because 0 - 1 would wrap to a huge unsigned number.
    for (const auto& list : m_Lists)
        count += list.empty() ? 0 : uint32_t(list.size() - 1);
    return count;
}

uint32_t RewardsMan::GetTypeRewardCount(uint32_t type) const
{
    return type < kTypeCount && !m_Lists[type].empty() ? uint32_t(m_Lists[type].size() - 1) : 0;
}

uint32_t RewardsMan::GetIndexCount() const
{
    // Counts the empty entries as well: this is the bound for index loops, not the number of
    // rewards.
    uint32_t count = 0;
    for (const auto& list : m_Lists)
        count += uint32_t(list.size());
    return count;
}

uint32_t RewardsMan::CountUnlockedRandomRewards() const
{
    uint32_t count = 0;
    for (const auto& list : m_Lists)
        for (const auto& reward : list)
            count += reward && reward->m_bUnlocked && reward->m_bRandomReward ? 1 : 0;
    return count;
}

uint32_t RewardsMan::CountCustomisations() const
{
    uint32_t count = 0;
    // Depends on the enum keeping Hat to SpeechBank as one unbroken run, 0 to 6. A type inserted
    // between them would be counted too.
    for (uint32_t type = kHat; type <= kSpeechBank; ++type)
        for (const auto& reward : m_Lists[type])
            count += reward && reward->m_TierUnlock.IsEmpty() ? 1 : 0;
    return count;
}

uint32_t RewardsMan::CountUnlockedCustomisations() const
{
    uint32_t count = 0;
    for (uint32_t type = kHat; type <= kSpeechBank; ++type)
        for (const auto& reward : m_Lists[type])
            count += reward && reward->m_TierUnlock.IsEmpty() && reward->m_bUnlocked ? 1 : 0;
    return count;
}

void RewardsMan::SplitIndex(uint32_t index, uint32_t* type, int32_t* position) const
{
    // Walks the lists and takes off the size of each one passed. With three hat entries and four
    // mouth entries, index 5 is not below 3, becomes 2, and gives type 1 (Mouth), position 2.
    for (uint32_t t = 0; t < kTypeCount; ++t)
    {
        if (index < m_Lists[t].size())
        {
            *type = t;
            *position = int32_t(index);
            return;
        }
        index -= uint32_t(m_Lists[t].size());
    }
    *type = kNone;
    *position = -1;
}

const Reward* RewardsMan::GetReward(uint32_t index) const
{
    uint32_t type = kNone;
    int32_t position = -1;
    SplitIndex(index, &type, &position);
    // The type is tested before the position is used, since an index past the end comes back with
    // position -1.
    return type < kTypeCount ? m_Lists[type][size_t(position)].get() : nullptr;
}

Reward* RewardsMan::GetReward(uint32_t index)
{
    // Dropping const is allowed here because this overload is called on a non-const object.
    return const_cast<Reward*>(static_cast<const RewardsMan*>(this)->GetReward(index));
}

int32_t RewardsMan::FindReward(const char* name) const
{
    int32_t index = 0;
    for (const auto& list : m_Lists)
        for (const auto& reward : list)
        {
            if (reward && name != nullptr && std::strcmp(reward->m_Name, name) == 0)
                return index;
            // Empty entries advance the index as well, which keeps the result in step with
            // SplitIndex and the low half of the ids.
            ++index;
        }
    return -1;
}

uint32_t RewardsMan::GetRewardId(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    // The 0 given for no reward has a zero low half, so the by-id methods answer it as an unknown
    // id.
    return reward != nullptr ? reward->m_Id : 0;
}

uint32_t RewardsMan::GetRewardType(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr ? reward->m_Type : kNone;
}

XString RewardsMan::GetRewardName(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr ? reward->m_Name : XString();
}

XString RewardsMan::GetRewardGUIName(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr ? reward->m_GUIName : XString();
}

XString RewardsMan::GetRewardAsset(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr ? reward->m_Asset : XString();
}

XString RewardsMan::GetRewardFrontendAsset(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr ? reward->m_FrontendAsset : XString();
}

uint32_t RewardsMan::GetRewardXP(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr ? reward->m_XP : 0;
}

bool RewardsMan::IsRewardUnlocked(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward != nullptr && reward->m_bUnlocked;
}

bool RewardsMan::IsRewardSeen(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    // A missing reward counts as seen, so a caller is not told of something new that does not
    // exist.
    return reward == nullptr || reward->m_bSeen;
}

uint32_t RewardsMan::GetEquipType(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    if (reward == nullptr)
        return kNone;
    return reward->m_EquipType != kNone ? reward->m_EquipType : reward->m_Type;
}

bool RewardsMan::IsImageAsset(int32_t index) const
{
    const Reward* reward = ByIndex(index);
    return reward == nullptr ||
           (reward->m_Type != kMouth && reward->m_Type != kEyes && reward->m_Type != kVictoryDance);
}

bool RewardsMan::HasAssetOfType(uint32_t rewardType, const char* asset) const
{
    // An empty asset text is refused up front, as it would otherwise match a reward that has no
    // asset.
    if (rewardType >= kTypeCount || asset == nullptr || asset[0] == '\0')
        return false;
    for (const auto& reward : m_Lists[rewardType])
        if (reward && std::strcmp(reward->m_Asset, asset) == 0)
            return true;
    return false;
}

const Reward* RewardsMan::ById(uint32_t id) const
{
    // The low half is the catalogue index, so no search is needed. An index past the end gives
    // null through GetReward.
    return IsOfType(id, g_XIDTypeNumbers.GAME_REWARD) ? GetReward(id & 0xFFFFu) : nullptr;
}

XString RewardsMan::GetRewardNameById(uint32_t id) const
{
    const Reward* reward = ById(id);
    return reward != nullptr ? reward->m_Name : XString();
}

XString RewardsMan::GetRewardGUINameById(uint32_t id) const
{
    const Reward* reward = ById(id);
    return reward != nullptr ? reward->m_GUIName : XString();
}

bool RewardsMan::IsToggleableById(uint32_t id) const
{
    const Reward* reward = ById(id);
    return reward != nullptr && reward->m_bToggleable;
}

const RewardGroup* RewardsMan::GetGroup(uint32_t groupId) const
{
    if (!IsOfType(groupId, g_XIDTypeNumbers.GAME_REWARD_GROUP) || (groupId & 0xFFFFu) >= m_Groups.size())
        return nullptr;
    return m_Groups[groupId & 0xFFFFu].get();
}

int32_t RewardsMan::FindFirstNewReward() const
{
    // The lowest index wins, so a new hat is reported before a new mouth whichever was unlocked
    // first.
    for (uint32_t index = 0; index < GetIndexCount(); ++index)
        if (const Reward* reward = GetReward(index); reward != nullptr && reward->m_bNew)
            return int32_t(index);
    return -1;
}

void RewardsMan::ClearRewardNew(int32_t index)
{
    if (Reward* reward = const_cast<Reward*>(ByIndex(index)))
        reward->m_bNew = false;
}

bool RewardsMan::HasUnseenRewards() const
{
    // XP and the two health-bar types are left out of the overall answer; HasUnseenRewardsOfType
    // still reports them when asked directly.
    for (uint32_t type = 0; type < kTypeCount; ++type)
        if (type != kXP && type != kHealthBarBG && type != kHealthBarEffect && HasUnseenRewardsOfType(type))
            return true;
    return false;
}

bool RewardsMan::HasUnseenRewardsOfType(uint32_t type) const
{
    if (type >= kTypeCount)
        return false;
    for (const auto& reward : m_Lists[type])
        if (reward && reward->m_bUnlocked && !reward->m_bSeen)
            return true;
    return false;
}

void RewardsMan::MarkRewardSeen(int32_t index)
{
    Reward* reward = const_cast<Reward*>(ByIndex(index));
    if (reward == nullptr)
        return;
    reward->m_bSeen = true;
    SaveData::SetRewardSeen(PrimaryGamerCode(), reward->m_Name, true);
}

void RewardsMan::MarkTypeSeen(uint32_t type)
{
    if (type >= kTypeCount)
        return;
    // Locked rewards are skipped, so one unlocked later still shows up as unseen.
    for (auto& reward : m_Lists[type])
        if (reward && reward->m_bUnlocked)
        {
            reward->m_bSeen = true;
            SaveData::SetRewardSeen(PrimaryGamerCode(), reward->m_Name, true);
        }
}

uint32_t RewardsMan::ListTypeRewards(std::vector<uint32_t>* ids, uint32_t type) const
{
    // Emptied before the type is checked, so a bad type leaves the caller an empty array and not
    // old ids.
    ids->clear();
    if (type >= kTypeCount)
        return 0;
    for (const auto& reward : m_Lists[type])
        if (reward)
            ids->push_back(reward->m_Id);
    return uint32_t(ids->size());
}

uint32_t RewardsMan::ListToggleableRewards(std::vector<uint32_t>* ids, bool grouped) const
{
    ids->clear();
    for (const auto& list : m_Lists)
        for (const auto& reward : list)
        {
            const uint32_t group = reward ? reward->m_RewardGroupId : 0;
            // A group id counts when both halves are set. Every toggleable reward therefore falls
            // into exactly one of the two lists, the grouped or the ungrouped one.
            const bool hasGroup = (group >> 16) != 0 && (group & 0xFFFFu) != 0;
            if (reward && reward->m_bToggleable && hasGroup == grouped)
                ids->push_back(reward->m_Id);
        }
    return uint32_t(ids->size());
}

void RewardsMan::PostUnlocked(int32_t value) const
{
    // Without a tally manager the event is simply dropped; the unlock itself does not depend on
    // it.
    if (TallyMan* tallies = TallyMan::GetInstance())
    {
        TallyProgressEvent event;
        event.m_Kind = 2;
        event.m_Value = value;
        tallies->OnProgressEvent(event);
    }
}

void RewardsMan::StoreUnlocked(const Reward& reward) const
{
    SaveData::SetRewardUnlocked(PrimaryGamerCode(), reward.m_Name, true);
}

void RewardsMan::UnlockReward(int32_t index, const char* sourceName)
{
    Reward* reward = const_cast<Reward*>(ByIndex(index));
    if (reward == nullptr)
        return;
    // XP rewards leave before any mark is touched, so they are never marked unlocked here and each
    // call credits the source again.
    if (reward->m_Type == kXP)
    {
        if (ProfileMan* profile = ProfileMan::GetInstance())
            profile->AddPendingMilestone(sourceName);
        return;
    }
    // The event and the new mark belong to the first unlock. Marks are set before posting, so code
    // reached by the event already finds the reward unlocked.
    if (!reward->m_bUnlocked)
    {
        reward->m_bNew = true;
        reward->m_bUnlocked = true;
        PostUnlocked(FindReward(reward->m_Name));
    }
    // Runs for an already unlocked reward too, which writes the mark to the save data again.
    StoreUnlocked(*reward);
}

void RewardsMan::GrantRandomReward()
{
    // Plain pointers suffice, as the lists keep ownership and do not change during this call.
    std::vector<Reward*> candidates;
    for (auto& list : m_Lists)
        for (auto& reward : list)
            if (reward && reward->m_bRandomReward && !reward->m_bUnlocked)
                candidates.push_back(reward.get());
    // Must come before the draw, because a remainder by zero candidates is undefined. An event is
    // still posted, with value 0.
    if (candidates.empty())
    {
        PostUnlocked(0);
        return;
    }
    const uint32_t position = uint32_t(std::rand()) % uint32_t(candidates.size());
    Reward* chosen = candidates[position];
    chosen->m_bUnlocked = true;
    chosen->m_bNew = true;
    // The position among the candidates, as the profile's count of random rewards expects.
    PostUnlocked(int32_t(position));
    StoreUnlocked(*chosen);
}

void RewardsMan::UnlockTierRewards(uint32_t reachedTierId)
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    const uint16_t ranking = g_XIDTypeNumbers.GAME_RANKING;
    // An id that is no ranking id, or a missing rank service, unlocks nothing.
    if (ranks == nullptr || !IsOfType(reachedTierId, ranking))
        return;
    for (uint32_t index = 0; index < GetIndexCount(); ++index)
    {
        const Reward* reward = GetReward(index);
        if (reward == nullptr || reward->m_bUnlocked || reward->m_TierUnlock.IsEmpty())
            continue;
        const XID tier = ranks->GetTierIdByName(reward->m_TierUnlock);
        // A tier name that resolves to no ranking id is passed over. The reached id is split into
        // its halves for the comparison: 0x00210005 becomes XID(0x21, 5). A result of zero or more
        // unlocks.
        if (IsOfType(tier.GetFull(), ranking) &&
            ranks->CompareTiers(XID(uint16_t(reachedTierId >> 16), uint16_t(reachedTierId)), tier) >= 0)
            UnlockReward(int32_t(index), nullptr);
    }
}

void RewardsMan::UnlockFortRewards(uint32_t played)
{
    for (uint32_t index = 0; index < GetIndexCount(); ++index)
    {
        const Reward* reward = GetReward(index);
        // The threshold is inclusive: a reward asking for 5 stays locked at 4 played and unlocks
        // at 5. Unlocked rewards are skipped, so repeated calls do not post or save them again.
        if (reward != nullptr && !reward->m_bUnlocked && reward->m_FortsPlayedToUnlock <= played)
            UnlockReward(int32_t(index), nullptr);
    }
}
