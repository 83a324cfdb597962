#include "XSAnim/XAnimPolynomialRoots.h"

#include <cfloat>
#include <cmath>

#include "XSAnim/XAnimCurveEvaluator.h"

namespace
{
// Enough for bisection from width 1 down to the smallest floats.
constexpr int kMaxIterations = 160;

float Horner(const float* c, int degree, float u)
{
    float p = c[degree];
    for (int i = degree - 1; i >= 0; --i)
        p = p * u + c[i];
    return p;
}

bool OppositeSigns(float a, float b)
{
    return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f);
}

// Brent's method on [a, b], where fa and fb have opposite signs: inverse quadratic
// interpolation and secant steps while they stay inside the bracket and shrink it fast
// enough, bisection otherwise; stops within 2 eps |b|.
float Brent(const float* poly, int degree, float a, float b, float fa, float fb)
{
    float c = b;
    float fc = fb;
    float step = 0.0f;
    float previous = 0.0f;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration)
    {
        // Keep the root between b and c.
        if ((fb > 0.0f && fc > 0.0f) || (fb < 0.0f && fc < 0.0f))
        {
            c = a;
            fc = fa;
            step = previous = b - a;
        }
        // b is the best guess so far.
        if (std::fabs(fc) < std::fabs(fb))
        {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        float tolerance = 2.0f * kAnimCurveEpsilon * std::fabs(b);
        if (tolerance == 0.0f)
            tolerance = FLT_MIN;
        const float half = 0.5f * (c - b);
        if (std::fabs(half) <= tolerance || fb == 0.0f)
            return b;
        if (std::fabs(previous) >= tolerance && std::fabs(fa) > std::fabs(fb))
        {
            const float s = fb / fa;
            float p;
            float q;
            if (a == c)
            {
                p = 2.0f * half * s; // secant
                q = 1.0f - s;
            }
            else
            {
                const float qa = fa / fc; // inverse quadratic interpolation
                const float r = fb / fc;
                p = s * (2.0f * half * qa * (qa - r) - (b - a) * (r - 1.0f));
                q = (qa - 1.0f) * (r - 1.0f) * (s - 1.0f);
            }
            if (p > 0.0f)
                q = -q;
            p = std::fabs(p);
            const float limit1 = 3.0f * half * q - std::fabs(tolerance * q);
            const float limit2 = std::fabs(previous * q);
            if (2.0f * p < (limit1 < limit2 ? limit1 : limit2))
            {
                previous = step;
                step = p / q;
            }
            else
            {
                step = half; // the interpolation would leave the bracket or crawl: bisect
                previous = step;
            }
        }
        else
        {
            step = half;
            previous = step;
        }
        a = b;
        fa = fb;
        b += std::fabs(step) > tolerance ? step : std::copysign(tolerance, half);
        fb = Horner(poly, degree, b);
    }
    return b;
}
} // namespace

int FindPolynomialRoots(const float* coefficients, int degree, bool clampLow, bool clampHigh, float* roots)
{
    if (degree < 0 || degree > kAnimRootMaxDegree)
        return 0;

    // Scale so the coefficients' magnitudes sum to 1; negligible ones are measured against T.
    float sum = 0.0f;
    for (int i = 0; i <= degree; ++i)
        sum += std::fabs(coefficients[i]);
    const float tolerance = kAnimCurveEpsilon * static_cast<float>(degree + 1);
    if (sum <= tolerance)
        return -1;
    float c[kAnimRootMaxDegree + 1];
    for (int i = 0; i <= degree; ++i)
        c[i] = coefficients[i] / sum;
    int d = degree;
    while (d > 0 && std::fabs(c[d]) < tolerance)
        --d;

    if (d == 0)
        return 0;
    if (d == 1)
    {
        float u = -c[0] / c[1];
        const bool aboveLow = clampLow ? u > -tolerance : u > tolerance;
        const bool belowHigh = clampHigh ? u < 1.0f + tolerance : u < 1.0f - tolerance;
        if (!aboveLow || !belowHigh)
            return 0;
        if (clampLow && u < 0.0f)
            u = 0.0f;
        if (clampHigh && u > 1.0f)
            u = 1.0f;
        roots[0] = u;
        return 1;
    }

    // The derivative's roots cut [0, 1] into pieces on which the polynomial is monotonic.
    float derivative[kAnimRootMaxDegree];
    for (int i = 0; i < d; ++i)
        derivative[i] = c[i + 1] * static_cast<float>(i + 1);
    float turns[kAnimRootMaxDegree + 1];
    const int turnCount = FindPolynomialRoots(derivative, d - 1, false, false, turns);
    if (turnCount < 0)
        return 0;

    int count = 0;
    float low = 0.0f;
    float lowValue = Horner(c, d, 0.0f);
    if (clampLow && std::fabs(lowValue) <= tolerance)
        roots[count++] = 0.0f;
    bool searchNext = true;
    for (int end = 0; end <= turnCount && count <= d; ++end)
    {
        const bool last = end == turnCount;
        const float high = last ? 1.0f : turns[end];
        const float highValue = Horner(c, d, high);
        const bool endIsRoot = std::fabs(highValue) < tolerance && (!last || clampHigh);
        if (endIsRoot)
        {
            roots[count++] = high;
        }
        else if (searchNext && OppositeSigns(lowValue, highValue))
        {
            const float root = Brent(c, d, low, high, lowValue, highValue);
            // One root found twice, from both sides of a turn, counts once.
            if (count > 0 && root - roots[count - 1] <= tolerance)
                roots[count - 1] = (roots[count - 1] + root) * 0.5f;
            else
                roots[count++] = root;
        }
        // The piece after an interior root starts at that root: nothing more to find there.
        searchNext = !(endIsRoot && !last);
        low = high;
        lowValue = highValue;
    }
    return count;
}
