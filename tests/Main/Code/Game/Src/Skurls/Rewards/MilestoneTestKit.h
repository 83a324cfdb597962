// The milestone tests' kit: a signed-in primary user with save data, a criteria service whose
// criteria are dials the test turns (kind, value and target of the shown cell, the progress
// pair, complete), the reward service with a catalogue of the test's own, the content groups
// with a campaign group, the overlay, and the milestone service made by class id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TallyTestKit.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "Skurls/Gui/FrontEnd/OverlayMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/RewardsMan.h"

namespace MilestoneTestKit
{
using TallyTestKit::kGamerCode;

// A milestone's keys around its own text: enabled, shown, no achievement.
inline std::string MilestoneText(const char* name, const std::string& body)
{
    return std::string(name) + " = { Enabled = 1; IsAchievement = 0; HiddenUntilComplete = 0; GUIName = \"" + name +
           "\"; GUIDescription = \"About " + name + "\"; " + body + " }";
}

// Reads "Kind" (0 bool, 1 unsigned, 2 float, any other an empty cell), "Value", "Target", "Count", "Of" and "Done".
class DialCriterion : public Criterion
{
public:
    DialCriterion(const HuxPlatform::Gamer& gamer, uint32_t id, int32_t mission) : Criterion(gamer, id, mission) {}
    void Load(const char*, const char*, const HuxScript::Datum* definition) override
    {
        HuxScript::ToNumber(definition, "?Kind", &kind);
        HuxScript::ToNumber(definition, "?Value", &value);
        HuxScript::ToNumber(definition, "?Target", &target);
        HuxScript::ToNumber(definition, "?Count", &count);
        HuxScript::ToNumber(definition, "?Of", &of);
        HuxScript::ToBool(definition, "?Done", &done);
    }
    void Save() override {}
    void OnEvent(int32_t, const CriteriaArgList&) override {}
    int32_t GetType() const override { return 1; }
    uint32_t GetScalarArgCount() const override { return 0; }
    void GetStateCells(CriteriaArg* current, CriteriaArg* goal) const override
    {
        m_bool = value != 0.0f;
        m_uint[0] = int32_t(value);
        m_uint[1] = int32_t(target);
        if (kind == 0)
        {
            *current = CriteriaArg(&m_bool, kCriteriaArg_Bool);
            *goal = CriteriaArg(&kTrue, kCriteriaArg_Bool);
        }
        else if (kind == 1)
        {
            *current = CriteriaArg(&m_uint[0], kCriteriaArg_Int);
            *goal = CriteriaArg(&m_uint[1], kCriteriaArg_Int);
        }
        else if (kind == 2)
        {
            *current = CriteriaArg(&value, kCriteriaArg_Float);
            *goal = CriteriaArg(&target, kCriteriaArg_Float);
        }
        else
        {
            *current = CriteriaArg();
            *goal = CriteriaArg();
        }
    }
    void GetProgress(uint32_t* c, uint32_t* t) const override
    {
        *c = count;
        *t = of;
    }
    bool IsComplete(bool) const override { return done; }

    uint32_t kind = 2;
    float value = 0.0f;
    float target = 1.0f;
    uint32_t count = 0;
    uint32_t of = 0;
    bool done = false;

private:
    static constexpr bool kTrue = true;
    mutable bool m_bool = false;
    mutable int32_t m_uint[2] = {0, 0};
};

class DialCriteriaMan : public CriteriaMan
{
public:
    Criterion* CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t id, int32_t, int32_t mission) override
    {
        dials.push_back(new DialCriterion(gamer, id, mission));
        return dials.back();
    }
    // Owned by the gamer's set.
    std::vector<DialCriterion*> dials;

protected:
    ~DialCriteriaMan() override = default;
};

class MilestoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reward ids carry the registered type numbers.
        XID_TypeIDSystem::GetInstance();
        CriteriaTestKit::GiveSaveData(kGamerCode);
        HuxPlatform::ClearPendingAchievements();
    }
    void TearDown() override
    {
        GameVars::Set(nullptr);
        HuxPlatform::ClearPendingAchievements();
    }
    void Catalogue(const std::string& text)
    {
        HuxPtr<HuxScript::Datum> file = CriteriaTestKit::Definition("Rewards = { " + text + " }");
        rewards->Clear();
        rewards->ReadCatalogue(file.Get());
    }
    // The milestones of the text, read for the primary user.
    MilestoneMan& Milestones(const std::string& text)
    {
        HuxPtr<HuxScript::Datum> file = CriteriaTestKit::Definition("Milestones = { Milestones = { " + text + " } }");
        milestones->ReadMilestones(file.Get());
        return *milestones;
    }
    const Milestone& At(uint32_t index) const { return *milestones->GetMilestone(index); }
    void Update(uint32_t times = 1)
    {
        for (uint32_t i = 0; i < times; ++i)
            milestones->Update(0.0f);
    }

    CriteriaTestKit::SaveDataScope saveData;
    TallyTestKit::Users users;
    HuxPtr<DialCriteriaMan> criteria{new DialCriteriaMan};
    HuxPtr<ResourceGroupMan> groups = TallyTestKit::Make<ResourceGroupMan>(CLSID_ResourceGroupMan);
    HuxPtr<RewardsMan> rewards = TallyTestKit::Make<RewardsMan>(CLSID_RewardsMan);
    HuxPtr<OverlayMan> overlay = TallyTestKit::Make<OverlayMan>(CLSID_OverlayMan);
    HuxPtr<MilestoneMan> milestones = TallyTestKit::Make<MilestoneMan>(CLSID_MilestoneMan);
};
} // namespace MilestoneTestKit
