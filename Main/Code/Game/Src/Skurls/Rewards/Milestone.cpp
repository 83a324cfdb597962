/*
 * Turns a script definition into a live milestone and judges it until it is reached. Read comes
 * first, since it sets the name, the stored fraction and the criterion ids; ResolveDependencies
 * follows once the whole list is read. Update then gathers dependencies and criteria into a
 * Judgement, derives the fraction, bar values and text from it, and completes the milestone when
 * both minimums are met. A risen fraction is only flagged there, and SaveProgress stores it later.
 * The criteria live in CriteriaMan and are held here by id, so RemoveCriteria must hand them back
 * before the milestone goes.
 */
#include "Skurls/Rewards/Milestone.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/FrontEnd/OverlayMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Rewards/RewardsMan.h"

using HuxScript::Datum;

// Each value lies just under a round fraction (0.1, 0.25, 0.5, 0.75, 1), so a sum of ratios
// rounded to 0.99995 still crosses the last one. NotifyThreshold walks them from the top, so they
// must stay in rising order.
const float Milestone::kThresholds[kTierCount] = {0.0999f, 0.2499f, 0.4999f, 0.7499f, 0.9999f};

namespace
{
// Keeps a difference of exactly zero on the passing side of the comparisons below, and is the
// width within which a target counts as zero.
constexpr float kEpsilon = 1e-9f;
constexpr int32_t kShownNone = 4;

bool Flag(const Datum* definition, const char* key)
{
    uint32_t value = 0;
    HuxScript::ToNumber(definition, key, &value);
    return value != 0;
}

// A cell as a float, with its kind: boolean, unsigned or float.
float CellValue(const CriteriaArg& cell, bool* known)
{
    *known = true;
    if (const bool* b = cell.AsBool())
        return *b ? 1.0f : 0.0f;
    // The integer is taken as unsigned, so a stored -1 reads as about 4.29 billion.
    if (const int32_t* u = cell.AsInt())
        return float(uint32_t(*u));
    if (const float* f = cell.AsFloat())
        return *f;
    *known = false;
    return 0.0f;
}
} // namespace

// What a single Update gathers: its dependency loop fills done and sum, JudgeCriteria the rest. It
// is built afresh for each judging, so no count carries over from the one before.
struct Milestone::Judgement
{
    uint32_t done = 0;
    float sum = 0.0f;
    uint32_t completed = 0;
    float ratioSum = 0.0f;
    int32_t shownKind = kShownNone;
    float shownValue = 0.0f;
    float shownTarget = 1.0f;
    uint32_t doneSum = 0;
    uint32_t totalSum = 0;
};

Milestone::Milestone(bool achievementsOff) : m_bAchievementsOff(achievementsOff)
{
    // -1 stands for no index or id. RemoveCriteria scans the whole id array, unfilled slots
    // included, and relies on it to skip them.
    std::fill(std::begin(m_DependencyIndices), std::end(m_DependencyIndices), -1);
    std::fill(std::begin(m_CriterionIds), std::end(m_CriterionIds), -1);
    std::fill(std::begin(m_RewardIndices), std::end(m_RewardIndices), -1);
    // This text stays until Update first gets as far as WriteProgressText, which for a hidden
    // milestone is only once it is reached.
    const XString secret = Gui::Translate("Gui.Milestone.Progress.SECRET");
    FormatBuffer32(m_ProgressText, "%s", static_cast<const char*>(secret));
}

