// The computer player's hands inside a simulation world: the world's creature, gadget manager
// and vehicle copy take their control values directly, as no input path reaches them.
#include "Skurls/AI/AISkurlMan.h"

#include <cmath>

#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/MobileVehicle.h"

namespace
{
constexpr uint32_t kEquip_Jetpack = 7;

MobileVehicle* Driven(const AIMoveTest& test)
{
    return test.vehicle != nullptr ? dynamic_cast<MobileVehicle*>(test.vehicle) : nullptr;
}

void Press(GadgetMan* gadgets, uint32_t input, float value)
{
    if (gadgets != nullptr)
        gadgets->SetInputValue(input, value);
}
} // namespace

void AISkurlMan::ReleaseSimulatedControls(AIMoveTest& test)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    if (world == nullptr)
        return;
    if (Skurl* creature = world->GetCurrentSkurl())
    {
        creature->ResetInputEdges();
        for (uint32_t slot : {0u, 1u, 2u, 3u, 7u})
            creature->ReleaseInput(slot);
    }
    if (GadgetMan* gadgets = world->GetGadgetMan())
        for (uint32_t input = 2; input <= 5; ++input)
            gadgets->ClearInputValue(input);
    if (MobileVehicle* vehicle = Driven(test))
    {
        vehicle->ClearInputEdges();
        for (uint32_t input = 0; input <= 5; ++input)
            vehicle->ReleaseInput(input);
    }
}

void AISkurlMan::StepSimulation(AIMoveTest& test)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    if (world == nullptr)
        return;
    world->UpdateWorld(test.simulatedTime);
    world->StepPhysics();
    test.simulatedTime += kLogicStep;
}

bool AISkurlMan::StartSimulatedMove(AIMoveTest& test, int32_t kind)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    Skurl* creature = world != nullptr ? world->GetCurrentSkurl() : nullptr;
    if (creature == nullptr)
        return false;
    const bool fly = AIMove::IsJetPackFlyMove(kind);
    // 1. The start: a move on the ground keeps the creature's own facing.
    int32_t facing = AIMove::EndsOnFoot(kind) && !AIMove::IsAirborneMove(kind) ? test.startFacing
                                                                                : AIMove::GetMoveFacing(kind);
    // A flip on foot is a backflip, which goes against the facing: the creature turns away from
    // the way the kind names.
    if (test.vehicleIndex == -1 && (kind == kAIMove_FlipLeft || kind == kAIMove_FlipRight))
        facing = 1 - facing;
    // 2. Placed on foot (a vehicle start is placed by its own trial).
    if (test.vehicleIndex == -1 &&
        !creature->PlaceInSimulation(test.startPosition, test.startVelocity, facing, -1, 0))
        return false;
    test.equip = uint32_t(creature->GetCurrentEquip());
    // 3. Everything released, the clock at 0, and one settling step unless the move flies.
    ReleaseSimulatedControls(test);
    test.simulatedTime = 0.0f;
    if (!fly && kind != kAIMove_FlyLanding)
        StepSimulation(test);
    // 4. Kinds above 22 are not simulated.
    creature->ResetInputEdges();
    if (kind > kAIMove_FlyDown || kind < 0)
        return false;
    GadgetMan* gadgets = world->GetGadgetMan();
    MobileVehicle* vehicle = Driven(test);
    // 5. The kind's controls.
    switch (kind)
    {
    case kAIMove_WalkLeft:
    case kAIMove_DriveLeft:
        if (vehicle != nullptr)
            vehicle->SetInput(2, 1.0f);
        else
            creature->SetInputValue(Skurl::kInput_Left, 1.0f);
        break;
    case kAIMove_WalkRight:
    case kAIMove_DriveRight:
        if (vehicle != nullptr)
            vehicle->SetInput(3, 1.0f);
        else
            creature->SetInputValue(Skurl::kInput_Right, 1.0f);
        break;
    case kAIMove_FlipLeft:
    case kAIMove_FlipRight:
        if (vehicle != nullptr)
            vehicle->SetInput(5, 1.0f);
        else
            creature->SetInputValue(Skurl::kInput_JumpSecondary, 1.0f);
        break;
    case kAIMove_EnterVehicle:
        return false;
    case kAIMove_ExitVehicle:
        if (vehicle != nullptr)
            return false;
        creature->SetInputValue(Skurl::kInput_EnterExitVehicle, 1.0f);
        break;
    default:
        if (fly)
        {
            if (vehicle == nullptr)
            {
                TeamLogic* teams = TeamLogic::Get();
                const int32_t team = creature->GetTeamIndex();
                if (teams == nullptr || team < 0 || !teams->IsEquipAvailable(uint32_t(team), kEquip_Jetpack, true))
                    return false;
                creature->RequestEquipNow(int32_t(kEquip_Jetpack));
                if (creature->GetCurrentEquip() != int32_t(kEquip_Jetpack))
                    return false;
            }
            test.wantedDirection = AIMove::ApplyMoveDirection(kind, {1.0f, 1.0f});
            const XVector2f d = test.wantedDirection;
            if (d.x != 0.0f)
            {
                Press(gadgets, d.x > 0.0f ? 3 : 2, 1.0f);
                if (vehicle != nullptr)
                    vehicle->SetInput(d.x > 0.0f ? 3 : 2, 1.0f);
            }
            if (d.y != 0.0f)
            {
                Press(gadgets, d.y > 0.0f ? 4 : 5, 1.0f);
                if (vehicle != nullptr)
                    vehicle->SetInput(d.y > 0.0f ? 0 : 1, 1.0f);
            }
            test.flightVelocity = creature->GetWorldVelocity();
            break;
        }
        // The jumps and glides.
        if (vehicle != nullptr)
            vehicle->SetInput(4, 1.0f);
        else
            creature->SetInputValue(Skurl::kInput_JumpPrimary, 1.0f);
        break;
    }
    // 6. Started; one step more unless the move flies.
    test.started = 1;
    if (!fly)
        StepSimulation(test);
    return true;
}

