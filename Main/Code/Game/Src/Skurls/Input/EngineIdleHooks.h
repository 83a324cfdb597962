// The engine idle hooks: what the input layer does while the game is busy with a long
// operation (a load the UI waits on): the busy flag keeps input from being read meanwhile.
// Made on first use; lives to the end.
#pragma once

#include <atomic>
#include <cstdint>

struct EngineIdleHooks
{
    std::atomic<uint8_t> busy{0};
};

EngineIdleHooks* GetEngineIdleHooks();
