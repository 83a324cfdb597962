#include "XBase/HuxLogLineGuard.h"

#include <mutex>

namespace
{
// Constant-initialised, and its destructor does nothing: a thread that logs while the process
// ends still finds a valid lock.
constinit std::mutex s_logLock;
// How often this thread holds the lock: only the outermost guard takes and gives it back.
thread_local uint32_t t_depth = 0;
} // namespace

HuxLogLineGuard::HuxLogLineGuard()
{
    if (t_depth++ == 0)
        s_logLock.lock();
}

HuxLogLineGuard::~HuxLogLineGuard()
{
    if (--t_depth == 0)
        s_logLock.unlock();
}