bool AISkurlMan::SetSimulatedAirControls(AIMoveTest& test, int32_t kind, bool glide)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    Skurl* creature = world != nullptr ? world->GetCurrentSkurl() : nullptr;
    if (creature == nullptr)
        return false;
    // -1 none, 0 left, 1 right.
    int32_t side = -1;
    switch (kind)
    {
    case 4:
    case 7:
        side = 1;
        break;
    case 5:
    case 6:
        side = 0;
        break;
    case 8:
    case 14:
        side = glide ? 0 : -1;
        break;
    case 9:
    case 15:
        side = glide ? 1 : -1;
        break;
    default:
        break;
    }
    GadgetMan* gadgets = world->GetGadgetMan();
    MobileVehicle* vehicle = Driven(test);
    if (side == -1)
    {
        if (kind == 2 || kind == 3 || (kind >= 8 && kind <= 9) || kind == 14 || kind == 15)
            ReleaseSimulatedControls(test);
        return false;
    }
    creature->ReleaseInput(Skurl::kInput_JumpPrimary);
    creature->ReleaseInput(Skurl::kInput_JumpSecondary);
    creature->SetInputValue(side == 0 ? Skurl::kInput_Left : Skurl::kInput_Right, 1.0f);
    creature->ReleaseInput(side == 0 ? Skurl::kInput_Right : Skurl::kInput_Left);
    Press(gadgets, side == 0 ? 2 : 3, 1.0f);
    if (gadgets != nullptr)
    {
        gadgets->ClearInputValue(side == 0 ? 3 : 2);
        Press(gadgets, 4, glide ? 1.0f : 0.0f);
        gadgets->ClearInputValue(5);
    }
    if (vehicle != nullptr)
    {
        vehicle->SetInput(side == 0 ? 2 : 3, 1.0f);
        vehicle->ReleaseInput(side == 0 ? 3 : 2);
        if (glide)
            vehicle->SetInput(0, 1.0f);
        else
            vehicle->ReleaseInput(0);
        for (uint32_t input : {1u, 4u, 5u})
            vehicle->ReleaseInput(input);
    }
    return true;
}

bool AISkurlMan::StartSimulatedKnockback(AIMoveTest& test)
{
    test.simulatedTime = 0.0f;
    AIPhantomSkurl* copy =
        test.knockSkurl >= 0 ? AISimulationManager::FindPhantom(test.world, uint32_t(test.knockSkurl)) : nullptr;
    if (copy == nullptr)
        return false;
    copy->ApplyImpulse(test.knockImpulse.x, -test.knockImpulse.y, 0.0f);
    copy->SetState(kSkurlState_Blasted);
    test.knockPosition = copy->GetWorldPosition();
    return true;
}

bool AISkurlMan::StepSimulatedKnockback(AIMoveTest& test)
{
    AIPhantomSkurl* copy =
        test.knockSkurl >= 0 ? AISimulationManager::FindPhantom(test.world, uint32_t(test.knockSkurl)) : nullptr;
    if (copy == nullptr)
        return true;
    StepSimulation(test);
    test.knockPosition = copy->GetWorldPosition();
    return copy->IsReadyToAct() || copy->IsUnderWater(copy->GetPosition().y) || copy->IsExplosionSuppressed() ||
           test.simulatedTime > kKnockbackSecs;
}
