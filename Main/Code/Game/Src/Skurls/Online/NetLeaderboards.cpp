#include "Skurls/Online/NetLeaderboards.h"

#include "Skurls/Online/Platform.h"
#include "host/DataPage.h"

NetLeaderboards* NetLeaderboards::GetInstance()
{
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
    return result != HuxPlatform::kResult_Pending && result != HuxPlatform::kResult_Running;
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
