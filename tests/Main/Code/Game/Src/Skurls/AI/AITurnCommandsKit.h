// The command handlers' test rig: a turn processor made as the service makes it, over the
// fixture land with the movement search's creature standing on the floor as the current one,
// the input booted and the program's handlers installed, and a movement search whose nodes the test lays by hand
// around the creature. A step is the turn logic's per-frame update, then the logic frame.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../Input/InputTestKit.h"
#include "../Physics/FixtureLand.h"
#include "AIMoveSearchKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Equip/EquipTable.h"

namespace AITurnCommandsKit
{
// The input tables and users booted as the program boots them, before the processor's input
// source is made: without its actions the source has no controls to press.
struct BootInput
{
    BootInput() { InputTestKit::BootInputTables(); }
    ~BootInput() { InputTestKit::ShutdownInputTables(); }
    BootInput(const BootInput&) = delete;
    BootInput& operator=(const BootInput&) = delete;
};

// The creature turned as its control request turns it.
inline void Face(Skurl& skurl, bool right)
{
    ControlState& control = skurl.GetControlState();
    control.facing = right ? 1 : 0;
    control.SetRequest(3, true);
    skurl.ServeControlRequests();
}

// The creature's charge as its gadget reports it.
inline void Charge(Skurl& skurl, float power)
{
    ControlState& control = skurl.GetControlState();
    control.poseValue = power;
    control.SetRequest(16, true);
    skurl.ServeControlRequests();
}

// The shot filed in the tester's table and chosen: the tester then holds a copy of it.
inline void Choose(AIShotMan& shots, AIShot shot)
{
    shot.totalScore = 100.0f;
    shot.friendlyHits = 0;
    shots.ResetShots();
    ASSERT_TRUE(shots.StoreShot(shot));
    shots.PickShot(1);
    ASSERT_NE(shots.GetChosenShot(), nullptr);
}

inline AIShot Shot(const char* equip, int32_t launchNode = 0)
{
    AIShot shot;
    shot.Reset();
    shot.equip = GetEquipIndex(equip);
    shot.launchNode = launchNode;
    return shot;
}

inline uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

struct MoveRig : BootInput, AIMoveSearchKit::Rig
{
    MoveRig() : Rig({FixtureLand::kFloorX, 100.0f})
    {
        processor = std::make_unique<AIProcessor>(nullptr);
        processor->UseCurrentSkurl(real.Get());
        processor->UseSimulationManager(manager.Get());
        processor->SetHandlers(&commands);
        AIMoveCharacter levels[AIMoveCharacter::kLevels];
        LoadShippedCharacter(levels);
        for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
            Search().GetCharacterRecord(level) = levels[level];
        start = real->GetWorldPosition();
        Search().StartUntimed(-1, -1, start.x, start.y, 0.0f);
    }
    ~MoveRig() { processor.reset(); }
    AIMoveSearch& Search() { return processor->GetMoveSearch(); }
    AIPlanStack& Plan() { return processor->GetPlan(); }
    AIShotMan& Shots() { return *AIShotMan::GetInstance(); }
    // A node reached from the parent by the kind, dx to the right of where the creature stood.
    int32_t Node(int32_t parent, uint32_t kind, float dx, float dy = 0.0f, int32_t vehicle = -1)
    {
        AINodeRequest request;
        request.parent = parent;
        request.kind = kind;
        request.x = start.x + dx;
        request.y = start.y + dy;
        request.vehicle = vehicle;
        const int32_t node = Search().AddNode(request);
        EXPECT_NE(node, -1) << "kind " << kind << " at " << dx;
        return node;
    }
    // The operand first, then the command, as the planners push them.
    void PushMove(uint32_t command, int32_t node)
    {
        Plan().Push(uint32_t(node), "uNodeId");
        Plan().Push(command, GetAICommandName(command));
    }
    void Step()
    {
        processor->FrameUpdate();
        Frame();
    }
    float Button(uint32_t button) { return processor->GetInput().GetButton(button); }

    AITurnCommands commands;
    std::unique_ptr<AIProcessor> processor;
    XVector2f start{0.0f, 0.0f};
    AITestKit::TraceCatch traces;
};
} // namespace AITurnCommandsKit
