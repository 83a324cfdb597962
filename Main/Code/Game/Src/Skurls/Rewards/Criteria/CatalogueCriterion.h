// CatalogueCriterion: the shape every catalogue criterion shares. Load runs the common steps
// (saved progress found, save path kept, completion restored) and hands the definition and the
// saved datum to the class; Save writes the completion and the class's own keys; the type
// number and the argument count are fixed when the class is made.
#pragma once

#include "HuxScript/Datum.h"
#include "Skurls/Rewards/Criteria/Criterion.h"

class CatalogueCriterion : public Criterion
{
public:
    CatalogueCriterion(int32_t type, uint32_t scalarArgs, const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                       int32_t missionID)
        : Criterion(gamer, criterionID, missionID), m_type(type), m_scalarArgs(scalarArgs)
    {
    }

    void Load(const char* groupName, const char* ownerName, const HuxScript::Datum* definition) override
    {
        HuxPtr<HuxScript::Datum> saved = LoadCommon(groupName, ownerName);
        ReadDefinition(definition, saved.Get());
    }
    void Save() override { SaveCommon(GetSaveOrder()); }
    int32_t GetType() const override { return m_type; }
    uint32_t GetScalarArgCount() const override { return m_scalarArgs; }

protected:
    // The class's parameters, and its own saved keys when saved is not null.
    virtual void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved)
    {
        (void)definition;
        (void)saved;
    }
    virtual SaveOrder GetSaveOrder() const { return kSave_CompletedFirst; }

    // The count against its target, as the counting classes show them.
    static void CountCells(const uint32_t* count, const uint32_t* target, CriteriaArg* current, CriteriaArg* goal)
    {
        if (current != nullptr)
            *current = CriteriaArg(count, kCriteriaArg_Int);
        if (goal != nullptr)
            *goal = CriteriaArg(target, kCriteriaArg_Int);
    }

private:
    int32_t m_type;
    uint32_t m_scalarArgs;
};
