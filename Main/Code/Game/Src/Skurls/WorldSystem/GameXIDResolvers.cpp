#include "Skurls/WorldSystem/GameXIDResolvers.h"

#include <atomic>

namespace
{
constinit std::atomic<bool> s_registered{false};
}

bool GameXIDResolvers::Register()
{
    return !s_registered.exchange(true, std::memory_order_acq_rel);
}

bool GameXIDResolvers::IsRegistered()
{
    return s_registered.load(std::memory_order_acquire);
}