void Milestone::Read(const Datum* definition, const HuxPlatform::Gamer& gamer)
{
    // Without campaigns nothing is read: the milestone keeps its defaults, m_bEnabled false among
    // them, so Update passes over it.
    if (ResourceGroupMan::GetCampaigns() == nullptr)
        return;
    m_bIsAchievement = Flag(definition, "+IsAchievement");
    m_bHiddenUntilComplete = Flag(definition, "+HiddenUntilComplete");
    m_bEnabled = Flag(definition, "+Enabled");
    uint32_t tiers = kTierCount;
    HuxScript::ToNumber(definition, "?ThresholdTierCount", &tiers);
    if (!m_bIsAchievement)
    {
        uint32_t mission = uint32_t(m_MissionNumber);
        if (SUCCEEDED(HuxScript::ToNumber(definition, "?MissionID", &mission)))
            m_MissionNumber = int32_t(mission);
    }
    HuxScript::ToString(definition, "+GUIName", &m_GUIName);
    HuxScript::ToString(definition, "+GUIDescription", &m_GUIDescription);
    XString unused;
    HuxScript::ToString(definition, "?DependencyCountCheck", &unused);
    HuxScript::ToString(definition, "?CriteriaCountCheck", &unused);
    m_Name = definition->GetNameText();
    if (const Datum* feed = definition->Find("ActivityFeed"))
    {
        m_bActivityFeed = true;
        HuxScript::ToString(feed, "ActivityFeedType", &m_ActivityFeedType);
        HuxScript::ToNumber(feed, "ActivityImageSelect", &m_ActivityImageSelect);
        HuxScript::ToString(feed, "?ActivityMissionName", &m_ActivityMissionName);
    }
    // The name must be set by now, because the stored fraction is looked up by it.
    SaveData::GetMilestoneProgress(gamer.GetGamerCode(), m_Name, &m_Progress);
    // A stored fraction is a fraction: one that is no number compares false with every new
    // progress and would never rise again, one above 1 would hold off every later notice.
    m_Progress = m_Progress >= 0.0f ? std::min(m_Progress, 1.0f) : 0.0f;
    if (const Datum* platforms = definition->Find("Platforms"))
    {
        // This block can only take away: a true here does not enable a milestone whose "+Enabled"
        // was off. It has to follow the read of that key, which would otherwise overwrite its
        // result.
        bool ios = true;
        HuxScript::ToBool(platforms, "IOS", &ios);
        if (!ios)
            m_bEnabled = false;
    }
    // The tier count keeps the highest tiers: 2 gives 5 - 2 = 3, so only 0.7499 and 0.9999
    // announce. 0 gives 5, past the last tier, so none does, and counts above 5 act as 5.
    m_FirstThresholdTier = kTierCount - std::min(tiers, kTierCount);

    if (const Datum* dependencies = definition->Find("Dependencies"))
        for (uint32_t i = 0; i < std::min(dependencies->GetChildCount(), kMaxDependencies); ++i)
            m_DependencyNames[m_DependencyCount++] = dependencies->GetChild(i)->GetValueText();
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    const Datum* criterionList = definition->Find("Criteria");
    if (criteria != nullptr && criterionList != nullptr)
        for (uint32_t j = 1; j <= std::min(criterionList->GetChildCount(), kMaxCriteria); ++j)
        {
            // The call numbers criteria from 1 while the children count from 0. An answer of -1
            // leaves no gap: if the second of three is refused, the other two ids fill slots 0 and
            // 1 and the count is 2.
            const int32_t id = criteria->AddCriterion(gamer, "Milestones", m_Name, j, criterionList->GetChild(j - 1),
                                                      m_MissionNumber);
            if (id != -1)
                m_CriterionIds[m_CriterionCount++] = id;
        }
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const Datum* rewardList = definition->Find("Rewards");
    if (rewards != nullptr && rewardList != nullptr)
        for (uint32_t i = 0; i < std::min(rewardList->GetChildCount(), kMaxRewards); ++i)
            m_RewardIndices[m_RewardCount++] = rewards->FindReward(rewardList->GetChild(i)->GetValueText());
    // By default every listed dependency and every accepted criterion is needed. These lines must
    // follow the loops that settle the counts and precede the reads that let the definition set
    // its own minimums.
    m_MinimumDependencyCount = m_DependencyCount;
    m_MinimumCriterionCount = m_CriterionCount;
    HuxScript::ToNumber(definition, "?MinimumDependencyCount", &m_MinimumDependencyCount);
    HuxScript::ToNumber(definition, "?MinimumCriteriaCount", &m_MinimumCriterionCount);
    m_AchievementDone = 0;
    m_AchievementTotal = 0;
    m_bAchievementProgressChanged = false;
}

// Compares names exactly, and the first match wins. A name that matches nothing stays -1: Update
// skips it, though it still counts in the default minimum.
void Milestone::ResolveDependencies(const std::vector<std::unique_ptr<Milestone>>& list)
{
    for (uint32_t i = 0; i < m_DependencyCount; ++i)
    {
        m_DependencyIndices[i] = -1;
        for (size_t m = 0; m < list.size(); ++m)
            if (list[m] && std::strcmp(list[m]->m_Name, m_DependencyNames[i]) == 0)
            {
                m_DependencyIndices[i] = int32_t(m);
                break;
            }
    }
}

