// What the melee gadgets' tests share: a gadget round with the physics on the fixture land, an
// aim helper over the half circle, bodies in any collision group that keep the blasts they
// receive, an explosion manager that keeps the land cuts and rumbles it is handed, and on demand
// the owner as a creature of its own class and the crate manager's own pooled crates.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "../../Physics/FixtureLand.h"
#include "../../Physics/PhysicsTestKit.h"
#include "../GadgetFixture.h"
#include "../../AI/AISimulationKit.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "XBase/Huxmo.h"

namespace MeleeTesting
{
inline const CLSID CLSID_MeleeBody = {0x6C0E93B2, 0x58A1, 0x4F7D, {0x91, 0x2C, 0x3E, 0xA4, 0x07, 0xD5, 0x6B, 0x19}};

// A body whose creature and vehicle index a test chooses; it keeps every blast's epicentre.
class MeleeBody : public PhysicsTestKit::TestCrate
{
public:
    int32_t GetSkurlIndex() override { return skurl; }
    int32_t GetVehicleIndex() override { return vehicle; }
    void ApplyExplosion(const ExplosionDesc& description) override
    {
        ++explosions;
        blasts.push_back({description.epicentre[0], description.epicentre[1]});
    }
    int32_t skurl = -1;
    int32_t vehicle = -1;
    std::vector<XVector2f> blasts;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new MeleeBody); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "MeleeBody", 0, sizeof(MeleeBody), &CLSID_MeleeBody, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, PhysicsEntity::GetStaticClass(), &MeleeBody::Create);
        return &record;
    }
};

class HeardCuts : public ExplosionMan
{
public:
    void CutLandscape(const ExplosionDesc& description, bool) override
    {
        cuts.push_back({description.epicentre[0], description.epicentre[1]});
    }
    void PlayRumble(const ExplosionDesc&) override { ++rumbles; }
    std::vector<XVector2f> cuts;
    int rumbles = 0;
};

// A body of the group (mask 3: 14 x 10) made by class id under the harness's root, at rest at a
// landscape position.
inline HuxPtr<MeleeBody> MakeBody(MatchHarness::Harness& harness, int32_t group, XVector2f at)
{
    HuxPtr<MeleeBody> body = harness.Attach<MeleeBody>(CLSID_MeleeBody);
    body->Initialise();
    body->SetCollision(group, 3);
    body->SetCollidable(true);
    body->AddToCollisionGroup();
    body->SetPosition(at);
    body->StorePreviousState();
    return body;
}

// gameVars: the round's game variables in place of the harness's (a test's own simulation
// worlds, say: the worlds' manager reads its counts from them when it is made).
inline MatchHarness::HarnessOptions WithPhysics(const char* gameVars = nullptr)
{
    MatchHarness::HarnessOptions options;
    options.commentary = false;
    if (gameVars != nullptr)
        options.gameVars = gameVars;
    return options;
}

// The harness's game variables with one traversal world for the computer player's worlds.
inline std::string OneWorldVars()
{
    std::string vars = MatchHarness::kDefaultGameVars;
    return vars.replace(0, std::strlen("GameVars = { "), "GameVars = { AIMaxSimulations = { Traversal = 1; } ");
}

// The computer player's one world, made by its manager from the round's game variables
// (OneWorldVars) as the program makes it; prepared from the match as a trial begins when asked,
// else as made (its physics table empty).
struct OneWorld
{
    explicit OneWorld(bool prepared)
    {
        manager->Initialise();
        EXPECT_EQ(manager->GetWorldCount(), 1u);
        if (prepared)
            manager->SelectKind(kSimulationKind_Traversal);
    }
    ~OneWorld()
    {
        manager->ReleaseKind(false);
        manager->Finish();
    }
    OneWorld(const OneWorld&) = delete;
    OneWorld& operator=(const OneWorld&) = delete;
    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
};

constexpr const char* kHalfCircle =
    "AimAngleHelper = { Style = \"Press\"; Speed = 0; Wedges = { W = { Dir = \"MinToMax\"; Min = 0; Max = 180; } } } ";
