// Stand-ins for the services the screens' callbacks read, shared by their tests: the quiet
// platform module (a test overrides what its case reports), and a rank service whose readiness
// and rank comparison the case sets.
#pragma once

#include <cstdint>

#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Skurls/Online/NetRank.h"

class FakeRank : public NetRank
{
public:
    bool IsReady() const override { return ready; }
    uint32_t CompareRanks() const override { return compare; }
    void Reset() override { ++resets; }
    bool ready = false;
    uint32_t compare = 0;
    int resets = 0;
};
