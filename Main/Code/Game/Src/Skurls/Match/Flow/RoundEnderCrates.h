// RoundEnderCrates: the round ender a crate-collection mission names in its description. It
// judges the round exactly as the base round ender does; what makes collecting crates win is
// decided by the mission's events and the challenge criteria. The round logic makes it by the
// description's class id. Its one reserved byte keeps the allocator's fill.
#pragma once

#include "Skurls/Match/Flow/BaseRoundEnder.h"

// Fixed for good: descriptions in files and from peers name it.
extern const CLSID CLSID_RoundEnderCrates;

class RoundEnderCrates : public BaseRoundEnder
{
public:
    // Nothing: not even the base's.
    void Initialise() override;
    // 1.
    int32_t GetRunState() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit RoundEnderCrates(HuxClass* record = GetStaticClass());
    ~RoundEnderCrates() override = default;

private:
    // Never written.
    uint8_t m_reserved;
};
