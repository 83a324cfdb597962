// The saves a test's code asks of the save manager, counted from outside it: a manager of the
// counter's own (the published one while the counter lives) over a save tree that holds a gamer,
// so that every request starts a save chain. Count runs the manager until it is idle again and
// answers how many chains started: the requests made while a chain runs wait for its end and
// start one more chain between them. Hold keeps a chain of the counter's own running, as a slow
// save does, until Release; it is not counted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "XBase/HuxPtr.h"

class SaveRequestCounter
{
public:
    // A gamer of the counter's own, kept in the save tree so that a request is never refused
    // for want of one.
    static constexpr uint64_t kCounterGamer = 0x5A7E0C0000000001ull;

    SaveRequestCounter() : m_saves(new SaveGameMan) {}
    SaveRequestCounter(const SaveRequestCounter&) = delete;
    SaveRequestCounter& operator=(const SaveRequestCounter&) = delete;

    // While held, a request made since waits for the held chain and counts already.
    uint32_t Count()
    {
        KeepGamer();
        if (m_held)
            return m_chains + (m_saves->IsSaveWaiting() ? 1u : 0u);
        Settle();
        return m_chains;
    }

    // Whatever was asked so far is counted first.
    void Hold()
    {
        ASSERT_FALSE(m_held);
        Count();
        SaveGameMan::RequestSave();
        ASSERT_FALSE(m_saves->IsIdle());
        m_held = true;
    }
    void Release()
    {
        ASSERT_TRUE(m_held);
        m_held = false;
        Settle(/*ownChainRunning=*/true);
    }

    SaveGameMan& Manager() { return *m_saves; }

private:
    // The save tree may have been made anew, or not at all, since the last count; the manager
    // takes it down with itself.
    static void KeepGamer()
    {
        if (SaveData::GetRoot() == nullptr)
            SaveData::Initialise();
        if (SaveData::FindMainData(kCounterGamer) == nullptr)
            SaveData::AddGamer(kCounterGamer);
    }
    static bool InIdleState(const SaveGameMan& saves) { return std::strcmp(saves.GetStateName(), "Idle") == 0; }

    void Settle(bool ownChainRunning = false)
    {
        // A chain under way is one a request since the last count started.
        if (!InIdleState(*m_saves) && !ownChainRunning)
            ++m_chains;
        for (int step = 0; step < kMaxSteps && !m_saves->IsIdle(); ++step)
        {
            const bool wasIdle = InIdleState(*m_saves);
            m_saves->UpdateScheduled(0.0f);
            // A request that waited for the chain's end starts its own chain from the idle state.
            if (wasIdle && !InIdleState(*m_saves))
                ++m_chains;
        }
        EXPECT_TRUE(m_saves->IsIdle()) << "the save manager did not come back to idle; in " << m_saves->GetStateName();
    }

    static constexpr int kMaxSteps = 1000;
    HuxPtr<SaveGameMan> m_saves;
    uint32_t m_chains = 0;
    bool m_held = false;
};
