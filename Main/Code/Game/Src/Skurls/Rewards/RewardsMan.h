// RewardsMan: the reward catalogue of "scripts:/Scripts/Rewards.txt" and the player's marks on
// it. The game flow makes it at boot (the catalogue is read at once); the save service loads
// the marks once the primary user's save data is in; milestones, ranks and the profile unlock
// rewards, and teams wear them by name. Every entry of the twelve type lists, each led by an
// empty entry, has one index: the lists laid end to end in type order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Reward.h"
#include "Skurls/Rewards/RewardGroup.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_RewardsMan;

class RewardsMan : public PublishedService<RewardsMan>
{
public:
    static constexpr uint32_t kTypeCount = 12;
    enum Type : uint32_t
    {
        kHat, kMouth, kEyes, kGravestone, kVictoryDance, kFanfare, kSpeechBank, kRanked, kXP,
        kHealthBarBG, kHealthBarEffect, kForts, kNone
    };

    RewardsMan();
    static HuxClass* GetStaticClass();

    // 12 for a text that is no type name (exact comparison); null above 11.
    static uint32_t TypeFromName(const char* name);
    static const char* GetTypeName(uint32_t type);

    float Update(float time) override;
    // The program's task manager runs its services by their schedule: the same update.
    float UpdateScheduled(float time) override { return Update(time); }
    // Appends the catalogue to the lists: Clear first to read it again.
    virtual void LoadRewards();
    // The catalogue of a file's datum (null: none), appended as LoadRewards does.
    void ReadCatalogue(const HuxScript::Datum* file);
    virtual void Clear();
    // The primary user's stored marks, once after each LoadRewards.
    void LoadRewardStates();

    // ---- counts ----
    uint32_t GetRewardCount() const;
    uint32_t GetTypeRewardCount(uint32_t type) const;
    uint32_t GetIndexCount() const;
    uint32_t CountUnlockedRandomRewards() const;
    // Rewards of the types Hat to SpeechBank with no tier unlock, all and unlocked.
    uint32_t CountCustomisations() const;
    uint32_t CountUnlockedCustomisations() const;

    // ---- indices ----
    // (type, position) of the index; (12, -1) at or past the index count.
    void SplitIndex(uint32_t index, uint32_t* type, int32_t* position) const;
    // The reward of the index; null for an empty entry or an index past the end.
    const Reward* GetReward(uint32_t index) const;
    Reward* GetReward(uint32_t index);
    // The first reward of the name, types in order; -1 when none.
    int32_t FindReward(const char* name) const;
    uint32_t GetRewardId(int32_t index) const;
    uint32_t GetRewardType(int32_t index) const;
    XString GetRewardName(int32_t index) const;
    XString GetRewardGUIName(int32_t index) const;
    XString GetRewardAsset(int32_t index) const;
    XString GetRewardFrontendAsset(int32_t index) const;
    uint32_t GetRewardXP(int32_t index) const;
    bool IsRewardUnlocked(int32_t index) const;
    bool IsRewardSeen(int32_t index) const;
    // The equip type, or the type when it has none.
    uint32_t GetEquipType(int32_t index) const;
    // False for mouths, eyes and victory dances.
    bool IsImageAsset(int32_t index) const;
    bool HasAssetOfType(uint32_t rewardType, const char* asset) const;

    // ---- ids: the low half is the index ----
    XString GetRewardNameById(uint32_t id) const;
    XString GetRewardGUINameById(uint32_t id) const;
    bool IsToggleableById(uint32_t id) const;
    // The reward group of the id; null for none.
    const RewardGroup* GetGroup(uint32_t groupId) const;
    uint32_t GetGroupCount() const { return uint32_t(m_Groups.size()); }

    // ---- marks ----
    int32_t FindFirstNewReward() const;
    void ClearRewardNew(int32_t index);
    bool HasUnseenRewards() const;
    bool HasUnseenRewardsOfType(uint32_t type) const;
    void MarkRewardSeen(int32_t index);
    void MarkTypeSeen(uint32_t type);

    // ---- lists: the array is emptied first ----
    uint32_t ListTypeRewards(std::vector<uint32_t>* ids, uint32_t type) const;
    uint32_t ListToggleableRewards(std::vector<uint32_t>* ids, bool grouped) const;

    // ---- unlocking ----
    // An XP reward credits the source's XP and keeps its marks; any other is marked unlocked
    // and stored, with a progress event the first time.
    void UnlockReward(int32_t index, const char* sourceName);
    // One locked random reward, chosen by rand().
    void GrantRandomReward();
    void UnlockTierRewards(uint32_t reachedTierId);
    void UnlockFortRewards(uint32_t played);

protected:
    ~RewardsMan() override;

private:
    void ReadRewardEntry(const HuxScript::Datum* entry);
    const Reward* ByIndex(int32_t index) const { return index < 0 ? nullptr : GetReward(uint32_t(index)); }
    const Reward* ById(uint32_t id) const;
    void PostUnlocked(int32_t value) const;
    void StoreUnlocked(const Reward& reward) const;

    std::vector<std::unique_ptr<RewardGroup>> m_Groups;
    std::vector<std::unique_ptr<Reward>> m_Lists[kTypeCount];
    bool m_bStatesLoaded = false;
};
