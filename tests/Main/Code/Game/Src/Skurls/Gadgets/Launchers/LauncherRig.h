// What the launcher tests share: a launcher held by creature 0 of team 0 (made by class id and
// set up from definition text for the "Bazooka" row), its aim and fuse helpers, and a payload
// manager that keeps every spawn description and answers placement, supply, position and hold
// as the test says.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "../GadgetFixture.h"
#include "../../Match/Harness/Fakes.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"

namespace LauncherTesting
{
using namespace GadgetTesting;

// A payload with the physics index the test gives it.
class IndexedPayload : public MatchHarness::FakePayload
{
public:
    IndexedPayload(uint32_t kind, int32_t index) : FakePayload(kind, 1.0f), m_index(index) { SetAlive(); }
    int32_t GetPhysicsIndex(int32_t) override { return m_index; }

private:
    int32_t m_index;
};

class LaunchPayloads : public PayloadMan
{
public:
    LaunchPayloads() : PayloadMan(PayloadMan::GetStaticClass()) {}

    BasePayload* CreatePayload(const PayloadSpawnDesc& description) override
    {
        created.push_back(description);
        createdAt.push_back(description.LaunchTime);
        if (!makes)
            return nullptr;
        HuxPtr<IndexedPayload> payload(new IndexedPayload(description.PayloadKind, 40 + int32_t(made.size())));
        payload->SetHandle(description.PayloadKind << 8 | uint32_t(made.size() + 1));
        made.push_back(payload);
        return payload.Get();
    }
    bool CheckPlacement(PayloadSpawnDesc*) override
    {
        ++placements;
        return fits;
    }
    uint32_t GetAvailableCount(uint32_t kind) override
    {
        const auto found = available.find(kind);
        return found != available.end() ? found->second : 100u;
    }
    bool GetPayloadWorldPosition(uint32_t, XVector2f* position) override
    {
        *position = at;
        return true;
    }
    bool PayloadHoldsGadget(uint32_t) override { return holds; }
    bool IsPayloadKindReady(uint32_t) override { return true; }

    bool makes = true;
    bool fits = true;
    bool holds = false;
    XVector2f at{0.0f, 0.0f};
    int placements = 0;
    std::map<uint32_t, uint32_t> available;
    std::vector<PayloadSpawnDesc> created;
    std::vector<float> createdAt;
    std::vector<HuxPtr<IndexedPayload>> made;

protected:
    ~LaunchPayloads() override = default;
};

// The launcher's keys a definition gives unless the test says otherwise.
constexpr const char* kAim = "AimAngleHelper = { Wedges = { W = { Dir = \"MinToMax\"; Min = 0; Max = 180; } } } ";
constexpr const char* kLaunch = "NumBulletsPerShot = 1; DelayBetweenBullets = 0; DelayBetweenBulletsAlt = 0; "
                                "MaxDistBetweenBullets = -1; PowerUpTime = 1; LaunchDelay = 0; MinShotPower = 2; "
                                "MaxShotPower = 20; AimAngleRandomVariation = 0; RecoilAngleMin = 0; "
                                "RecoilAngleMax = 0; DeploymentLimit = 1; WeaponShutdownDelay = 0.5; ";

template <class Gadget = ProjectileGadget> struct LauncherRig
{
    LauncherRig(const std::string& keys, const CLSID& gadgetClass = CLSID_ProjectileGadget,
                const std::string& more = "",
                const MatchHarness::HarnessOptions& options = CreatureTesting::Plain())
        : round(options)
    {
        payloads = HuxPtr<LaunchPayloads>(new LaunchPayloads);
        round.harness.root->AddChild(payloads.Get());
        // The test's keys first: the first of two same keys is the one read.
        definition = Numbered(Definition(keys + " " + kAim + kLaunch, more));
        aim = round.harness.Attach<AimAngleHelper>(CLSID_AimAngleHelper);
        fuse = round.harness.Attach<FuseTimeHelper>(CLSID_FuseTimeHelper);
        gadget = round.harness.Attach<Gadget>(gadgetClass);
        gadget->Pause();
        gadget->SetAimHelper(aim.Get());
        gadget->SetFuseHelper(fuse.Get());
        gadget->SetUp(GetEquipIndex("Bazooka"), definition.Get());
        aim->Load(gadget->GetGadgetSection(), 0, 0.0f);
        aim->Activate(0.0f);
        fuse->Load(gadget->GetGadgetSection(), 0);
        control = GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = 100.0f;
        control.position[1] = 200.0f;
    }
    // Level, to the right.
    void Equip()
    {
        gadget->Equip(&control);
        aim->SetAimAngle(1, 90.0f);
    }
    // One control frame, then the input frame's end.
    void Frame()
    {
        control.time = float(++frame) / 60.0f;
        gadget->UpdateControl(control);
        gadget->HandleInputEvent(InputChannelBits::kEvent_Clear, -1, 0.0f);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Press(uint32_t action = BaseGadget::kInput_Fire) { gadget->SetInputValue(action, 1.0f); }
    void Release(uint32_t action = BaseGadget::kInput_Fire) { gadget->SetInputValue(action, 0.0f); }
    // Drawn, then aiming: the next frame sees the fire input.
    void ReadyToAim()
    {
        Equip();
        Frame();
    }
    // Pressed and held through the given power-up frames, let go, and the launch frame run.
    void Shoot(int powerFrames)
    {
        ReadyToAim();
        Press();
        Frames(1 + powerFrames);
        Release();
        Frame();
        Frame();
    }
    int32_t State() const { return gadget->GetAngleState(); }

    GadgetRound round;
    HuxPtr<LaunchPayloads> payloads;
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<AimAngleHelper> aim;
    HuxPtr<FuseTimeHelper> fuse;
    HuxPtr<Gadget> gadget;
    ControlState control;
    int frame = 0;
};
// The rig's launcher made the chained gadget of a parent gadget (kind 1 in the table, the
// "Bazooka" row's definition being the rig's while it lives).
class ChainedUnder
{
public:
    template <class Gadget> explicit ChainedUnder(LauncherRig<Gadget>& rig) : m_equip(GetEquipIndex("Bazooka"))
    {
        m_previous = GetEquipDatum(m_equip);
        SetEquipDefinition(m_equip, rig.definition.Get());
        m_parent = rig.round.MakeGadget();
        m_table[GetEquipGadgetKind(m_equip)] = rig.gadget.Get();
        m_parent->SetGadgetTable(m_table);
        rig.gadget->SetGadgetTable(m_table);
        m_parentDefinition = Definition("DeploymentLimit = 1; Chaining = { Bazooka = 1; }");
        m_parent->SetUp(0, m_parentDefinition.Get());
        m_parent->Equip(&rig.control);
        m_parent->SetChainingAllowed(true);
        m_parent->StartChainedGadget(m_equip);
    }
    ~ChainedUnder() { SetEquipDefinition(m_equip, m_previous); }
    ChainedUnder(const ChainedUnder&) = delete;
    ChainedUnder& operator=(const ChainedUnder&) = delete;

private:
    uint32_t m_equip;
    const HuxScript::Datum* m_previous = nullptr;
    HuxPtr<HuxScript::Datum> m_parentDefinition;
    HuxPtr<BaseGadget> m_parent;
    BaseGadget* m_table[BaseGadget::kGadgetKinds] = {};
};
} // namespace LauncherTesting
