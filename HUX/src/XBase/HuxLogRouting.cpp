/*
 * Keeps the flag word and turns it into second-sink attachments on both channel sets. Flags stored
 * before routing is ready are only remembered, and marking it ready applies nothing, so
 * HuxSetDebugOutputFlags must be called afterwards for them to reach the streams. The getters read
 * atomics and never wait for a rebuild.
 */
#include "XBase/HuxLogRouting.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "XBase/HuxLogChannelSet.h"

namespace
{
std::atomic<uint32_t> s_debugOutputFlags{kHuxLogDefaultFlags};
std::atomic<bool> s_routingReady{false};
// One rebuild at a time, whichever thread asks.
constinit std::mutex s_rebuildLock;

struct FlagRoute
{
    // Selects the second channel set, not the second sink; each route switches a second sink in
    // one of the sets.
    bool second;
    int level;
    uint32_t bit;
};

// The order the levels are rebuilt in.
constexpr FlagRoute kRoutes[] = {
    {true, HuxLogChannelSet::kLevel_Message, kHuxLogSecondMessages},
    {true, HuxLogChannelSet::kLevel_Error, kHuxLogSecondErrors},
    {true, HuxLogChannelSet::kLevel_Warning, kHuxLogSecondWarnings},
    {false, HuxLogChannelSet::kLevel_Message, kHuxLogFirstMessages},
    {false, HuxLogChannelSet::kLevel_Error, kHuxLogFirstErrors},
    {false, HuxLogChannelSet::kLevel_Warning, kHuxLogFirstWarnings},
};
} // namespace

void HuxSetDebugOutputFlags(uint32_t flags)
{
    // Covers the store and the loop, so with two callers the streams end up matching the word
    // stored last.
    std::lock_guard<std::mutex> guard(s_rebuildLock);
    s_debugOutputFlags.store(flags, std::memory_order_release);
    if (!s_routingReady.load(std::memory_order_acquire))
        return;
    for (const FlagRoute& route : kRoutes)
    {
        HuxLogChannelSet& set = route.second ? HuxLogChannelSet::Second() : HuxLogChannelSet::First();
        set.ApplySecondSink(route.level, (flags & route.bit) != 0);
    }
}

uint32_t HuxGetDebugOutputFlags()
{
    return s_debugOutputFlags.load(std::memory_order_acquire);
}

void HuxSetLogRoutingReady(bool ready)
{
    s_routingReady.store(ready, std::memory_order_release);
}

bool HuxIsLogRoutingReady()
{
    return s_routingReady.load(std::memory_order_acquire);
}

uint32_t HuxLogOptionFlags(const char* text)
{
    if (text == nullptr)
        return 0;
    if (std::strcmp(text, "ALL") == 0)
        return 63;
    // 54 is 0x02 + 0x04 + 0x10 + 0x20, warnings and errors in both sets; 20 below keeps only 0x04
    // + 0x10, the errors.
    if (std::strcmp(text, "WARN") == 0)
        return 54;
    if (std::strcmp(text, "ERROR") == 0)
        return 20;
    return 0;
}
