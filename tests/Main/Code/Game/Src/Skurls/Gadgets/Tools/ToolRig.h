// What the tool tests share: a gadget of the tool's class made by class id on the gadget round,
// set up from a definition of the test's own, the world's gravity and the control dead zones
// given as game variables, and one frame as the creature runs it (the requests it served
// cleared, the control step, the task update, the end of the input frame).
#pragma once

#include <string>

#include "../GadgetFixture.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace ToolTesting
{
using namespace GadgetTesting;

constexpr float kGravity = 0.25f;

inline MatchHarness::HarnessOptions ToolOptions()
{
    MatchHarness::HarnessOptions options = CreatureTesting::Plain();
    options.physics = true; // the world's gravity
    options.gameVars = "GameVars = { WorldGravity = 0.25; NinjaRopeInputCooldown = 2.0; "
                       "VPadUpThrustForHorizontalMove = 0.4; "
                       "ControlDeadZones = { NinjaRopeLeft = 0.1; NinjaRopeRight = 0.2; NinjaRopeUp = 0.3; "
                       "NinjaRopeDown = 0.4; JetPackLeft = 0.2; JetPackRight = 0.2; JetPackUp = 0.25; "
                       "FlyLeftFullThrustThreshold = 0.9; FlyRightFullThrustThreshold = 0.9; "
                       "FlyUpFullThrustThreshold = 0.9; } }";
    return options;
}

template <class Tool> struct ToolRig
{
    ToolRig(const CLSID& id, const char* equip, const std::string& keys) : round(ToolOptions())
    {
        // The harness's physics manager was made before the test's game variables were read.
        if (PhysicsMan* physics = PhysicsMan::Get())
            physics->MutableBlock().gravity = kGravity;
        gadget = round.harness.Attach<Tool>(id);
        gadget->Pause();
        definition = Numbered(Definition(keys));
        gadget->SetUp(GetEquipIndex(equip), definition.Get());
        control = GadgetRound::Standing();
    }
    void Equip() { gadget->Equip(&control); }
    void Frame()
    {
        control.requests = 0;
        control.time = float(++frame) / 60.0f;
        gadget->UpdateControl(control);
        gadget->Update(control.time);
        LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_Clear, -1, 0.0f);
    }
    void Airborne(float vy = 0.0f)
    {
        control.SetStatus(0, false);
        control.velocity[1] = vy;
    }

    GadgetRound round;
    HuxPtr<Tool> gadget;
    HuxPtr<HuxScript::Datum> definition;
    ControlState control;
    int frame = 0;
};
} // namespace ToolTesting
