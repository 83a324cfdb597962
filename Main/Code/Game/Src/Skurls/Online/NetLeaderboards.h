// NetLeaderboards: the online service's leaderboards: the entries of the board last fetched
// (each a player's gamer code and rating) and the writing of scores. Until the online layer is
// built no board is fetched and nothing is written. Main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class NetLeaderboards
{
public:
    struct Entry
    {
        uint64_t gamerCode;
        uint32_t rating;
    };

    // The process's leaderboard service.
    static NetLeaderboards* GetInstance();

    // The current board's entries, in rank order.
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // Null at or beyond the count.
    const Entry* GetEntry(uint32_t position) const
    {
        return position < m_entries.size() ? &m_entries[position] : nullptr;
    }
    // The request-state value (0 idle) and the two further state values the screens read.
    bool IsIdle() const { return m_requestState == 0; }
    uint32_t GetStateB() const { return m_stateB; }
    uint32_t GetStateC() const { return m_stateC; }
    void SetStates(uint32_t request, uint32_t b, uint32_t c) { m_requestState = request, m_stateB = b, m_stateC = c; }
    // A fetched board replaces the current one.
    void SetEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }

private:
    std::vector<Entry> m_entries;
    uint32_t m_requestState = 0;
    uint32_t m_stateB = 0;
    uint32_t m_stateC = 0;
};
