// A pause of the fake-manager harness's log: while one lives, the fakes record nothing. A
// benchmark times the game's own work with it, not the log's formatting and its one lock, which
// every worker of a pooled run would queue on. Pauses nest.
#pragma once

namespace MatchHarness
{
class PausedLog
{
public:
    PausedLog();
    ~PausedLog();
    PausedLog(const PausedLog&) = delete;
    PausedLog& operator=(const PausedLog&) = delete;
};
} // namespace MatchHarness
