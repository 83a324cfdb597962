/*
 * Keeps the chosen board and filter and runs the service's portal requests, one request handle
 * serving both the score read and the system screen. A request records its operation number, which
 * stays set after the answer, so whether the service is idle is worked out from the handle's
 * result. Rows do not arrive here: they are put in from outside through SetEntries and SetResults.
 */
#include "Skurls/Online/NetLeaderboards.h"

#include "Skurls/Online/Platform.h"
#include "host/DataPage.h"

NetLeaderboards* NetLeaderboards::GetInstance()
{
    // Built on the first call; Reset assigns over this same object, so pointers to the service
    // stay good.
    static NetLeaderboards service;
    return &service;
}

bool NetLeaderboards::IsIdle() const
{
    if (m_operation == 0)
        return true;
    // An operation without an awaited answer runs until its state is put back.
    if (!m_request.IsValid())
        return false;
    const HuxPlatform::Result result = m_request.GetResult();
    // Whatever else the result is, a failure included, counts as answered.
    return result != HuxPlatform::kResult_Pending && result != HuxPlatform::kResult_Running;
}

const NetLeaderboards::Filter* NetLeaderboards::GetFilter(uint32_t index)
{
    static constexpr Filter kFilters[kFilterCount] = {
        {"FE.LeaderboardsOverall.Everyone", "All", false},
        {"FE.LeaderboardsOverall.You", "MyScore", false},
        {"FE.LeaderboardsOverall.Friends", "Friends", false},
        {"FE.LeaderboardsMonthly.Everyone", "All", true},
        {"FE.LeaderboardsMonthly.You", "MyScore", true},
        {"FE.LeaderboardsMonthly.Friends", "Friends", true},
    };
    // Index 4 gives the monthly "MyScore" filter; 6 gives null.
    return index < kFilterCount ? &kFilters[index] : nullptr;
}

bool NetLeaderboards::SetCurrentBoard(uint32_t index)
{
    if (index >= m_boards.size())
        return false;
    m_currentBoard = index;
    return true;
}

bool NetLeaderboards::SetCurrentFilter(uint32_t index)
{
    if (index >= kFilterCount)
        return false;
    m_currentFilter = index;
    return true;
}

bool NetLeaderboards::IsRequestPending() const
{
    // Narrower than not being idle: a request the platform is already running gives false here.
    return m_operation != 0 && m_request.IsValid() && m_request.GetResult() == HuxPlatform::kResult_Pending;
}

void NetLeaderboards::ReadBoard(const char* board, const char* scope, uint32_t first, uint32_t around,
                                uint32_t friends)
{
    HuxPlatform::DataPage page("PortalReadLeaderboard");
    page.SetString("Board", board != nullptr ? board : "");
    page.SetString("Scope", scope != nullptr ? scope : "");
    page.SetUint32("First", first);
    page.SetUint32("Around", around);
    page.SetUint32("Friends", friends);
    // Only the flag drops; the earlier rows stay in m_entries until SetEntries replaces them. An
    // accepted send also leaves m_lastError as it was.
    m_resultsReady = false;
    // A read the platform did not take is answered already, and failed: the screen shows why.
    if (FAILED(Platform::GetPortal().SendRequest(page, &m_request)))
        m_lastError = kError_NotSent;
    m_operation = kOperation_Read;
}

void NetLeaderboards::ShowSystemBoard()
{
    HuxPlatform::DataPage page("PortalShowSystemLeaderboard");
    Platform::GetPortal().SendRequest(page, &m_request);
    m_operation = kOperation_ShowSystemBoard;
}

void NetLeaderboards::Reset()
{
    *this = NetLeaderboards{};
}
