// What the strike tests share: a gadget round with the fake target helper, payload and physics
// managers and a known world, and a strike gadget made by class id (in the real world or in a
// simulation), linked to the target helper and set up from its definition's text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../GadgetFixture.h"
#include "../../Match/Harness/Fakes.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "WorldSystem/Driver/WS_System.h"

namespace StrikeTesting
{
using namespace GadgetTesting;
using MatchHarness::FakePayloadMan;
using MatchHarness::FakePhysicsMan;
using MatchHarness::FakeTargetHelper;

// The air strike's equipment row.
inline uint32_t AirStrikeEquip()
{
    return GetEquipIndex("AirStrike");
}

template <class Gadget> class StrikeRig
{
public:
    StrikeRig(const CLSID& classId, const std::string& keys, bool simulated = false, const std::string& more = "")
    {
        WS_System::GetInstance()->SetWorldBounds({-2000.0f, 1000.0f, 2000.0f, -1000.0f}, 0.0f);
        target = round.harness.Attach<FakeTargetHelper>(CLSID_TargetHelper);
        tuning = Definition("");
        target->SetUp(tuning.Get(), {0.0f, 0.0f});
        payloads = round.harness.Attach<FakePayloadMan>(CLSID_PayloadMan);
        if (!round.harness.physics)
        {
            round.harness.physics = round.harness.Attach<FakePhysicsMan>(CLSID_PhysicsMan);
            PhysicsMan::SetWorldInstance(round.harness.physics.Get());
            m_ownPhysics = true;
        }
        gadget = MatchHarness::Harness::Make<Gadget>(classId);
        if (simulated)
            gadget->SetSimulationIndex(0);
        round.harness.root->AddChild(gadget.Get());
        gadget->Pause();
        gadget->SetTargetHelper(target.Get());
        definition = Definition(keys, more);
        gadget->SetUp(AirStrikeEquip(), definition.Get());
        control = GadgetRound::Standing();
        control.facingRight = 1;
        gadget->Equip(&control);
    }

    ~StrikeRig()
    {
        if (m_ownPhysics)
            PhysicsMan::SetWorldInstance(nullptr);
    }
    StrikeRig(const StrikeRig&) = delete;
    StrikeRig& operator=(const StrikeRig&) = delete;

    // One control frame at the time.
    void Frame(float time)
    {
        control.time = time;
        gadget->UpdateControl(control);
    }
    // The target chosen at the world point.
    void Choose(float x, float y)
    {
        target->target = {x, y};
        target->hasTarget = true;
    }

    GadgetRound round;
    HuxPtr<FakeTargetHelper> target;
    HuxPtr<HuxScript::Datum> tuning;
    HuxPtr<FakePayloadMan> payloads;
    HuxPtr<Gadget> gadget;
    HuxPtr<HuxScript::Datum> definition;
    ControlState control;

private:
    bool m_ownPhysics = false;
};

// A definition's keys: the defaults, each replaced by the change of the same name, then the
// changes' other keys ("Name = value;" items, sections given whole).
inline std::string Keys(const std::vector<std::pair<std::string, std::string>>& defaults,
                        const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::string text;
    auto add = [&text](const std::pair<std::string, std::string>& item) {
        text += item.first + " = " + item.second + (item.second.back() == '}' ? " " : "; ");
    };
    for (const auto& item : defaults)
    {
        bool changed = false;
        for (const auto& change : changes)
            changed = changed || change.first == item.first;
        if (!changed)
            add(item);
    }
    for (const auto& change : changes)
        add(change);
    return text;
}
} // namespace StrikeTesting
