// The log's one lock. Every write into a log stream (prefix, event-log and time streams) takes
// it, so the sinks behind them (the debug output, a console, a file) are written by one thread
// at a time; a line writer holds it over all the pieces of its line, so lines from pool
// workers, the platform thread and the main thread never interleave. Held again on the same
// thread it only counts (a module's stream writes into a base stream). Take it only once there
// is something to write: a path that logs nothing takes no lock.
#pragma once

class HuxLogLineGuard
{
public:
    HuxLogLineGuard();
    ~HuxLogLineGuard();
    HuxLogLineGuard(const HuxLogLineGuard&) = delete;
    HuxLogLineGuard& operator=(const HuxLogLineGuard&) = delete;
};
