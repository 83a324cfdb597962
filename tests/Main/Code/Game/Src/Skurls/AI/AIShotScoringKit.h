// The shot scoring's test rig: a tester whose weights are all 0 until a test sets them and
// whose gadget values are the test's own, the computer's team 0 with its shooter, a roster of
// creatures the test places, and a hand-made shot record.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AITestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace AIShotScoringKit
{
// A tester whose equipment reads the test's own gadget values.
struct Scorer : AIShotMan
{
    // The weights the tests set, all else 0.
    Scorer()
    {
        for (uint32_t level = 0; level < AIShotCharacter::kLevels; ++level)
            GetCharacterRecord(level) = AIShotCharacter{};
    }
    const HuxScript::Datum* GetGadgetSection(uint32_t) const override { return gadget.Get(); }
    void SetGadget(const std::string& body)
    {
        const std::string text = "Gadget = { " + body + " }";
        gadget = HuxScript::Datum::Load("gadget", text.data(), text.data() + text.size());
        ASSERT_TRUE(gadget && gadget->GetChildCount() > 0) << text;
    }
    HuxPtr<HuxScript::Datum> gadget;
};

// The match's payloads, every equipment's blast of one radius.
struct Blasts : PayloadMan
{
    explicit Blasts(float r) : radius(r) {}
    float GetEquipExplosionRadius(uint32_t) override { return radius; }
    float radius;
};

// The round's creatures as the test lists them.
struct Roster : SkurlMan
{
    uint32_t GetCount() const override { return uint32_t(list.size()); }
    BaseEntity* GetSkurl(uint32_t index, int32_t) override { return index < list.size() ? list[index] : nullptr; }
    std::vector<Skurl*> list;
};

// The computer's team 0 with its shooter (the rig's creature at 100, 100) and a scorer whose
// level weights are all 0 until a test sets them.
struct ScoringRig
{
    explicit ScoringRig(const char* vars = AITestKit::kGameVars)
        : rig(AITestKit::Rig::DefaultSetup(), vars), shots(std::make_unique<Scorer>())
    {
        rig.skurl->SetHealth(100);
        rig.skurl->SetCollision(kGroup_Skurl, 4);
        roster->list.push_back(rig.skurl.Get());
        level = rig.ai->GetCpuLevel();
        data = std::make_unique<AIShotSimData>();
        data->Reset();
    }
    AIShotCharacter& Weights() { return shots->GetCharacterRecord(level); }
    void Set(AIShotCharacterKey key, float value) { Weights().values[key] = value; }
    HuxPtr<Skurl> Creature(int32_t id, int32_t team, int32_t member, XVector2f at, int32_t health = 100)
    {
        HuxPtr<Skurl> made = MatchHarness::Harness::Make<Skurl>(CLSID_Skurl);
        made->SetUp(id, team, member, &at);
        made->SetHealth(health);
        made->SetCollision(kGroup_Skurl, 4);
        roster->list.push_back(made.Get());
        creatures.push_back(made);
        return made;
    }
    void Record(DestructibleEntity* body, float damage)
    {
        data->entities[recorded] = body;
        data->damage[recorded] = damage;
        ++recorded;
    }
    AIShot Shot(uint32_t equip, XVector2f launch, XVector2f target, XVector2f rest) const
    {
        AIShot shot;
        shot.Reset();
        shot.equip = equip;
        shot.launchNode = 0;
        shot.facing = 1;
        shot.launchPosition = launch;
        shot.targetPosition = target;
        shot.restPosition = rest;
        shot.recordedPoint = rest;
        return shot;
    }

    // A launch node at the place, in a movement search made on first use (the shot's node 0).
    AIMoveNode& Node(XVector2f at)
    {
        if (!search)
            search = std::make_unique<AIMoveSearch>(&rig.simulation);
        AINodeRequest request;
        request.x = at.x;
        request.y = at.y;
        const int32_t index = search->AddNode(request);
        EXPECT_GE(index, 0);
        return *search->GetNode(index);
    }

    AITestKit::Rig rig;
    HuxPtr<Roster> roster{new Roster};
    std::unique_ptr<Scorer> shots;
    uint32_t level = 0;
    std::unique_ptr<AIShotSimData> data;
    std::vector<HuxPtr<Skurl>> creatures;
    uint32_t recorded = 0;
    std::unique_ptr<AIMoveSearch> search;
};
} // namespace AIShotScoringKit
