#include "Skurls/Input/EngineIdleHooks.h"

EngineIdleHooks* GetEngineIdleHooks()
{
    // Never destroyed: the UI may set the flag from an exit path after the statics are gone.
    static EngineIdleHooks* hooks = new EngineIdleHooks;
    return hooks;
}

void SetEngineIdleHooks(EngineIdleHooks* hooks, uint32_t set)
{
    if (hooks != nullptr)
        hooks->set.store(set);
}
