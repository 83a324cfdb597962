// The achievements a gamer has earned, queued for the portal to send once it is built.
#include "Skurls/Online/PlatformHandles.h"

namespace HuxPlatform
{
namespace
{
std::vector<PendingAchievement>& Queue()
{
    static std::vector<PendingAchievement>* queue = new std::vector<PendingAchievement>;
    return *queue;
}
} // namespace

void Gamer::AwardAchievement(const char* name) const
{
    if (name != nullptr && m_set)
        Queue().push_back({m_code, XString(name), false, 0, 0});
}

void Gamer::ProgressAchievement(const char* name, int32_t value, int32_t total) const
{
    if (name != nullptr && m_set)
        Queue().push_back({m_code, XString(name), true, value, total});
}

const std::vector<PendingAchievement>& GetPendingAchievements()
{
    return Queue();
}

void ClearPendingAchievements()
{
    Queue().clear();
}
} // namespace HuxPlatform
