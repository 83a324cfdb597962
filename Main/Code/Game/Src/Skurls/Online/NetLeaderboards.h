// NetLeaderboards: the online service's leaderboards: the boards and the six filters with the
// current choice of each, the entries of the board last read (each a player's gamer code, rating,
// board, rank and name) and the writing of scores. The read is sent to the platform's portal;
// until the online layer answers it nothing arrives. Main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/XString.h"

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
        // The row's place on the board (1 the first) and the gamer's name.
        uint32_t rank = 0;
        XString name{};
    };
    // A filter: its text id, the scope the portal reads with, and whether it reads the month's
    // board.
    struct Filter
    {
        const char* textId;
        const char* scope;
        bool monthly;
    };
    static constexpr uint32_t kFilterCount = 6;
    // Null at or past the count.
    static const Filter* GetFilter(uint32_t index);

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

    // The boards the service offers (one per level entry).
    void SetBoards(std::vector<XString> names) { m_boards = std::move(names); }
    uint32_t GetBoardCount() const { return static_cast<uint32_t>(m_boards.size()); }
    // Empty past the count.
    const char* GetBoardName(uint32_t index) const { return index < m_boards.size() ? m_boards[index] : ""; }
    // The board a screen without a level choice reads.
    const char* GetDefaultBoardName() const { return m_defaultBoard; }
    void SetDefaultBoardName(const char* name) { m_defaultBoard = name; }
    // The choices: a board past the boards or a filter past the six is refused (false) and the
    // current one kept.
    uint32_t GetCurrentBoard() const { return m_currentBoard; }
    bool SetCurrentBoard(uint32_t index);
    uint32_t GetCurrentFilter() const { return m_currentFilter; }
    bool SetCurrentFilter(uint32_t index);

    // The error of the last request, 0 for none; kError_NotSent when the platform did not take it.
    static constexpr uint32_t kError_NotSent = 1;
    uint32_t GetLastError() const { return m_lastError; }
    void SetLastError(uint32_t error) { m_lastError = error; }
    // The error is kept as the previous one when it is cleared.
    void ClearLastError() { m_previousError = m_lastError, m_lastError = 0; }
    uint32_t GetPreviousError() const { return m_previousError; }
    // Rows have arrived, and when (seconds of the front end's clock).
    bool AreResultsReady() const { return m_resultsReady; }
    float GetResultsTime() const { return m_resultsTime; }
    void SetResults(bool ready, float time) { m_resultsReady = ready, m_resultsTime = time; }
    // The awaited request is still waiting for the platform to take it up.
    bool IsRequestPending() const;
    // "PortalReadLeaderboard" for the board (the month's when its name says so) and the
    // filter's scope; the service is busy until the platform answers.
    void ReadBoard(const char* board, const char* scope, uint32_t first, uint32_t around, uint32_t friends);

    // No request of the service runs: none made, or the platform has answered the one awaited.
    bool IsIdle() const;
    // The platform's own leaderboard screen ("PortalShowSystemLeaderboard"); the service is
    // busy until the platform answers.
    void ShowSystemBoard();
    // Back to a service without requests or boards.
    void Reset();

private:
    static constexpr uint32_t kOperation_Read = 1;
    static constexpr uint32_t kOperation_ShowSystemBoard = 5;
    std::vector<Entry> m_entries;
    std::vector<XString> m_boards;
    XString m_defaultBoard;
    uint32_t m_currentBoard = 0;
    uint32_t m_currentFilter = 0;
    uint32_t m_lastError = 0;
    uint32_t m_previousError = 0;
    bool m_resultsReady = false;
    float m_resultsTime = 0.0f;
    // The request state: 0 none, else the operation that runs.
    uint32_t m_operation = 0;
    HuxPlatform::Gopher m_request;
    uint32_t m_stateB = 0;
    uint32_t m_stateC = 0;
};
