#include "Skurls/Match/Flow/RoundServices.h"

#include "Skurls/Input/UserMan.h"

namespace
{

#define HUX_ROUND_NOTICE_NAME(name) #name,
constexpr const char* kNoticeNames[] = {HUX_ROUND_NOTICES(HUX_ROUND_NOTICE_NAME)};
#undef HUX_ROUND_NOTICE_NAME
static_assert(sizeof(kNoticeNames) / sizeof(kNoticeNames[0]) == RoundServices::kNotice_Count,
              "a name a notice");
} // namespace

const char* RoundServices::GetNoticeName(Notice notice)
{
    return notice < kNotice_Count ? kNoticeNames[notice] : "Unknown";
}

void RoundServices::Tell(Notice, int32_t) {}

int32_t RoundServices::GetLocalPlayer()
{
    return UserMan::GetUserPlayerIndex(UserMan::GetPrimaryUser());
}
