// Stand-ins for the services the screens' callbacks read, shared by their tests: a platform
// module that starts, closes and pumps nothing (a test overrides what its case reports), and a
// rank service whose readiness and rank comparison the case sets.
#pragma once

#include <cstdint>

#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/Platform.h"

class QuietPlatformModule : public Platform::Module
{
public:
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return true; }
    void Pump(uint32_t) override {}
};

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
