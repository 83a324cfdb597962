/*
 * Splits a millisecond count into clock units once and prints the units that the chosen form calls
 * for. The float entry points first pass through TruncateToUnsigned, and everything ends in
 * FormatTimeSpan, which holds no state between calls.
 */
#include "Skurls/Gui/FrontEnd/TimeSpan.h"

namespace
{
constexpr uint32_t kMsPerDay = 86400000;
constexpr uint32_t kMsPerHour = 3600000;
constexpr uint32_t kMsPerMinute = 60000;
constexpr uint32_t kMsPerSecond = 1000;

struct Parts
{
    int days, hours, minutes, seconds, hundredths;
};

// Each unit is reduced by the next larger one except days, which reach 49 at most in 32 bits. For
// example, 93784567 ms gives 1 day, 2 hours, 3 minutes, 4 seconds and 56 hundredths, the last 7 ms
// being cut off.
Parts Split(uint32_t ms)
{
    return {int(ms / kMsPerDay), int(ms / kMsPerHour % 24), int(ms / kMsPerMinute % 60), int(ms / kMsPerSecond % 60),
            int(ms % kMsPerSecond / 10)};
}

// A whole hour with no minutes shows as 60 minutes in the forms that drop the hours; a whole
// minute likewise as 60 seconds, and a whole day as 24 hours.
int MinutesShown(const Parts& p)
{
    // 3605000 ms therefore reads 60:05 in minutes and seconds, but 3660000 reads 01:00 and two
    // full hours read 00:00.
    return p.hours == 1 && p.minutes == 0 ? 60 : p.minutes;
}

int SecondsShown(const Parts& p)
{
    return p.minutes == 1 && p.seconds == 0 ? 60 : p.seconds;
}

int HoursShown(const Parts& p, uint32_t ms)
{
    // The raw count is needed because p.hours is 0 on every whole day: 24.5 hours shows 24, 25
    // hours shows 1 and 48 hours shows 0.
    return p.hours == 0 && ms >= kMsPerDay && ms < 2 * kMsPerDay ? 24 : p.hours;
}
} // namespace

void FormatTimeSpan(uint32_t ms, XString& out, uint32_t form)
{
    const Parts p = Split(ms);
    switch (form)
    {
    case kTimeSpan_DaysToHundredths:
        out.Format("%02d:%02d:%02d:%02d.%02d", p.days, p.hours, p.minutes, p.seconds, p.hundredths);
        break;
    case kTimeSpan_HoursToHundredths:
        out.Format("%02d:%02d:%02d.%02d", HoursShown(p, ms), p.minutes, p.seconds, p.hundredths);
        break;
    case kTimeSpan_MinutesToHundredths:
        out.Format("%02d:%02d.%02d", MinutesShown(p), p.seconds, p.hundredths);
        break;
    case kTimeSpan_Seconds:
        out.Format("%02d.%02d", SecondsShown(p), p.hundredths);
        break;
    case kTimeSpan_Hundredths:
        out.Format("%d", p.hundredths);
        break;
    case kTimeSpan_DaysToSeconds:
        out.Format("%02d:%02d:%02d:%02d", p.days, p.hours, p.minutes, p.seconds);
        break;
    case kTimeSpan_TotalHours:
        // The width is a minimum, not a limit, so the longest span prints its hours as 1193.
        out.Format("%02d:%02d:%02d", p.hours + 24 * p.days, p.minutes, p.seconds);
        break;
    case kTimeSpan_MinutesToSeconds:
        out.Format("%02d:%02d", MinutesShown(p), p.seconds);
        break;
    case kTimeSpan_WholeSeconds:
        out.Format("%d", SecondsShown(p));
        break;
    default:
        break;
    }
}

uint32_t TruncateToUnsigned(float value)
{
    // Compared so that a value that is no number falls to 0.
    if (!(value > 0.0f))
        return 0;
    // This bound is 2^32, which a float holds exactly; converting a value this large to 32
    // unsigned bits would be undefined.
    if (value >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}

void FormatTimeSpanSeconds(XString& out, uint32_t form, float seconds)
{
    // 1.5 becomes 1500 ms. Past 16777216 ms, about 4.7 hours, a float no longer holds every whole
    // millisecond, so the last digits can be off.
    FormatTimeSpan(TruncateToUnsigned(seconds * 1000.0f), out, form);
}

void FormatTimeSpanMs(XString& out, uint32_t form, float ms)
{
    FormatTimeSpan(TruncateToUnsigned(ms), out, form);
}

void FormatTimeSpanField(uint32_t ms, XString& out, uint32_t form)
{
    FormatTimeSpan(ms, out, form);
}
