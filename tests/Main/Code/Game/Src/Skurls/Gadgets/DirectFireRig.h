// What the gun's tests share: a direct-fire gun held by creature 0 of team 0 over the physics
// tests' bodies and fixture land, an explosion manager that keeps what it hears, and the count
// of frames from a trigger press to the first bullet.
#pragma once

#include <string>
#include <vector>

#include "../Physics/FixtureLand.h"
#include "../Physics/PhysicsTestKit.h"
#include "GadgetFixture.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Physics/Collision/CollisionMask.h"

namespace DirectFireTesting
{
using PhysicsTestKit::TestCrate;

class HeardExplosions : public ExplosionMan
{
public:
    void TriggerExplosion(const ExplosionDesc& description) override { heard.push_back(description); }
    std::vector<ExplosionDesc> heard;
};

constexpr const char* kAim = "AimAngleHelper = { Wedges = { W = { Dir = \"MinToMax\"; Min = 0; Max = 180; } } } ";
// Wide enough that the rectangle alone decides.
constexpr const char* kBlast = "ShockRangeMin = 100; PushRangeMin = 100; PushForceMin = 2; PushForceMax = 6; "
                               "DirectFireMaxRange = 1000; DeploymentLimit = 1; ";

// A gun held by creature 0 of team 0 standing at a landscape point, its aim helper, bodies made
// by class id and the fixture land behind a landscape manager.
struct GunRig
{
    explicit GunRig(const std::string& keys, const CLSID& gunClass = CLSID_DirectFireGadget)
    {
        GadgetTesting::RegisterGadgetActions();
        round.harness.MakeLandscape();
        definition = GadgetTesting::Numbered(GadgetTesting::Definition(std::string(kAim) + kBlast + keys));
        aim = round.harness.Attach<AimAngleHelper>(CLSID_AimAngleHelper);
        gun = round.harness.Attach<DirectFireGadget>(gunClass);
        gun->Pause();
        gun->SetAimHelper(aim.Get());
        gun->SetUp(0, definition.Get());
        aim->Load(gun->GetGadgetSection(), 0, 0.0f);
        aim->Activate(0.0f);
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = 1;
        turn().SetTurnTime(30.0f);
    }
    BaseTurnStats& turn() { return *round.turn; }
    void At(float x, float y)
    {
        control.position[0] = x;
        control.position[1] = y;
    }
    // Degrees from straight up, clockwise, for a gun facing right: 90 is level.
    void Aim(float degrees) { aim->SetAimAngle(1, degrees); }
    void Equip() { gun->Equip(&control); }
    void Frame()
    {
        control.time += 1.0f / 60.0f;
        gun->UpdateControl(control);
    }
    void Press() { gun->SetInputValue(BaseGadget::kInput_Fire, 1.0f); }
    HuxPtr<TestCrate> Body(float x, float y, int32_t group = kGroup_Crate)
    {
        HuxPtr<TestCrate> body = round.Crate(group);
        body->SetPosition({x, y});
        body->StorePreviousState();
        return body;
    }
    // How far the mask's rectangle reaches left of a body's centre.
    static float LeftReach(const TestCrate& body)
    {
        const WS_Rect rect = body.GetCollisionMask()->GetWorldRect(0.0f, 0.0f);
        return -rect.left;
    }
    float Shoot(float x, float y, DirectFireGadget::HitResult* hit)
    {
        return gun->HitTest(0, -1, {x, y}, {1.0f, 0.0f}, hit);
    }

    FixtureLand::Scene scene;
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<HeardExplosions> explosions{new HeardExplosions};
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<AimAngleHelper> aim;
    HuxPtr<DirectFireGadget> gun;
    ControlState control;
};

// Frames after the press until the first explosion is heard (-1 within 10 frames).
inline int FramesToFirstBullet(GunRig& rig)
{
    rig.Press();
    rig.Frame();
    for (int frame = 1; frame <= 10; ++frame)
    {
        rig.Frame();
        if (!rig.explosions->heard.empty())
            return frame;
    }
    return -1;
}
} // namespace DirectFireTesting
