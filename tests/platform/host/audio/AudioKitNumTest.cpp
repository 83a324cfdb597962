// The call log's numbers read as printf's "%g" wrote them, which the tests that search the log
// spell out: six significant digits, exponents where printf puts them, signed zero, NaN and
// infinities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "audio/AudioKitState.h"

TEST(AudioKitNum, WritesEachNumberAsPrintfsShortestSixDigitForm)
{
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -7.0,
                             0.1,
                             2.5,
                             1.0f / 3.0f,
                             123456.0,
                             1234567.0,
                             999999.5,
                             0.0001,
                             0.00001234567,
                             1e300,
                             -4.9406564584124654e-324,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan(""),
                             1920.0 * 0.5,
                             -960.25f};
    for (double value : values)
    {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(AudioKitDetail::Num(value), std::string(expected)) << "for " << expected;
    }
}
