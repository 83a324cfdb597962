// The computer player's simulation manager as the program makes it: by class id, then
// initialised as the round's attach initialises it (its worlds made as its children). Outside
// any tree unless the test attaches it; its worlds go when the last reference does.
#pragma once

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/TaskTree/CreateTask.h"

namespace AISimulationKit
{
// initialise false: the manager as made, without worlds (a stand-in for the processor's kinds).
inline HuxPtr<AISimulationManager> MakeManager(bool initialise = true)
{
    HuxPtr<TaskObject> made =
        CreateTaskOfKind(CLSID_AISimulationManager, AISimulationManager::GetStaticClass(), "test", "simulation worlds");
    HuxPtr<AISimulationManager> manager(dynamic_cast<AISimulationManager*>(made.Get()));
    if (manager && initialise)
        manager->Initialise();
    return manager;
}
} // namespace AISimulationKit
