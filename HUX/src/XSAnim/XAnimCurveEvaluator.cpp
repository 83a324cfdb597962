/*
 * Computes a keyed curve's value at one time and keeps the last computed segment's coefficients in
 * the evaluator's own fields. Evaluate hands a time outside the keys to Continue when the
 * channel's infinity setting continues the curve; otherwise it finds the enclosing key pair by
 * binary search. Continue extrapolates a line, holds an end key, or folds the time back into the
 * key range and calls Evaluate again, with a counter that ends the recursion. Between two keys the
 * weighted flag picks the Hermite cubic or the Bezier segment, whose polynomials
 * PrepareWeightedSegment must set first.
 */
#include "XSAnim/XAnimCurveEvaluator.h"

#include <cmath>
#include <cstdint>

#include "XMath/XMathFunctions.h"
#include "XSAnim/XAnimPolynomialRoots.h"

namespace
{
// The settings that continue a curve; 0 and the unnamed 5 to 7 hold the end keys.
bool Continues(uint32_t infinity)
{
    return infinity >= kInfinityLinear && infinity <= kInfinityOscillate;
}

// Halves the count and looks for a remainder: 4 gives 2.0 and is even, 3 gives 1.5 and is not.
// Staying in float spares a very large count an integer conversion that could overflow.
bool IsEven(float cycles)
{
    float whole = 0.0f;
    return std::modf(cycles * 0.5f, &whole) == 0.0f;
}
} // namespace

float XAnimCurveEvaluator::EvaluateCurve(const XAnimChannelRecord* channel, float t)
{
    return Evaluate(channel, t, 0);
}

float XAnimCurveEvaluator::EvaluateInfinity(const XAnimChannelRecord* channel, bool before, float t)
{
    return Continue(channel, before, t, 0);
}

float XAnimCurveEvaluator::Evaluate(const XAnimChannelRecord* channel, float t, int continuations)
{
    if (channel == nullptr || channel->Keys.empty())
        return 0.0f;
    const std::vector<XAnimKey>& keys = channel->Keys;
    const int64_t n = static_cast<int64_t>(keys.size());
    // Tested before the static flag, so a static channel with a continuing setting still goes
    // through Continue. Once the continuations are used up, the time falls through to the static
    // test and the search, which do not recurse.
    if (continuations < kMaxContinuations)
    {
        if (Continues(XAnimPreInfinity(channel->Bits)) && t < keys[0].Time)
            return Continue(channel, true, t, continuations);
        if (Continues(XAnimPostInfinity(channel->Bits)) && t > keys[n - 1].Time)
            return Continue(channel, false, t, continuations);
    }
    if ((channel->Bits & kAnimChannel_IsStatic) != 0)
        return keys[0].Value;

    // An exact key time answers that key; otherwise lo ends on the key after t.
    int64_t lo = 0;
    int64_t hi = n - 1;
    while (lo <= hi)
    {
        const int64_t mid = (lo + hi) / 2;
        if (keys[mid].Time > t)
            hi = mid - 1;
        else if (keys[mid].Time == t)
            return keys[mid].Value;
        else
            lo = mid + 1;
    }
    if (lo == 0)
        return keys[0].Value;
    if (lo == n)
        return keys[n - 1].Value;

    // The search returned on equal times, so a.Time < t < b.Time holds strictly and the segment's
    // length is never zero in the divisions below.
    const XAnimKey& a = keys[lo - 1];
    const XAnimKey& b = keys[lo];
    // Only the tangent leaving a decides a step; the one arriving at b is not looked at. X0 to Y3
    // keep what an earlier segment left.
    if (a.OutTangentX == 0.0f && a.OutTangentY == 0.0f)
    {
        IsStep = true;
        return a.Value;
    }
    IsStep = false;
    // A third of each tangent gives the inner Bezier points: a key at (0, 5) with out tangent (3,
    // 6) puts the second point at (1, 7).
    float x[4] = {a.Time, a.Time + a.OutTangentX * kAnimCurveOneThird,
                  b.Time - b.InTangentX * kAnimCurveOneThird, b.Time};
    float y[4] = {a.Value, a.Value + a.OutTangentY * kAnimCurveOneThird,
                  b.Value - b.InTangentY * kAnimCurveOneThird, b.Value};
    if ((channel->Bits & kAnimChannel_IsWeighted) == 0)
        return EvaluateHermite(x, y, t);
    return EvaluateWeighted(x, y, t);
}

