// RewardsMan: the service that hands out the rewards of completed milestones and matches. The
// game flow makes it at boot under the task manager's root; until the rewards are built it
// hands out none.
#pragma once

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_RewardsMan;

class RewardsMan : public PublishedService<RewardsMan>
{
public:
    RewardsMan();
    static HuxClass* GetStaticClass();

    // The customisation rewards, all and unlocked by the gamer; 0 while none is defined.
    uint32_t CountCustomisations() const { return 0; }
    uint32_t CountUnlockedCustomisations(const HuxPlatform::Gamer& gamer) const
    {
        (void)gamer;
        return 0;
    }
    // Whether a reward of the type (0..11) has the asset; false while none is defined.
    bool HasAssetOfType(uint32_t rewardType, const char* asset) const
    {
        (void)rewardType;
        (void)asset;
        return false;
    }

protected:
    ~RewardsMan() override = default;
};
