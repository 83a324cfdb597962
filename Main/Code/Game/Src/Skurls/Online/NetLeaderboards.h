// NetLeaderboards: the online service's leaderboards: the entries of the board last fetched
// (each a player's gamer code, rating and board) and the writing of scores. Until the online layer is
// built no board is fetched and nothing is written. Main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"

class NetLeaderboards
{
public:
    struct Entry
    {
        uint64_t gamerCode;
        uint32_t rating;
        // The board the row was read from, for a gamer card asked from it; -1 when the service
        // named none.
        int32_t boardId = -1;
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
    // The two further state values the screens read beside the request state; SetStates puts the
    // request state (0 none, held without an awaited answer) and both values.
    uint32_t GetStateB() const { return m_stateB; }
    uint32_t GetStateC() const { return m_stateC; }
    void SetStates(uint32_t request, uint32_t b, uint32_t c)
    {
        m_operation = request, m_stateB = b, m_stateC = c;
        m_request.Release();
    }
    // A fetched board replaces the current one.
    void SetEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }

    // No request of the service runs: none made, or the platform has answered the one awaited.
    bool IsIdle() const;
    // The platform's own leaderboard screen ("PortalShowSystemLeaderboard"); the service is
    // busy until the platform answers.
    void ShowSystemBoard();
    // Back to a service without requests or boards.
    void Reset();

private:
    static constexpr uint32_t kOperation_ShowSystemBoard = 5;
    std::vector<Entry> m_entries;
    // The request state: 0 none, else the operation that runs.
    uint32_t m_operation = 0;
    HuxPlatform::Gopher m_request;
    uint32_t m_stateB = 0;
    uint32_t m_stateC = 0;
};
