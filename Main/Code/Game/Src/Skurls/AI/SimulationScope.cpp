#include "Skurls/AI/SimulationScope.h"

#include <atomic>

namespace
{
// Read from the physics jobs on pool threads while the logic thread holds the scope.
std::atomic<int> s_depth{0};
} // namespace

bool IsSimulationScopeActive()
{
    return s_depth.load(std::memory_order_acquire) > 0;
}

SimulationScope::SimulationScope()
{
    s_depth.fetch_add(1, std::memory_order_acq_rel);
}

SimulationScope::~SimulationScope()
{
    s_depth.fetch_sub(1, std::memory_order_acq_rel);
}
