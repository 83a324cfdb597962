// The kind bases of the script functions that have no state of their own: flow functions
// (which move the sequence position), actions (which act on the game) and conditions (which
// measure a game value and hold or not). They group their classes, and none of them draws ids.
// The spawners' base, which does, is ES_SpawnerFunction.
#pragma once

#include "WorldSystem/Events/ES_BaseFunction.h"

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

class ES_QueristFunction : public ES_BaseFunction
{
public:
    void AllocateIDs() override {}
};
