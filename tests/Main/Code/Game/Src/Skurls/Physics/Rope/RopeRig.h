// A rope tool on the rope tests' world: the roper 50 pixels under the ceiling slab, a rope of
// the class asked for made by its class id, reset, tuned from a weapon datum of the test's own
// and given the roper, as the rope gadget sets it up. Frame() feeds the inputs and runs one
// UpdateRope; Fasten() shoots straight up until the rope holds.
#pragma once

#include <cstring>

#include "../RopeWorld.h"
#include "HuxScript/Datum.h"
#include "Skurls/Physics/Rope/NinjaRopePhysics.h"

namespace RopeTestKit
{
constexpr const char* kRopeVars = "GameVars = { NinjaRopeAimAngleMin = 0.0; NinjaRopeAimAngleMax = 1.0; "
                                  "NinjaRopeDrag = 0.97; NinjaRopeBounce = 0.25; }";
constexpr const char* kRopeDatum =
    "Rope = { NinjaRopeMinLength = 20.0; NinjaRopeMaxLength = 200.0; "
    "NinjaRopeFireSpeed = 20.0; NinjaRopeReelSpeed = 4.0; NinjaRopeSwingSpeed = 2.0; "
    "NinjaRopeSpinSpeed = 0.5; NinjaRopeDrag = 0.98; NinjaRopeBounce = 0.4; "
    "NinjaRopeGraphics = \"kRopeGraphics_NinjaRopePro\"; "
    "GoatRopeMaxStretch = 6.0; GoatRopeElasticity = 0.5; }";
constexpr float kRoperY = kCeiling + 50.0f;

struct Inputs
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t reelIn = 0;
    int32_t reelOut = 0;
    int32_t fire = 0;
};

// The weapon datum of the text ("Rope = { ... }"), as the gadget hands its own datum over.
inline HuxPtr<HuxScript::Datum> LoadDatum(const char* text)
{
    return HuxScript::Datum::Load("weapon", text, text + std::strlen(text));
}

template <class Rope> struct RopeRig
{
    explicit RopeRig(const CLSID& classId, const char* datum = kRopeDatum, const char* vars = kRopeVars)
        : world(vars)
    {
        roper = world.Roper(kAnchorX, kRoperY);
        rope = world.world.round.harness.Attach<Rope>(classId);
        weapon = LoadDatum(datum);
        rope->Reset();
        rope->LoadTuning(weapon.Get());
        rope->SetRoper(roper.Get());
        rope->SetState(NinjaRopePhysics::kState_Aiming);
    }
    void Frame(const Inputs& in = Inputs())
    {
        rope->SetControls(in.left, in.right, in.reelIn, in.reelOut, in.fire, facing);
        rope->UpdateRope(1.0f / 60.0f);
    }
    // Fire pressed, then frames until the tip fastens (or 20 frames).
    void Fasten(float aimFraction = 1.0f)
    {
        rope->SetAimFraction(aimFraction);
        Inputs fire;
        fire.fire = 1;
        Frame(fire);
        for (int i = 0; i < 20 && rope->IsShooting(); ++i)
            Frame();
    }

    RopeWorld world;
    HuxPtr<TestRoper> roper;
    HuxPtr<Rope> rope;
    HuxPtr<HuxScript::Datum> weapon;
    int32_t facing = 1;
};
} // namespace RopeTestKit
