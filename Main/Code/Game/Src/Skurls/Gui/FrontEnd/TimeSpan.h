// Time spans: a duration in milliseconds written in one of nine fixed forms, from days down to
// hundredths of a second, for the results, challenge, statistics and timer fields of the
// screens. A form shows only the units it names: the larger ones are dropped, not carried.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

enum TimeSpanForm : uint32_t
{
    kTimeSpan_DaysToHundredths = 0,   // dd:hh:mm:ss.cc
    kTimeSpan_HoursToHundredths = 1,  // hh:mm:ss.cc
    kTimeSpan_MinutesToHundredths = 2,// mm:ss.cc
    kTimeSpan_Seconds = 3,            // ss.cc
    kTimeSpan_Hundredths = 4,         // c
    kTimeSpan_DaysToSeconds = 5,      // dd:hh:mm:ss
    kTimeSpan_TotalHours = 6,         // hours of all days:mm:ss
    kTimeSpan_MinutesToSeconds = 7,   // mm:ss
    kTimeSpan_WholeSeconds = 8,       // s
    kTimeSpan_FormCount = 9,
};

// The form written into out; a form above 8 leaves out as it was.
void FormatTimeSpan(uint32_t ms, XString& out, uint32_t form);
// The same for a count of seconds or of milliseconds, truncated to whole milliseconds.
void FormatTimeSpanSeconds(XString& out, uint32_t form, float seconds);
void FormatTimeSpanMs(XString& out, uint32_t form, float ms);
// The entry the screens' data fields call by; it only forwards.
void FormatTimeSpanField(uint32_t ms, XString& out, uint32_t form);

// A float truncated towards zero into 32 unsigned bits: below 0, or no number, gives 0, and a
// value past the largest (infinity among them) gives 0xFFFFFFFF.
uint32_t TruncateToUnsigned(float value);
