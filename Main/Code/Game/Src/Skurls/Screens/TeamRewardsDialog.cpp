#include "Skurls/Screens/TeamRewardsDialog.h"

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"

namespace
{
constexpr uint32_t kMsg_Accept = 2;
constexpr uint32_t kMsg_Cancel = 3;
// The dialog's own follow-up for a closing answer.
constexpr uint32_t kClose = 3;
} // namespace

uint32_t UIDialog_TeamRewards(cIP2_2DP*, cIP2_2DP*, uint32_t message)
{
    if (message != kMsg_Accept && message != kMsg_Cancel)
        return 0;
    // Without the cache there is no working copy to keep or drop; the dialog still closes.
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        if (message == kMsg_Accept)
            cache->CommitRewardSlots(true);
        else
            cache->LoadRewardSlots(UserMan::GetPrimaryUser());
    }
    return kClose;
}