// Adds up counts, completions and value-to-target ratios, and picks the one criterion whose values
// are shown: the first incomplete one, or the last when all are complete.
void Milestone::JudgeCriteria(const HuxPlatform::Gamer& gamer, Judgement* judgement)
{
    const CriteriaMan* criteria = CriteriaMan::GetInstance();
    bool incompleteSeen = false;
    for (uint32_t i = 0; i < m_CriterionCount; ++i)
    {
        // RemoveCriteria keeps the count, so ids of -1 can lie within it.
        if (m_CriterionIds[i] == -1)
            continue;
        const uint32_t id = uint32_t(m_CriterionIds[i]);
        uint32_t count = 0, target = 0;
        criteria->GetProgress(gamer, id, &count, &target);
        judgement->doneSum += count;
        judgement->totalSum += target;
        CriteriaArg current, goal;
        criteria->GetStateCells(gamer, id, &current, &goal);
        bool known = false;
        float v = CellValue(current, &known);
        float t = 1.0f;
        int32_t kind = current.m_Type;
        if (known)
        {
            bool goalKnown = false;
            // A boolean is measured against 1 whatever its goal cell holds. A goal of unknown kind
            // reads as 0, which the test below turns into 1.
            t = current.AsBool() != nullptr ? 1.0f : CellValue(goal, &goalKnown);
        }
        else
        {
            v = 0.0f;
            kind = kShownNone;
        }
        // Keeps the ratio from dividing by zero: a value of 3 with a target of 0 counts as 3 / 1.
        if (t > -kEpsilon && t < kEpsilon)
            t = 1.0f;
        const auto show = [&] {
            judgement->shownKind = kind;
            judgement->shownValue = v;
            judgement->shownTarget = t;
        };
        if (criteria->IsComplete(gamer, id, false))
        {
            ++judgement->completed;
            if (i + 1 == m_CriterionCount && !incompleteSeen)
                show();
        }
        else if (!incompleteSeen)
        {
            show();
            incompleteSeen = true;
        }
        judgement->ratioSum += v / t;
    }
    // The reported counts only move upward: a sum of 7 after one of 9 leaves done, total and flag
    // as they were.
    if (judgement->doneSum > m_AchievementDone)
    {
        m_AchievementDone = judgement->doneSum;
        m_AchievementTotal = judgement->totalSum;
        m_bAchievementProgressChanged = true;
    }
}

// Caps each side at 1 before averaging, so a surplus on one cannot make up for the other. With
// minimums of 4 dependencies and 2 criteria, sums of 3 and 0.5 give 0.75 and 0.25, hence 0.5. A
// side whose minimum is 0 is left out instead of being averaged in as zero.
float Milestone::NewProgress(const Judgement& judgement) const
{
    const float d = float(m_MinimumDependencyCount);
    const float c = float(m_MinimumCriterionCount);
    const float fromDependencies = d > 0.0f ? std::min(judgement.sum / d, 1.0f) : 0.0f;
    const float fromCriteria = c > 0.0f ? std::min(judgement.ratioSum / c, 1.0f) : 0.0f;
    if (d > 0.0f && c > 0.0f)
        return (fromDependencies + fromCriteria) * 0.5f;
    return d > 0.0f ? fromDependencies : fromCriteria;
}

// Announces at most one tier a call, the highest one crossed: a rise from 0.2 to 0.8 stops at
// 0.7499, and 0.4999 and 0.2499 stay silent. m_Progress must still hold the old fraction here.
void Milestone::NotifyThreshold(float progress) const
{
    OverlayMan* overlay = OverlayMan::GetInstance();
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (overlay == nullptr || rewards == nullptr || m_FirstThresholdTier > kTierCount - 1)
        return;
    for (uint32_t tier = kTierCount; tier-- > m_FirstThresholdTier;)
    {
        const float threshold = kThresholds[tier];
        if (!(progress - threshold > -kEpsilon && m_Progress - threshold < -kEpsilon))
            continue;
        // A hidden milestone tells only of its final threshold.
        if (m_bHiddenUntilComplete && tier < kTierCount - 1)
            continue;
        // One overlay entry goes out per reward, so a milestone without rewards crosses its
        // thresholds silently.
        for (uint32_t r = 0; r < m_RewardCount; ++r)
        {
            OverlayVisual visual;
            visual.MeshName = rewards->GetRewardFrontendAsset(m_RewardIndices[r]);
            overlay->Push(1, rewards->GetRewardGUIName(m_RewardIndices[r]), m_GUIDescription, visual, m_CurrentValue,
                          m_MinimumValue, m_TargetValue);
        }
        return;
    }
}

void Milestone::WriteProgressText(const Judgement& judgement)
{
    const uint32_t d = m_MinimumDependencyCount;
    // While dependencies are short, or when there are no criteria, the text counts dependencies,
    // capped at the minimum: 3 done of 5 needed gives "3 / 5".
    if (judgement.done < d || m_CriterionCount == 0)
    {
        FormatBuffer32(m_ProgressText, "%d / %d", int32_t(std::min(d, judgement.done)), int32_t(d));
        return;
    }
    const float value = judgement.shownValue;
    const float target = judgement.shownTarget;
    switch (judgement.shownKind)
    {
    case kCriteriaArg_Float:
        FormatBuffer32(m_ProgressText, "%.1f / %.1f", double(value), double(target));
        break;
    case kCriteriaArg_Int:
        // Both sides round up, so a value of 2.1 against 10 shows as "3 / 10".
        FormatBuffer32(m_ProgressText, "%d / %d", int32_t(std::ceil(value)), int32_t(std::ceil(target)));
        break;
    case kCriteriaArg_Bool:
        FormatBuffer32(m_ProgressText, "%d / %d", std::fabs(value) > kEpsilon ? 1 : 0,
                       std::fabs(target) > kEpsilon ? 1 : 0);
        break;
    // Reached when no criterion was picked or the picked one's current cell was of no known kind.
    default:
        FormatBuffer32(m_ProgressText, " ??  / ?? ");
        break;
    }
}

