// What the walking-animal tests share: a walking definition built from the keys a case varies,
// the missile round with the sheep's row given it, a sheep released at rest on the fixture land
// as the placed gadget releases one, and the fire buttons sent to the payload input node.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../Creature/InputKit.h"
#include "../MissileTestKit.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Payload/Animals/SheepPayload.h"

namespace AnimalTestKit
{
struct WalkKeys
{
    int32_t walkSpeed = 100;
    int32_t walkHeight = 4;
    int32_t cliffHeight = 4;
    int32_t jumpClearAngle = 0;
    int32_t jumpDownAngle = 0;
    int32_t jumpClearSpeed = 100;
    int32_t jumpDownSpeed = 100;
    float roofProximity = 10.0f;
    float jumpSteepDist = 100.0f;
    bool canMoveWhenDeployed = false;
    float crateCollect = 0.0f;
    bool fireOnRelease = false;
};

// Falling under gravity, no fuse of its own, no drowning; the walk as the keys say.
inline std::string WalkDefinition(const WalkKeys& k, const std::string& extra = "")
{
    std::ostringstream text;
    text << "Mass = 1; LaunchForce = 1; GravityResponse = 1; WindResponse = 0; AirFriction = 1; "
         << "WalkSpeed = " << k.walkSpeed << "; WalkHeight = " << k.walkHeight << "; CliffHeight = " << k.cliffHeight
         << "; JumpDownAngle = " << k.jumpDownAngle << "; JumpDownSpeed = " << k.jumpDownSpeed
         << "; JumpClearAngle = " << k.jumpClearAngle << "; JumpClearSpeed = " << k.jumpClearSpeed
         << "; WalkSpriteYOffset = 0; JumpSteepDist = " << k.jumpSteepDist
         << "; RoofProximityDist = " << k.roofProximity
         << "; CanMoveWhenDeployed = " << (k.canMoveWhenDeployed ? "true" : "false")
         << "; JumpBlock1 = { x = 0; y = 0; } JumpBlock2 = { x = 0; y = 0; } "
         << "CrateCollectSize = { x = " << k.crateCollect << "; y = " << k.crateCollect << "; } "
         << "IgnoreNearbyVehicleTime = 0; FireOnRelease = " << (k.fireOnRelease ? "true" : "false") << "; " << MissileTestKit::kBlast << extra;
    return text.str();
}

// A release as the placed gadget describes one: at the landscape position, still, facing by the
// sign of the direction's x, by the creature of the table's first slot.
inline PayloadSpawnDesc Release(uint32_t kind, XVector2f at, float facing, uint8_t secondary = 0)
{
    PayloadSpawnDesc description = MissileTestKit::MissileRound::Describe(kind, at, {0.0f, 0.0f});
    description.Direction = {facing < 0.0f ? -0.0001f : 0.0f, 0.0f};
    description.SecondaryGadget = secondary;
    description.DeploymentId = 1;
    // The creature in the first slot of the creature manager's table.
    description.OwnerSkurlId = 0;
    return description;
}

// A press (14) or release (15) of the action on the payload node, as the router hands it on.
inline void Button(int32_t kind, const char* action)
{
    InputKit::Send(kNode_Payload, kind, action, kind == 14 ? 1.0f : 0.0f);
}

// The buttons of the next frame, sent after its input frame has ended, as the program's router
// hands them to the payload node.
struct Buttons
{
    explicit Buttons(RealTurnKit::Round& round)
    {
        round.EndInputFrames([this] {
            for (const auto& [kind, action] : next)
                Button(kind, action);
            next.clear();
        });
    }
    void Press(const char* action) { next.push_back({14, action}); }
    void Release(const char* action) { next.push_back({15, action}); }
    std::vector<std::pair<int32_t, const char*>> next;
};

inline const CLSID CLSID_CountingCrates = {0x6B0E2F41, 0x93C7, 0x4A58, {0xB2, 0x1D, 0x7E, 0x04, 0xC9, 0x65, 0x3A, 0xF8}};

// A crate manager that hands every crate it is asked for to the collector and remembers whom.
class CountingCrates : public CrateMan
{
public:
    bool CollectCrate(Skurl* collector, PhysicsEntity* crate, bool collect) override
    {
        collected.push_back({collector, crate});
        return collect;
    }
    std::vector<std::pair<Skurl*, PhysicsEntity*>> collected;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new CountingCrates); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "CountingCrates", 0, sizeof(CountingCrates), &CLSID_CountingCrates, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, CrateMan::GetStaticClass(), &CountingCrates::Create);
        return &record;
    }

protected:
    CountingCrates() : CrateMan(GetStaticClass()) {}
};

// The counting crate manager published in the round while it lives.
struct CountingCratesIn
{
    explicit CountingCratesIn(RealTurnKit::Round& round)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(CountingCrates::GetStaticClass());
        crates = round.harness.Attach<CountingCrates>(CLSID_CountingCrates);
    }
    ~CountingCratesIn() { Huxmo::GetInstance()->UnregisterCreatableClass(CountingCrates::GetStaticClass()); }
    CountingCratesIn(const CountingCratesIn&) = delete;
    CountingCratesIn& operator=(const CountingCratesIn&) = delete;
    HuxPtr<CountingCrates> crates;
};

// The creature that released the animals of Release.
inline BaseEntity* Owner()
{
    return SkurlMan::GetInstance()->GetSkurl(0, -1);
}

// The round runs until the owner's turn begins: a creature takes crates, its animals' among them,
// only in its own turn.
inline void BeginOwnersTurn(RealTurnKit::Round& round)
{
    for (int frame = 0; frame < 400 && round.state() != TurnLogic::kMainState_InTurn; ++frame)
        round.Frame();
    ASSERT_EQ(round.Current(), Owner());
}
} // namespace AnimalTestKit
