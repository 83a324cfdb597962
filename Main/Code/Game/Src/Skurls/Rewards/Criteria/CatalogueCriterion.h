// CatalogueCriterion: the shape every catalogue criterion shares. Load runs the common steps
// (saved progress found, save path kept, completion restored) and hands the definition and the
// saved datum to the class; Save writes the completion and the class's own keys; the type
// number and the argument count are fixed when the class is made. Beside it stand the shapes
// several classes share: a count with its target, and the judging of listed weapons' use.
#pragma once

#include "HuxScript/Datum.h"
#include "Skurls/Rewards/Criteria/Criterion.h"
#include "XBase/XString.h"

class CatalogueCriterion : public Criterion
{
public:
    CatalogueCriterion(int32_t type, uint32_t scalarArgs, const HuxPlatform::Gamer& gamer,
                       uint32_t criterionID, int32_t missionID)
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

private:
    int32_t m_type;
    uint32_t m_scalarArgs;
};

// A count against a target: a progress reset clears the count before the base reset.
class CountedCriterion : public CatalogueCriterion
{
public:
    using CatalogueCriterion::CatalogueCriterion;
    void ResetProgress() override
    {
        m_count = 0;
        Criterion::ResetProgress();
    }

protected:
    uint32_t m_count = 0;
    uint32_t m_target = 4294967295u;
};

// ... which the milestone display shows as the count against the target.
class CountingCriterion : public CountedCriterion
{
public:
    using CountedCriterion::CountedCriterion;
    void GetStateCells(CriteriaArg* current, CriteriaArg* target) const override
    {
        if (current != nullptr)
            *current = CriteriaArg(&m_count, kCriteriaArg_Int);
        if (target != nullptr)
            *target = CriteriaArg(&m_target, kCriteriaArg_Int);
    }
};

// A catalogue class's type number and argument count, fixed where the class names its base, so
// a class whose fields start at their declared values needs no constructor of its own.
template <int32_t Type, uint32_t ScalarArgs = 7, class Base = CatalogueCriterion>
class CatalogueType : public Base
{
public:
    CatalogueType(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID)
        : Base(Type, ScalarArgs, gamer, criterionID, missionID)
    {
    }
};

// A won match judged on whether a human team used one of the listed weapons: the definition's
// "weapon" children (any letter case, ten at most), marked by the weapon-fired event and
// cleared by the reset events. The class says which answer it wants.
class WeaponUseCriterion : public CatalogueCriterion
{
public:
    using CatalogueCriterion::CatalogueCriterion;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    virtual bool WantsUse() const = 0;

private:
    XString m_weapons[10];
    bool m_used = false;
    uint32_t m_weaponCount = 0;
};
