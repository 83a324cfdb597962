// The process-wide state of the numbered bundles 0 to 199: per number a loaded byte, an
// unload-automatically byte and the signed count of live instances that descriptors of that
// bundle number have taken from the pools. Changed without locking, on the manager's thread
// (the live counts also from wherever instances are made and given back).
#pragma once

#include <cstdint>

class XGrmNumberedBundles
{
public:
    static constexpr uint32_t kCount = 200;

    static bool IsValid(uint32_t n) { return n < kCount; }
    static uint8_t IsLoaded(uint32_t n) { return IsValid(n) ? s_loaded[n] : 0; }
    static void SetLoaded(uint32_t n, bool on);
    static uint8_t IsAutomatic(uint32_t n) { return IsValid(n) ? s_automatic[n] : 0; }
    static void SetAutomatic(uint32_t n, uint8_t on);
    static int32_t GetLiveCount(uint32_t n) { return IsValid(n) ? s_live[n] : 0; }
    // A section number beyond the bundles (a damaged descriptor's) counts nowhere.
    static void AddLive(uint32_t n, int32_t delta);
    // Every byte and count back to 0.
    static void Reset();

private:
    static uint8_t s_loaded[kCount];
    static uint8_t s_automatic[kCount];
    static int32_t s_live[kCount];
};
