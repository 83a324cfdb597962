// Real local users in the first slots for a match test, their Gui indices drawn from a clock the
// test fixes: at microsecond c the first user takes Gui index (c + 1) mod 12, the next one up.
// Make it before the rig (the rig's seats are taken down first) and the users go with it.
#pragma once

#include <cstdint>

#include "Skurls/Input/UserMan.h"

namespace MatchHarness
{
class SeatedUsers
{
public:
    explicit SeatedUsers(uint32_t count, int64_t clock)
    {
        s_clock = clock;
        UserMan::SetMicrosecondSource(&Clock);
        UserMan::Initialise();
        for (uint32_t i = 0; i < count; ++i)
            UserMan::AddLocalUser();
    }
    ~SeatedUsers()
    {
        UserMan::Shutdown();
        UserMan::SetMicrosecondSource(nullptr);
    }
    SeatedUsers(const SeatedUsers&) = delete;
    SeatedUsers& operator=(const SeatedUsers&) = delete;

private:
    static int64_t Clock() { return s_clock; }
    static inline int64_t s_clock = 0;
};
} // namespace MatchHarness