void Milestone::Complete(const HuxPlatform::Gamer& gamer)
{
    // Ends all further judging, as Update returns early on it. Read does not restore it, so a
    // milestone reached before a load can pass through here again afterwards.
    m_bComplete = true;
    if (RewardsMan* rewards = RewardsMan::GetInstance())
        for (uint32_t r = 0; r < m_RewardCount; ++r)
            rewards->UnlockReward(m_RewardIndices[r], m_Name);
    if (m_bAchievementsOff || !m_bIsAchievement)
        return;
    gamer.AwardAchievement(m_Name);
    if (!SaveData::IsAchievementUnlocked(gamer.GetGamerCode(), m_Name))
        SaveData::UnlockAchievement(gamer.GetGamerCode(), m_Name);
}

void Milestone::Update(const std::vector<std::unique_ptr<Milestone>>& list, const HuxPlatform::Gamer& gamer)
{
    if (!m_bEnabled || m_bComplete || CriteriaMan::GetInstance() == nullptr || !gamer.IsValid())
        return;
    Judgement judgement;
    for (uint32_t i = 0; i < m_DependencyCount; ++i)
    {
        const int32_t index = m_DependencyIndices[i];
        if (index < 0 || size_t(index) >= list.size() || !list[size_t(index)])
            continue;
        const Milestone& dependency = *list[size_t(index)];
        judgement.done += dependency.m_bComplete ? 1 : 0;
        // Partial progress feeds the fraction, while only complete dependencies count as done: two
        // at 0.5 add 1.0 to the sum and 0 to done.
        judgement.sum += dependency.m_Progress;
    }
    JudgeCriteria(gamer, &judgement);
    const float progress = NewProgress(judgement);

    const uint32_t d = m_MinimumDependencyCount;
    if (m_CriterionCount == 0 || judgement.done < d)
    {
        m_CurrentValue = float(std::min(d, judgement.done));
        m_TargetValue = float(d);
    }
    else
    {
        m_CurrentValue = judgement.shownValue;
        m_TargetValue = judgement.shownTarget;
    }
    m_MinimumValue = 0.0f;
    m_CurrentValue = std::max(0.0f, std::min(m_CurrentValue, m_TargetValue));

    // Equal progress passes but a real fall does not, so criteria that drop back do not lower the
    // fraction. The notice must come before the assignment, since it compares the old fraction
    // with the new.
    if (progress - m_Progress > -kEpsilon)
    {
        NotifyThreshold(progress);
        if (progress > m_Progress)
            m_bProgressChanged = true;
        m_Progress = progress;
    }
    // The tests for zero look at the actual counts, not the minimums: a milestone with neither
    // dependencies nor criteria is reached the first time it is judged.
    const bool reached = (m_DependencyCount == 0 || judgement.done >= d) &&
                         (m_CriterionCount == 0 || judgement.completed >= m_MinimumCriterionCount);
    if (!reached && m_bHiddenUntilComplete)
        return;
    WriteProgressText(judgement);
    if (reached)
        Complete(gamer);
}

void Milestone::SaveProgress(const HuxPlatform::Gamer& gamer)
{
    if (m_bProgressChanged)
    {
        m_bProgressChanged = false;
        SaveData::SetMilestoneProgress(gamer.GetGamerCode(), m_Name, m_Progress);
    }
    // A total below 2 has no step between nothing and done, so no progress is reported for it and
    // the flag stays set.
    if (m_bIsAchievement && m_bAchievementProgressChanged && m_AchievementTotal >= 2)
    {
        m_bAchievementProgressChanged = false;
        gamer.ProgressAchievement(m_Name, int32_t(m_AchievementDone), int32_t(m_AchievementTotal));
    }
}

void Milestone::RemoveCriteria()
{
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
    // Leaving here keeps the ids, so a later call can still hand the criteria back; once removed
    // they become -1 and a repeated call finds nothing.
    if (criteria == nullptr || !UserMan::IsUserActive(UserMan::GetPrimaryUser()) || !gamer.IsValid())
        return;
    for (int32_t& id : m_CriterionIds)
        if (id != -1)
        {
            criteria->RemoveCriterion(gamer, uint32_t(id));
            id = -1;
        }
}
