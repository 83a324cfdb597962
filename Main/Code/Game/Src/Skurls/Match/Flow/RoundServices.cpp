#include "Skurls/Match/Flow/RoundServices.h"

#include <atomic>

#include "Skurls/Input/UserMan.h"

namespace
{
RoundServices g_defaultServices;
std::atomic<RoundServices*> g_installed{nullptr};

#define HUX_ROUND_NOTICE_NAME(name) #name,
constexpr const char* kNoticeNames[] = {HUX_ROUND_NOTICES(HUX_ROUND_NOTICE_NAME)};
#undef HUX_ROUND_NOTICE_NAME
static_assert(sizeof(kNoticeNames) / sizeof(kNoticeNames[0]) == RoundServices::kNotice_Count,
              "a name a notice");
} // namespace

RoundServices& RoundServices::Get()
{
    RoundServices* installed = g_installed.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_defaultServices;
}

void RoundServices::Install(RoundServices* services)
{
    g_installed.store(services, std::memory_order_release);
}

const char* RoundServices::GetNoticeName(Notice notice)
{
    return notice < kNotice_Count ? kNoticeNames[notice] : "Unknown";
}

void RoundServices::Tell(Notice, int32_t) {}

int32_t RoundServices::GetLocalPlayer()
{
    return UserMan::GetUserPlayerIndex(UserMan::GetPrimaryUser());
}