float XAnimCurveEvaluator::EvaluateHermite(const float x[4], const float y[4], float t)
{
    X0 = x[0];
    const float m1 = x[1] - x[0] == 0.0f ? kAnimCurveVerticalSlope : (y[1] - y[0]) / (x[1] - x[0]);
    const float m2 = x[3] - x[2] == 0.0f ? kAnimCurveVerticalSlope : (y[3] - y[2]) / (x[3] - x[2]);
    const float dx = x[3] - x[0];
    const float dy = y[3] - y[0];
    const float w = 1.0f / (dx * dx);
    // Solved so that the cubic meets both keys with slopes m1 and m2. For keys (0, 0) and (2, 4)
    // with flat tangents, C3 is -1 and C2 is 3, so t = 1 gives 3 - 1 = 2, halfway up.
    C3 = w * (dx * m1 + dx * m2 - dy - dy) / dx;
    C2 = w * (dy + 2.0f * dy - dx * m1 - dx * m1 - dx * m2);
    C1 = m1;
    C0 = y[0];
    const float s = t - X0;
    return C0 + s * (C1 + s * (s * C3 + C2));
}

float XAnimCurveEvaluator::EvaluateWeighted(float x[4], float y[4], float t)
{
    PrepareWeightedSegment(x, y);
    float u;
    if (t == X0)
        u = 0.0f;
    else if (t == X3)
        u = 1.0f;
    else
        u = (t - X0) / (X3 - X0);

    // The curve parameter v whose time is u; time is linear in v when the control points sit
    // at the thirds.
    float v = u;
    if (!IsLinear)
    {
        const float time[4] = {C0 - u, C1, C2, C3};
        float roots[kAnimRootMaxDegree + 1];
        // Moving u into the constant term turns time(v) = u into a root search. Any count other
        // than one leaves v at 0, which yields the first key's value.
        v = FindPolynomialRoots(time, 3, true, true, roots) == 1 ? roots[0] : 0.0f;
    }
    return Y0 + v * (Y1 + v * (v * Y3 + Y2));
}

float XAnimCurveEvaluator::Continue(const XAnimChannelRecord* channel, bool before, float t,
                                    int continuations)
{
    if (channel == nullptr || channel->Keys.empty())
        return 0.0f;
    const std::vector<XAnimKey>& keys = channel->Keys;
    const XAnimKey& first = keys.front();
    const XAnimKey& last = keys.back();
    const float t0 = first.Time;
    const float t1 = last.Time;
    const float range = t1 - t0;
    // A single key has no cycle to repeat and no length to divide by, so it holds its value even
    // under the linear setting.
    if (range == 0.0f)
        return first.Value;

    // Whole cycles past the key range and the distance into the current one.
    const float q = (t - (t1 < t ? t1 : t0)) / range;
    float whole = 0.0f;
    const float fraction = std::modf(q, &whole);
    const float d = range * std::fabs(fraction);
    const float cycles = std::fabs(whole) + 1.0f;
    const float rise = last.Value - first.Value;

    const uint32_t type = before ? XAnimPreInfinity(channel->Bits) : XAnimPostInfinity(channel->Bits);
    float at;
    switch (type)
    {
    case kInfinityLinear:
        if (before)
        {
            if (first.InTangentX == 0.0f)
                return first.Value;
            return first.Value - (t0 - t) * first.InTangentY / first.InTangentX;
        }
        if (last.OutTangentX == 0.0f)
            return last.Value;
        return last.Value + (t - t1) * last.OutTangentY / last.OutTangentX;
    case kInfinityCycle:
    case kInfinityCycleRelative:
        // Before the keys a cycle is entered from its end, so the distance counts back from t1:
        // with keys from 0 to 2, t = -0.5 reads the curve at 1.5.
        at = before ? t1 - d : t0 + d;
        break;
    case kInfinityOscillate:
        // Even cycles run the keys the same way as the first cycle past them, odd ones back.
        if (before)
            at = IsEven(cycles) ? t1 - d : t0 + d;
        else
            at = IsEven(cycles) ? t0 + d : t1 - d;
        break;
    default:
        // Constant, and the settings without a continuation: the end key holds.
        return before || (channel->Bits & kAnimChannel_IsStatic) != 0 ? first.Value : last.Value;
    }
    // Rounding can put the folded time just outside the keys, and Evaluate then continues once
    // more; the raised counter bounds that.
    const float value = Evaluate(channel, at, continuations + 1);
    if (type != kInfinityCycleRelative)
        return value;
    // Shifting by the rise once per cycle joins the copies end to end: values running from 1 to 4
    // with cycles at 2 add 6.
    return before ? value - cycles * rise : value + cycles * rise;
}

