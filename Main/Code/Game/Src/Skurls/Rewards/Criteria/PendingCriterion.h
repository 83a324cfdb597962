// PendingCriterion: the criterion every type number makes until the catalogue classes exist.
// It keeps and saves only its complete flag, so the progress a save already holds survives a
// session, ignores every event, and answers the type its save name is built from.
#pragma once

#include "Skurls/Rewards/Criteria/Criterion.h"

class PendingCriterion : public Criterion
{
public:
    PendingCriterion(int32_t type, const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);

    void Load(const char* groupName, const char* ownerName, const HuxScript::Datum* definition) override;
    void Save() override { SaveCommon(); }
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
    int32_t GetType() const override;
    uint32_t GetScalarArgCount() const override;

    // The type number the factory was asked for (GetType may answer another).
    int32_t GetCreatedType() const { return m_createdType; }

private:
    int32_t m_createdType;
};
