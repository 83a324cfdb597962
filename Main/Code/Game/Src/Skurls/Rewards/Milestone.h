// Milestone: one goal of the player's career, owned by the milestone service. It is reached when
// enough of the milestones it depends on are reached and enough of its own criteria complete;
// reaching it unlocks its rewards and, for an achievement, awards the platform achievement.
// Until then it keeps a progress fraction, a short progress text and the values of its bar, and
// a rising fraction announces itself at fixed thresholds. Fixed arrays keep judging free of
// allocation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class Milestone
{
public:
    static constexpr uint32_t kMaxDependencies = 66;
    static constexpr uint32_t kMaxCriteria = 30;
    static constexpr uint32_t kMaxRewards = 2;
    static constexpr uint32_t kTierCount = 5;
    static const float kThresholds[kTierCount];

    explicit Milestone(bool achievementsOff);

    // Reads the definition for the gamer: keys, stored progress, criteria and rewards.
    void Read(const HuxScript::Datum* definition, const HuxPlatform::Gamer& gamer);
    // The index of each named dependency in the list (-1 for none).
    void ResolveDependencies(const std::vector<std::unique_ptr<Milestone>>& list);
    // Judges the milestone once.
    void Update(const std::vector<std::unique_ptr<Milestone>>& list, const HuxPlatform::Gamer& gamer);
    // Stores a risen progress and reports the achievement's progress.
    void SaveProgress(const HuxPlatform::Gamer& gamer);
    // Hands the criteria back to the criteria service; the counts stay.
    void RemoveCriteria();

    const XString& GetName() const { return m_Name; }
    const XString& GetGUIName() const { return m_GUIName; }
    const XString& GetGUIDescription() const { return m_GUIDescription; }
    const char* GetProgressText() const { return m_ProgressText; }
    float GetProgress() const { return m_Progress; }
    float GetCurrentValue() const { return m_CurrentValue; }
    float GetTargetValue() const { return m_TargetValue; }
    bool IsComplete() const { return m_bComplete; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsAchievement() const { return m_bIsAchievement; }
    bool IsProgressChanged() const { return m_bProgressChanged; }
    uint32_t GetDependencyCount() const { return m_DependencyCount; }
    int32_t GetDependencyIndex(uint32_t i) const { return i < m_DependencyCount ? m_DependencyIndices[i] : -1; }
    uint32_t GetCriterionCount() const { return m_CriterionCount; }
    int32_t GetCriterionId(uint32_t i) const { return i < m_CriterionCount ? m_CriterionIds[i] : -1; }
    uint32_t GetRewardCount() const { return m_RewardCount; }
    int32_t GetReward(uint32_t slot) const { return slot < m_RewardCount ? m_RewardIndices[slot] : -1; }
    uint32_t GetAchievementDone() const { return m_AchievementDone; }
    uint32_t GetAchievementTotal() const { return m_AchievementTotal; }
    uint32_t GetFirstThresholdTier() const { return m_FirstThresholdTier; }
    int32_t GetMissionNumber() const { return m_MissionNumber; }

private:
    struct Judgement;
    void JudgeCriteria(const HuxPlatform::Gamer& gamer, Judgement* judgement);
    float NewProgress(const Judgement& judgement) const;
    void NotifyThreshold(float progress) const;
    void WriteProgressText(const Judgement& judgement);
    void Complete(const HuxPlatform::Gamer& gamer);

    XString m_DependencyNames[kMaxDependencies];
    XString m_Name;
    XString m_GUIName;
    XString m_GUIDescription;
    char m_ProgressText[32] = {};
    int32_t m_DependencyIndices[kMaxDependencies];
    int32_t m_CriterionIds[kMaxCriteria];
    int32_t m_RewardIndices[kMaxRewards];
    uint32_t m_DependencyCount = 0;
    uint32_t m_CriterionCount = 0;
    uint32_t m_RewardCount = 0;
    uint32_t m_MinimumDependencyCount = 0;
    uint32_t m_MinimumCriterionCount = 0;
    uint32_t m_FirstThresholdTier = 0;
    float m_Progress = 0.0f;
    float m_CurrentValue = 0.0f;
    float m_MinimumValue = 0.0f;
    float m_TargetValue = 0.0f;
    bool m_bIsAchievement = false;
    bool m_bActivityFeed = false;
    XString m_ActivityFeedType;
    uint32_t m_ActivityImageSelect = 0;
    XString m_ActivityMissionName;
    bool m_bAchievementsOff = false;
    bool m_bHiddenUntilComplete = false;
    bool m_bComplete = false;
    bool m_bEnabled = false;
    bool m_bProgressChanged = false;
    int32_t m_MissionNumber = -1;
    uint32_t m_AchievementDone = 0;
    uint32_t m_AchievementTotal = 0;
    bool m_bAchievementProgressChanged = false;
};
