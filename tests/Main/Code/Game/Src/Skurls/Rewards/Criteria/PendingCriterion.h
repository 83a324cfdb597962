// PendingCriterion: the base operations' test criterion. It keeps and saves only its complete
// flag, ignores every event, and answers the type its save name is built from (types 1 and 44
// as the catalogue answers them), so a test reaches the base class alone.
#pragma once

#include "HuxScript/Datum.h"
#include "Skurls/Rewards/Criteria/CriteriaEvents.h"
#include "Skurls/Rewards/Criteria/Criterion.h"

class PendingCriterion : public Criterion
{
public:
    PendingCriterion(int32_t type, const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID)
        : Criterion(gamer, criterionID, missionID), m_createdType(type)
    {
    }

    void Load(const char* groupName, const char* ownerName, const HuxScript::Datum*) override
    {
        LoadCommon(groupName, ownerName);
    }
    void Save() override { SaveCommon(); }
    void OnEvent(int32_t, const CriteriaArgList&) override {}
    int32_t GetType() const override { return m_createdType == 1 ? 2 : m_createdType == 44 ? 43 : m_createdType; }
    uint32_t GetScalarArgCount() const override { return kCriteriaEventMaxArgs; }
    int32_t GetCreatedType() const { return m_createdType; }

private:
    int32_t m_createdType;
};
