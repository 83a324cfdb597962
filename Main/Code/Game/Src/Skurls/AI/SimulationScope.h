// The computer players' simulation scope: while it is active the world being updated is one of
// their simulations, not the real one, and every task answers IsSimulated. The computer
// players open and close it around their shot and traversal simulations.
#pragma once

// True while a simulation of the world runs.
bool IsSimulationScopeActive();

// Open while it lives; scopes nest.
class SimulationScope
{
public:
    SimulationScope();
    ~SimulationScope();
    SimulationScope(const SimulationScope&) = delete;
    SimulationScope& operator=(const SimulationScope&) = delete;
};
