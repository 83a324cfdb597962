// The engine idle hooks: what the input layer does while the game is busy with a long
// operation (a load the UI waits on): the busy flag keeps input from being read meanwhile.
// Made on first use; lives to the end.
#pragma once

#include <atomic>
#include <cstdint>

struct EngineIdleHooks
{
    std::atomic<uint8_t> busy{0};
    // Which set of hooks the engine runs while idle: 1 the menus', others the loading scenes'.
    std::atomic<uint32_t> set{0};
};

EngineIdleHooks* GetEngineIdleHooks();
// The set the engine's idle hooks run from now on; nothing for null hooks.
void SetEngineIdleHooks(EngineIdleHooks* hooks, uint32_t set);
