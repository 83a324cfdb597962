// The roots in [0, 1] the weighted-curve evaluator inverts time with: a table of polynomials
// with their roots, worked out by hand, and the clamps at both ends of the interval.
#include <gtest/gtest.h>

#include <vector>

#include "XSAnim/XAnimPolynomialRoots.h"

namespace
{
// One row of the table. The roots are compared by index, so they stand in ascending order and the
// list needs at least count entries; a count of 0 or -1 goes with an empty list.
struct Case
{
    const char* what;
    std::vector<float> coefficients; // c0 first
    bool clampLow;
    bool clampHigh;
    int count;
    std::vector<float> roots;
};

TEST(XAnimPolynomialRoots, FindsTheRootsInTheUnitIntervalInAscendingOrder)
{
    // The cubic of the first two rows is (t - 0.25)(t - 0.5)(t - 0.75) multiplied out, and 6 + 11t
    // + 6t^2 + t^3 is (t + 1)(t + 2)(t + 3). The paired rows near 0 and 1 differ only in the clamp
    // flags: 1e-8 + t has its root at -1e-8, reported as 0 when clamped and dropped when not.
    const Case cases[] = {
        {"three roots", {-0.09375f, 0.6875f, -1.5f, 1.0f}, true, true, 3, {0.25f, 0.5f, 0.75f}},
        {"the same, unclamped", {-0.09375f, 0.6875f, -1.5f, 1.0f}, false, false, 3, {0.25f, 0.5f, 0.75f}},
        {"a line", {-1.0f, 2.0f}, false, false, 1, {0.5f}},
        {"a falling line", {0.75f, -1.0f}, true, true, 1, {0.75f}},
        {"every coefficient negligible", {0.0f, 0.0f, 0.0f, 0.0f}, true, true, -1, {}},
        {"a constant", {5.0f}, true, true, 0, {}},
        {"roots only below the interval", {6.0f, 11.0f, 6.0f, 1.0f}, true, true, 0, {}},
        {"a line just below 0, clamped onto it", {1e-8f, 1.0f}, true, true, 1, {0.0f}},
        {"a line just below 0, unclamped", {1e-8f, 1.0f}, false, false, 0, {}},
        {"a line just above 1, clamped onto it", {-1.0000001f, 1.0f}, true, true, 1, {1.0f}},
        {"a line just above 1, unclamped", {-1.0000001f, 1.0f}, false, false, 0, {}},
        {"a negligible leading term lowers the degree", {-0.5f, 1.0f, 0.0f, 1e-12f}, true, true, 1, {0.5f}},
        {"a double root at a turn", {0.25f, -1.0f, 1.0f}, true, true, 1, {0.5f}},
        {"a root at 0, clamped", {0.0f, 1.0f, 1.0f}, true, true, 1, {0.0f}},
        {"a root at 1, clamped", {-2.0f, 1.0f, 1.0f}, true, true, 1, {1.0f}},
        {"a monotonic time polynomial", {-0.4375f, 0.5f, 1.0f, -0.5f}, true, true, 1, {0.5f}},
        {"a degree the solver does not take", {1.0f, -2.0f, 1.0f, 0.0f, 1.0f}, true, true, 0, {}},
    };
    for (const Case& c : cases)
    {
        float roots[8] = {};
        // Counts the coefficients as written, so the row ending in 1e-12 is still passed as a
        // cubic.
        const int degree = static_cast<int>(c.coefficients.size()) - 1;
        const int count = FindPolynomialRoots(c.coefficients.data(), degree, c.clampLow, c.clampHigh, roots);
        // Ends the test on a wrong count, which could otherwise take the loop past the end of
        // c.roots.
        ASSERT_EQ(count, c.count) << c.what;
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-6f) << c.what << " root " << i;
    }
}
} // namespace
