// The save chains the program's save manager runs, as a probe sees them: a request made while the
// manager is idle starts a chain at once, and one made while a chain runs waits to start the next
// (several such requests join into it). A chain takes several of the manager's steps, so a probe
// that looks every frame (and around a call of its own) sees each chain once, either as it leaves
// the idle state or as it starts waiting.
#pragma once

#include <cstdint>

#include "Skurls/Profile/SaveGameMan.h"

class SaveChainWatch
{
public:
    // Looks at the manager now; the chains seen so far.
    uint32_t Look()
    {
        const SaveGameMan* saves = SaveGameMan::GetInstance();
        const bool running = saves != nullptr && !saves->IsIdle();
        const bool waiting = saves != nullptr && saves->IsSaveWaiting();
        if ((running && !m_running) || (waiting && !m_waiting))
            ++m_chains;
        m_running = running;
        m_waiting = waiting;
        return m_chains;
    }

private:
    uint32_t m_chains = 0;
    bool m_running = false;
    bool m_waiting = false;
};