// The same half circle mirrored to the side the owner faces.
constexpr const char* kFacingHalfCircle =
    "AimAngleHelper = { Style = \"Press\"; Speed = 0; UseFacing = true; "
    "Wedges = { W = { Dir = \"MinToMax\"; Min = 0; Max = 180; } } } ";

class MeleeRound : public GadgetTesting::GadgetRound
{
public:
    explicit MeleeRound(const char* gameVars = nullptr) : GadgetRound(WithPhysics(gameVars))
    {
        Huxmo::GetInstance()->RegisterCreatableClass(MeleeBody::GetStaticClass());
        harness.physics->Initialise();
        aim = harness.Attach<AimAngleHelper>(CLSID_AimAngleHelper);
    }
    ~MeleeRound() { Huxmo::GetInstance()->UnregisterCreatableClass(MeleeBody::GetStaticClass()); }

    // A melee gadget made by class id, paused, set up from the keys with the aim helper.
    HuxPtr<PunchGadget> Make(const CLSID& id, const std::string& keys, const std::string& more = "")
    {
        return Prepare(harness.Attach<PunchGadget>(id), aim.Get(), keys, more);
    }
    // The same as a simulation world holds one: outside the round's tree, simulated from the
    // start, with an aim helper of its own.
    HuxPtr<PunchGadget> MakeSimulated(const CLSID& id, int32_t simulation, const std::string& keys)
    {
        HuxPtr<PunchGadget> gadget = MatchHarness::Harness::Make<PunchGadget>(id);
        simulatedAim = MatchHarness::Harness::Make<AimAngleHelper>(CLSID_AimAngleHelper);
        if (!gadget || !simulatedAim)
            return {};
        gadget->SetSimulationIndex(simulation);
        gadget->Initialise();
        simulatedAim->Initialise();
        return Prepare(gadget, simulatedAim.Get(), keys, "");
    }
    HuxPtr<PunchGadget> Prepare(HuxPtr<PunchGadget> gadget, AimAngleHelper* helper, const std::string& keys,
                                const std::string& more)
    {
        if (!gadget)
            return gadget;
        gadget->Pause();
        gadget->SetAimHelper(helper);
        definition = GadgetTesting::Definition(aimSection + "DeploymentLimit = 1; " + keys, more);
        gadget->SetUp(0, definition.Get());
        helper->Load(gadget->GetGadgetSection(), 1, 0.0f);
        helper->Activate(0.0f);
        return gadget;
    }
    // A body of the group (mask 3: 14 x 10) at a landscape position, at rest.
    HuxPtr<MeleeBody> Body(int32_t group, XVector2f at) { return MakeBody(harness, group, at); }
    // The owner (creature 0: team 0, member 0) made by class id, set up at the landscape point and
    // known to the round's creatures; paused, as the control steps are the test's.
    HuxPtr<Skurl> Owner(XVector2f at)
    {
        HuxPtr<Skurl> owner = harness.Attach<Skurl>(CLSID_Skurl);
        owner->SetUp(0, 0, 0, &at);
        owner->Pause();
        harness.skurls->bodies.assign(1, HuxPtr<BaseEntity>(owner.Get()));
        return owner;
    }
    // A free crate of the type from the crate manager's pools (the manager made on first use, after
    // the physics), put into play at a landscape position for the alliance (-1 any).
    BaseCrate* Crate(XVector2f at, int32_t alliance = -1, uint32_t type = BaseCrate::kCrate_Weapon)
    {
        CrateMan* crates = harness.crates ? harness.crates.Get() : harness.MakeCrates();
        BaseCrate* crate = crates->FindFreeCrate(type);
        if (crate != nullptr)
            crate->Spawn({at.x, -at.y}, CrateContentList(), -1, false, true, false, false, -1.0f, false, alliance, 0);
        return crate;
    }
    // The gadget's frame: the round's frame, then the owner's control step.
    static void Press(BaseGadget& gadget) { gadget.SetInputValue(BaseGadget::kInput_Fire, 1.0f); }

    FixtureLand::Scene scene;
    // The aim the next gadget made gets.
    std::string aimSection = kHalfCircle;
    HuxPtr<AimAngleHelper> aim;
    HuxPtr<AimAngleHelper> simulatedAim;
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<HeardCuts> explosions{new HeardCuts};
};
} // namespace MeleeTesting