void XAnimCurveEvaluator::PrepareWeightedSegment(float x[4], float y[4])
{
    const float dx = x[3] - x[0];
    if (dx == 0.0f)
        return;
    const float p = (x[1] - x[0]) / dx;
    const float q = (x[2] - x[0]) / dx;
    IsLinear = q == kAnimCurveTwoThirds && p == kAnimCurveOneThird;

    // A handle pointing backwards in time is first pulled onto its own key's time.
    float P = p > 0.0f ? p : 0.0f;
    float Q = q < 1.0f ? q : 1.0f;
    // Pull the time control points back inside the region where time grows monotonically.
    // Either point past its own end of the segment can fold time back: P beyond 1, or Q below
    // 0 (R = 1 - Q beyond 1), which the constraint below handles alike.
    if (P > 1.0f || Q < 0.0f)
    {
        float R = 1.0f - Q;
        if (R < 0.0f)
            R = 0.0f;
        if (P > 1.0f || R > 1.0f)
        {
            // D = 0 is an ellipse in P and R, and a positive D lies outside it, where time would
            // run backwards for part of the segment.
            const float D = P * (P - 2.0f + R) + R * (R - 2.0f) + 1.0f;
            if (D + kAnimCurveEpsilon > 0.0f)
            {
                if (P + kAnimCurveEpsilon < kAnimCurveFourThirds)
                {
                    const float B = P - 2.0f;
                    // The ellipse equation solved for R at this P. The value under the root equals
                    // P(4 - 3P), so it needs P between 0 and 4/3. With P = 1.2 the bounds are
                    // about 0.054 and 0.746, so R = 0 is raised to 0.054 and Q becomes 0.946.
                    const float root = XMath::Sqrt(B * B - 4.0f * ((P - 1.0f) * (P - 1.0f)));
                    const float root1 = (root - B) * 0.5f;
                    if (R + kAnimCurveEpsilon > root1)
                    {
                        R = root1 - kAnimCurveEpsilon;
                    }
                    else
                    {
                        const float root2 = (-B - root) * 0.5f + kAnimCurveEpsilon;
                        if (R < root2)
                            R = root2;
                    }
                }
                else
                {
                    // No R fits a P beyond 4/3, so both move to the ellipse's outermost point in
                    // P, just inside it.
                    P = kAnimCurveFourThirds - kAnimCurveEpsilon;
                    R = kAnimCurveOneThird - kAnimCurveEpsilon;
                }
            }
        }
        Q = 1.0f - R;
    }

    // A moved control point keeps its tangent's direction.
    if (P != p)
    {
        x[1] = dx * P + x[0];
        if (p != 0.0f)
            y[1] = y[0] + P * (y[1] - y[0]) / p;
    }
    if (Q != q)
    {
        x[2] = dx * Q + x[0];
        // A handle with no time extent (q = 1) has no slope to preserve and would divide by zero,
        // so its value stays.
        if (q != 1.0f)
            y[2] = y[3] - (1.0f - Q) * (y[3] - y[2]) / (1.0f - q);
    }

    X0 = x[0];
    X3 = x[3];
    // Time is normalised to run from 0 to 1, so C1 + C2 + C3 is 1. Control points at the thirds
    // give 1, 0, 0, which is time equal to v.
    C0 = 0.0f;
    C1 = 3.0f * P;
    C2 = 3.0f * (Q - 2.0f * P);
    C3 = 1.0f - 3.0f * Q + 3.0f * P;
    Y0 = y[0];
    Y1 = 3.0f * (y[1] - y[0]);
    Y2 = 3.0f * ((y[2] - y[1]) - (y[1] - y[0]));
    Y3 = (y[3] - y[2]) - (y[2] - y[1]) - ((y[2] - y[1]) - (y[1] - y[0]));
}
