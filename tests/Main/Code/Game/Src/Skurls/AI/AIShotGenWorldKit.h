// The candidate generators' test rig: the whole-turn land (a floor 20 thick, a slope, a plateau
// and a lower floor) with the data set's equipment, four creatures of two teams, the program's
// AI service made by class id, one inline shot world held begun as the think command holds its
// worlds, a movement search whose places the test adds by hand, and a tester that notes every
// blast of its world. Next asks the family for its next candidate as the driver does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Match/Harness/ClassSwap.h"
#include "../Snapshot/RealTurnKit.h"
#include "AISimulationKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionDesc.h"

namespace AIShotGenWorldKit
{
constexpr const char* kOneShotWorld = "AIMaxSimulations = { Traversal = 1; Shot = 1; Legacy = 1; } "
                                      "AIThreadedSimEnabled = { Shot = false; }";

// World y of the floor's top and bottom (the floor spans x 1150..1300).
constexpr float kFloorTopY = -float(WholeTurnKit::kFloorTop);
constexpr float kFloorBottomY = -float(WholeTurnKit::kFloorTop + 20);

// What a family set up as it started a candidate: the world's clock after the generator (0
// when it never stepped the world) and the bullets it left for the test's end.
struct Started
{
    AIShot shot;
    float elapsed;
    uint32_t extraBullets;
};

struct Tester : AIShotMan
{
    explicit Tester(AISimulationManager* simulation) : AIShotMan(simulation) {}
    void OnSimulatedExplosion(const ExplosionDesc& description) override
    {
        blasts.push_back(description.GetWorldPosition());
        AIShotMan::OnSimulatedExplosion(description);
    }
    bool StartNextTest(AIShotTestJob& job, uint32_t equip) override
    {
        const bool done = AIShotMan::StartNextTest(job, equip);
        if (!done)
            started.push_back({job.GetShot(), job.GetSimData().elapsed, job.GetSimData().extraBullets});
        return done;
    }
    std::vector<XVector2f> blasts;
    std::vector<Started> started;
};

// The AI debug log's lines while it lives.
struct Lines : AITraceSink
{
    Lines() { AIMan::SetTraceSink(this); }
    ~Lines() { AIMan::SetTraceSink(nullptr); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    void Write(bool, const char* text) override { all.emplace_back(text); }
    bool Has(const std::string& line) const
    {
        for (const std::string& l : all)
            if (l == line)
                return true;
        return false;
    }
    // Any line holding the text.
    bool Mentions(const std::string& text) const
    {
        for (const std::string& l : all)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> all;
};

// A definition of the test's own in an equipment row while it lives; the row's own after.
class RowDefinition
{
public:
    RowDefinition(uint32_t row, const std::string& body) : m_row(row)
    {
        const HuxScript::Datum* old = GetEquipRowDatum(row);
        m_held = HuxPtr<HuxScript::Datum>(old != nullptr ? const_cast<HuxScript::Datum*>(old) : nullptr);
        const std::string text = "Row = { " + body + " }";
        m_doc = HuxScript::Datum::Load("row", text.data(), text.data() + text.size());
        EXPECT_TRUE(m_doc) << text;
        SetEquipDefinition(row, m_doc.Get());
    }
    ~RowDefinition() { SetEquipDefinition(m_row, m_held.Get()); }
    RowDefinition(const RowDefinition&) = delete;
    RowDefinition& operator=(const RowDefinition&) = delete;

private:
    uint32_t m_row;
    HuxPtr<HuxScript::Datum> m_held;
    HuxPtr<HuxScript::Datum> m_doc;
};

struct World
{
    // own: equipment rows given the test's own definitions before the round opens, so the
    // worlds' gadgets and aim helpers are made from them (name, the definition's body).
    explicit World(const std::vector<std::pair<const char*, std::string>>& own = {})
        : round(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false,
                kOneShotWorld)
    {
        for (const auto& [equip, body] : own)
            rows.push_back(std::make_unique<RowDefinition>(GetEquipIndex(equip), body));
        round.Open();
        // Team 0's first creature (on the lower floor at x 1620) has the turn.
        for (int32_t i = 0; i < 4; ++i)
            if (Skurl* c = round.Creature(i); c != nullptr && c->GetTeamIndex() == 0 && c->GetTeamMemberIndex() == 0)
            {
                round.turn().SetCurrentSkurl(i);
                round.turn().SetCurrentSkurlIndex(i);
            }
        round.turn().SetCurrentTeam(0);
        round.skurls->SyncCurrentSkurl();
        {
            MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
            ai = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
        }
        map = round.harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
        map->SeedRandom(7);
        simulation->Initialise();
        simulation->SelectKind(kSimulationKind_Shot);
        shots = std::make_unique<Tester>(simulation.Get());
        search = std::make_unique<AIMoveSearch>(simulation.Get());
        simulation->BeginAllWorlds();
    }
    ~World()
    {
        simulation->EndAllWorlds();
        search.reset();
        shots.reset();
        simulation->ReleaseKind(false);
        simulation->Finish();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A place of the search (the first one its start); its index.
    int32_t Place(XVector2f at, uint32_t kind = kAIMove_None)
    {
        AINodeRequest request;
        request.parent = search->GetNodeCount() > 0 ? 0 : -1;
        request.kind = kind;
        request.x = at.x;
        request.y = at.y;
        const int32_t index = search->AddNode(request);
        EXPECT_GE(index, 0);
        return index;
    }
    AIMoveNode& NodeAt(int32_t index) { return *search->GetNode(index); }
    // A place dx beside the creature, flagged as the search flags a creature next to it.
    int32_t PlaceBeside(Skurl* creature, float dx)
    {
        const XVector2f at = creature->GetWorldPosition();
        const int32_t node = Place({at.x + dx, at.y});
        NodeAt(node).hazardBits |= 0x20;
        NodeAt(node).nearestSkurl = creature->GetSkurlIndex();
        return node;
    }
    AIShotTestJob& Job() { return *shots->GetJob(0); }
    const AIShot& Shot() { return Job().GetShot(); }
    // The family's next candidate, the first of a search after the driver's begin; true when
    // the family had none left.
    bool Next(uint32_t equip)
    {
        if (!begun)
        {
            begun = true;
            return shots->BeginShotTests(equip);
        }
        return Job().Start(equip);
    }
    Skurl* Self() const { return round.Current(); }
    // The first creature of the other team than the current one's, or of its own.
    Skurl* Other(bool enemy) const
    {
        Skurl* self = Self();
        for (int32_t i = 0; i < 4 && self != nullptr; ++i)
            if (Skurl* c = round.Creature(i); c != nullptr && c != self &&
                                               (c->GetTeamIndex() != self->GetTeamIndex()) == enemy)
                return c;
        return nullptr;
    }

    // Before the round: the definitions outlive every gadget made from them.
    std::vector<std::unique_ptr<RowDefinition>> rows;
    RealTurnKit::Round round;
    HuxPtr<AIMan> ai;
    HuxPtr<AIInfluenceMap> map;
    HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager(false);
    std::unique_ptr<Tester> shots;
    std::unique_ptr<AIMoveSearch> search;
    bool begun = false;
};
} // namespace AIShotGenWorldKit
