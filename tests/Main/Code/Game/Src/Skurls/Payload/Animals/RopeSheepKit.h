// What the rope sheep's tests share: a rope sheep's row with the walking keys and the rope's own,
// the game variables' rope dead zones, and a sheep at rest in the fixture's cave, whose roof the
// rope reaches up and to the right.
#pragma once

#include <string>

#include "AnimalTestKit.h"
#include "Skurls/Payload/Animals/SheepOnARopePayload.h"
#include "Skurls/Physics/Rope/NinjaRopePhysics.h"

namespace RopeSheepKit
{
// On the cave's floor, well inside it: the roof lies 40 px above.
const XVector2f kInCave = {780.0f, 90.0f};
// In the cave's air, 10 px under its roof.
const XVector2f kUnderRoof = {780.0f, 70.0f};

inline std::string RopeKeys(const std::string& graphics = "kRopeGraphics_NinjaRope")
{
    return "NinjaRopeMinLength = 10; NinjaRopeMaxLength = 300; NinjaRopeFireSpeed = 16; NinjaRopeReelSpeed = 2; "
           "NinjaRopeSwingSpeed = 1; NinjaRopeSpinSpeed = 1; NinjaRopeDrag = -1; NinjaRopeBounce = -1; "
           "NinjaRopeGraphics = \"" +
           graphics +
           "\"; RopeFireAngle = 45; SpinSpeed = 1; HasFireAnim = true; "
           "NinjaRopeFireSound = \"Skurls/Weapons/NinjaRopeFire\"; "
           "NinjaRopeImpactSound = \"Skurls/Weapons/NinjaRopeImpact\"; "
           "NinjaRopeImpactEffect = \"PFX_NinjaRopeImpact\"; SheepSwishSound = \"Skurls/Weapons/SheepSwish\"; ";
}

inline std::string Row(const std::string& extra = "", const std::string& graphics = "kRopeGraphics_NinjaRope")
{
    AnimalTestKit::WalkKeys keys;
    keys.walkSpeed = 0;
    return AnimalTestKit::WalkDefinition(keys, RopeKeys(graphics) + extra);
}

// The round's game variables with the four rope dead zones in its one "ControlDeadZones" section.
inline void SetRopeDeadZones(RealTurnKit::Round& round, float deadZone)
{
    std::string vars = round.vars;
    const std::string close = "AimDown = 0.25; }";
    const size_t at = vars.find(close);
    ASSERT_NE(at, std::string::npos);
    const std::string zone = std::to_string(deadZone);
    vars.replace(at, close.size(),
                 "AimDown = 0.25; NinjaRopeLeft = " + zone + "; NinjaRopeRight = " + zone + "; NinjaRopeUp = " + zone +
                     "; NinjaRopeDown = " + zone + "; }");
    MatchHarness::Harness::SetGameVars(vars.c_str());
    round.vars = vars;
}

// The rope sheep's round: the row, the dead zones, the round open, the sheep released and settled.
struct RopeRound
{
    explicit RopeRound(const std::string& extra = "", float deadZone = 0.2f,
                       const std::string& graphics = "kRopeGraphics_NinjaRope", XVector2f at = kInCave)
        : r({{"SheepOnARope", Row(extra, graphics)}}), buttons(r.round)
    {
        SetRopeDeadZones(r.round, deadZone);
        r.round.Open();
        sheep = r.Launch<SheepOnARopePayload>(AnimalTestKit::Release(kPayload_SheepOnARope, at, 1.0f));
        r.Frames(3);
    }
    void Tap(const char* action)
    {
        buttons.Press(action);
        r.Frames(1);
        buttons.Release(action);
        r.Frames(1);
    }
    int32_t RopeState() const { return sheep->GetRope() != nullptr ? sheep->GetRope()->GetState() : -1; }
    // Frames until the rope's state is the one asked, at most limit; whether it got there.
    bool FramesUntilRope(int32_t state, int limit)
    {
        for (int i = 0; i < limit && RopeState() != state; ++i)
            r.Frames(1);
        return RopeState() == state;
    }

    MissileTestKit::MissileRound r;
    AnimalTestKit::Buttons buttons;
    SheepOnARopePayload* sheep = nullptr;
};
} // namespace RopeSheepKit
