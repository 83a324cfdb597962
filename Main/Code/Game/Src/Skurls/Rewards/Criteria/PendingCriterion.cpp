#include "Skurls/Rewards/Criteria/PendingCriterion.h"

#include "HuxScript/Datum.h"
#include "Skurls/Rewards/Criteria/CriteriaEvents.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"

namespace
{
// A current-mission criterion saves as a mission-complete one, and the customisation
// criterion under the subgoals' name, so their stored progress is found under those names.
constexpr int32_t kType_CurrentMission = 1;
constexpr int32_t kType_MissionComplete = 2;
constexpr int32_t kType_CompleteNumSubgoals = 43;
constexpr int32_t kType_UnlockAllCustomisations = 44;
} // namespace

PendingCriterion::PendingCriterion(int32_t type, const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                   int32_t missionID)
    : Criterion(gamer, criterionID, missionID), m_createdType(type)
{
}

void PendingCriterion::Load(const char* groupName, const char* ownerName, const HuxScript::Datum* definition)
{
    (void)definition;
    LoadCommon(groupName, ownerName);
}

void PendingCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    (void)eventType;
    (void)arguments;
}

int32_t PendingCriterion::GetType() const
{
    if (m_createdType == kType_CurrentMission)
        return kType_MissionComplete;
    if (m_createdType == kType_UnlockAllCustomisations)
        return kType_CompleteNumSubgoals;
    return m_createdType;
}

uint32_t PendingCriterion::GetScalarArgCount() const
{
    return kCriteriaEventMaxArgs;
}
