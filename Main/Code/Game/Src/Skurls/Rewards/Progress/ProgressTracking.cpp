#include "Skurls/Rewards/Progress/ProgressTracking.h"

#include <mutex>
#include <string>
#include <vector>

#include <strings.h>

namespace
{
std::mutex g_namesLock;
// Id i + 1 is name i; names are only ever appended, so ids hold for the process.
std::vector<std::string> g_names;
} // namespace

uint32_t ProgressTracking::GetLockId(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    std::lock_guard<std::mutex> guard(g_namesLock);
    for (size_t i = 0; i < g_names.size(); ++i)
        if (strcasecmp(g_names[i].c_str(), name) == 0)
            return uint32_t(i + 1);
    g_names.emplace_back(name);
    return uint32_t(g_names.size());
}

bool ProgressTracking::IsUnlocked(const HuxPlatform::Gamer& gamer, uint32_t lockID)
{
    (void)gamer;
    (void)lockID;
    return false;
}

uint32_t ProgressLockIdFromText(const char* name)
{
    return ProgressTracking::GetLockId(name);
}
