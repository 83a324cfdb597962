// The candidate's world held by a generator that uses a gadget in it (guns, melee, air raids):
// begun unless its caller holds it already, inside a simulation scope so the tester's watcher
// hears the gadget, and the watcher taken off the gadget again at the end, so no job's later
// step reaches the tester's flags.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Gadgets/GadgetMan.h"

class AIShotGenWorld
{
public:
    AIShotGenWorld(AISimulationManager* simulation, int32_t world) : m_pSimulation(simulation), m_world(world)
    {
        AISimulationState* state = AISimulationManager::FindWorld(world);
        m_begun = simulation != nullptr && state != nullptr && !state->IsInUse();
        if (m_begun)
            simulation->BeginWorld(world);
        m_scope = std::make_unique<SimulationScope>();
    }
    ~AIShotGenWorld()
    {
        if (GadgetMan* gadgets = AISimulationManager::GetGadgetMan(m_world))
            gadgets->SetWatcher(nullptr);
        m_scope.reset();
        if (m_begun)
            m_pSimulation->EndWorld(m_world);
    }
    AIShotGenWorld(const AIShotGenWorld&) = delete;
    AIShotGenWorld& operator=(const AIShotGenWorld&) = delete;

private:
    AISimulationManager* m_pSimulation;
    int32_t m_world;
    bool m_begun = false;
    std::unique_ptr<SimulationScope> m_scope;
};
