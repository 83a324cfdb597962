// The time spans as the screens write them: each form's units and its substitutions (a whole
// hour as 60 minutes, a whole minute as 60 seconds, a second day's first hour as 24), the larger
// units dropped, forms past the ninth writing nothing, and counts in seconds or milliseconds that
// do not fit the unsigned milliseconds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Skurls/Gui/FrontEnd/TimeSpan.h"

namespace
{
// Picks which of the three entry points a case goes through: the unsigned count, the float seconds
// or the float milliseconds.
enum class Input
{
    kMs,
    kSeconds,
    kFloatMs,
};

struct Case
{
    const char* what;
    Input input;
    // A double holds every 32-bit count exactly, up to 4294967295, and can also carry the
    // fractions, NaN and infinity that the float inputs are given.
    double amount;
    uint32_t form;
    const char* expected;
};

std::string Written(const Case& c)
{
    // The starting text tells a form that writes nothing apart from one that writes an empty
    // string.
    XString out("untouched");
    switch (c.input)
    {
    case Input::kMs:
        // The cast is defined only for amounts that fit uint32_t, so rows with negative, infinite,
        // NaN or too large amounts must use one of the float inputs.
        FormatTimeSpan(uint32_t(c.amount), out, c.form);
        break;
    case Input::kSeconds:
        FormatTimeSpanSeconds(out, c.form, float(c.amount));
        break;
    case Input::kFloatMs:
        FormatTimeSpanMs(out, c.form, float(c.amount));
        break;
    }
    return static_cast<const char*>(out);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
} // namespace

TEST(TimeSpanTest, EachFormWritesItsUnitsWithItsSubstitutions)
{
    // 90061010 ms is 86400000 + 3600000 + 60000 + 1000 + 10, one of each unit and one hundredth,
    // so form 0 writes 01:01:01:01.01. A substitution needs exactly one of the dropped unit,
    // counted after the larger units are taken out, and zero of the next: 3600000 in form 2 gives
    // 60 minutes, while 7200000 gives 00. 5e6 seconds would be 5e9 ms, past 4294967295, and is
    // held at that largest count.
    const Case cases[] = {
        {"nothing, form 2", Input::kMs, 0, 2, "00:00.00"},
        {"a whole hour shows 60 minutes", Input::kMs, 3600000, 2, "60:00.00"},
        {"1 h 1 min 1 s drops the hour", Input::kMs, 3661000, 2, "01:01.00"},
        {"two hours show none", Input::kMs, 7200000, 2, "00:00.00"},
        {"1 h 5 min 3 s", Input::kMs, 3903000, 2, "05:03.00"},
        {"25 h 0 min 10 s shows 60 minutes too", Input::kMs, 90010000, 2, "60:10.00"},
        {"1 d 1 h 1 min 1 s in total hours", Input::kMs, 90061000, 6, "25:01:01"},
        {"below a day the hours alone", Input::kMs, 3661000, 6, "01:01:01"},
        {"a whole day shows 24 hours", Input::kMs, 86400000, 1, "24:00:00.00"},
        {"a day and an hour", Input::kMs, 90000000, 1, "01:00:00.00"},
        {"two whole days show none", Input::kMs, 172800000, 1, "00:00:00.00"},
        {"a whole minute shows 60 seconds", Input::kMs, 60000, 3, "60.00"},
        {"61.5 s", Input::kMs, 61500, 3, "01.50"},
        {"90 s drops the minute", Input::kMs, 90000, 3, "30.00"},
        {"hundredths truncated", Input::kMs, 1234, 4, "23"},
        {"seconds truncated", Input::kMs, 59999, 8, "59"},
        {"a whole minute in whole seconds", Input::kMs, 60000, 8, "60"},
        {"days to hundredths", Input::kMs, 90061010, 0, "01:01:01:01.01"},
        {"days to seconds", Input::kMs, 90061010, 5, "01:01:01:01"},
        {"minutes to seconds, a whole hour", Input::kMs, 3600000, 7, "60:00"},
        {"the largest count", Input::kMs, 4294967295.0, 0, "49:17:02:47.29"},
        {"form 9 writes nothing", Input::kMs, 61500, 9, "untouched"},
        {"nor does any larger", Input::kMs, 61500, 0xFFFFFFFF, "untouched"},
        {"1.5 s", Input::kSeconds, 1.5, 2, "00:01.50"},
        {"a negative count is 0", Input::kSeconds, -1.0, 2, "00:00.00"},
        {"no number is 0", Input::kSeconds, kNaN, 2, "00:00.00"},
        {"past the unsigned range", Input::kSeconds, 5e6, 0, "49:17:02:47.29"},
        {"infinity likewise", Input::kSeconds, kInfinity, 0, "49:17:02:47.29"},
        {"milliseconds truncated", Input::kFloatMs, 61999.9, 3, "01.99"},
        {"negative milliseconds", Input::kFloatMs, -0.5, 8, "0"},
        {"milliseconds past the range", Input::kFloatMs, 1e10, 0, "49:17:02:47.29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c), c.expected) << c.what;
}

TEST(TimeSpanTest, TheFieldsEntryOnlyForwards)
{
    // The bound is inclusive, so the count itself is compared too, as a value past the forms below
    // it.
    for (uint32_t form = 0; form <= kTimeSpan_FormCount; ++form)
    {
        // Equal starting texts let the comparison hold for a form that leaves its output alone.
        XString direct("x"), forwarded("x");
        // 93784567 ms is 1 day, 2 h, 3 min and 4.567 s, a different number in each unit, so a
        // mixed-up unit would show.
        FormatTimeSpan(93784567, direct, form);
        FormatTimeSpanField(93784567, forwarded, form);
        EXPECT_EQ(std::string(direct), std::string(forwarded)) << form;
    }
}
