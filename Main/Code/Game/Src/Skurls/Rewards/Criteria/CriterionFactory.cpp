// The criterion factory: the class of each type number. Until the catalogue classes exist every
// type makes a PendingCriterion, which keeps the stored completion of its save name.
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"
#include "Skurls/Rewards/Criteria/PendingCriterion.h"

Criterion* CriteriaMan::CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t type,
                                        int32_t missionID)
{
    if (type < 0 || type >= kCriterionTypeCount)
        return nullptr;
    return new PendingCriterion(type, gamer, criterionID, missionID);
}
