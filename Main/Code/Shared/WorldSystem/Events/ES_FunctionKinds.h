// The kind bases of the script functions that have no state of their own: flow functions
// (which move the sequence position) and actions (which act on the game). They group their
// classes, and none of them draws ids. The conditions' base is ES_QueristFunction, the
// spawners' ES_SpawnerFunction.
#pragma once

#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Events/ES_QueristFunction.h"

class ES_ControlFlowBase : public ES_BaseFunction
{
public:
    void AllocateIDs() override {}
};

class ES_Actor : public ES_BaseFunction
{
public:
    void AllocateIDs() override {}
};
