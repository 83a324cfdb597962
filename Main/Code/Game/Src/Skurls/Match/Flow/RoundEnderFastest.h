// RoundEnderFastest: the round ender a fastest-time mission names in its description. It judges
// the round exactly as the base round ender does; the fastest time is judged by the mission's
// events and the challenge criteria. The round logic makes it by the description's class id.
// Its one reserved byte keeps the allocator's fill.
#pragma once

#include "Skurls/Match/Flow/BaseRoundEnder.h"

// Fixed for good: descriptions in files and from peers name it.
extern const CLSID CLSID_RoundEnderFastest;

class RoundEnderFastest : public BaseRoundEnder
{
public:
    // The task's own (nothing).
    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit RoundEnderFastest(HuxClass* record = GetStaticClass());
    ~RoundEnderFastest() override = default;

private:
    // Never written.
    uint8_t m_reserved;
};
