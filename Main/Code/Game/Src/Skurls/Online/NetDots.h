// NetDots: the stall display of an online match. A stall begins when the network clock holds
// the game and ends when it lets it go; the waiting indication shows from half a second after
// the outermost stall began (at once for a stall that asks for it), and a stall of a second or
// more is reported to the analytics with its reason and whole seconds. Stalls nest. The
// network clock enables the display while its match channel is open. Main thread only; ticks
// are milliseconds of HuxGetTickCount, compared unsigned.
#pragma once

#include <cstdint>

namespace NetDots
{
enum StallReason : int32_t
{
    kReason_Unknown = 0,
    kReason_WaitForPlayer = 1,
    kReason_Desync = 2,
};
constexpr uint32_t kNoTick = 0xFFFFFFFFu;
constexpr uint32_t kShowDelayMs = 500;
constexpr uint32_t kReportMs = 1000;

// Both reset the display (no stall, nothing showing) and set or clear the enabled flag.
void Enable();
void Disable();
bool IsEnabled();

// While enabled: showing while a stall is open and the tick has reached its show tick (or the
// stall asked to show at once), across a wrap of the tick as well.
void Update();
void UpdateAt(uint32_t now);
bool IsShowing();
// A stall is open (begun and not yet ended).
bool IsStalled();
int32_t GetNestingCount();

void BeginStall(int32_t reason, bool atOnce);
void BeginStallAt(int32_t reason, bool atOnce, uint32_t now);
// Closes one level; the outermost (or any, forced) closes the stall. An end with no stall open
// changes nothing and reports nothing.
void EndStall(bool force);
void EndStallAt(bool force, uint32_t now);

// "Unknown", "Wait For Player", "Desync"; "Invalid" for any other number.
const char* GetReasonName(int32_t reason);
// The last stall long enough to be reported; seconds -1 before any.
struct StallReport
{
    int32_t reason = kReason_Unknown;
    int32_t seconds = -1;
};
StallReport GetLastReport();

// Back to the start of a process: disabled, no stall, no report.
void Reset();
} // namespace NetDots
