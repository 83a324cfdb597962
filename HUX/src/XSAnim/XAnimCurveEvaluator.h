// The evaluation of one animation curve at one clip time: Hermite cubics between the keys of
// unweighted curves, Bezier segments with a monotonic time polynomial inverted numerically for
// weighted ones, and the infinity settings outside the keys. The evaluator is the working
// storage; each animation instance owns one and overwrites it on every call, so instances
// sharing a library evaluate on several threads at once without writing into the library.
#pragma once

#include "XSAnim/IXAnimClipLibrary.h"

constexpr float kAnimCurveOneThird = 0.33333334f;     // tangent to control-point scale
constexpr float kAnimCurveTwoThirds = 0.6666667f;     // linear-time test
constexpr float kAnimCurveFourThirds = 1.3333334f;    // monotonic constraint
constexpr float kAnimCurveVerticalSlope = 5729578.0f; // a tangent without time component
constexpr float kAnimCurveEpsilon = 1.1920929e-7f;    // 2^-23

class XAnimCurveEvaluator
{
public:
    // The curve at clip time t; 0 for no channel or no keys. Infinity settings 5 to 7 name no
    // continuation and hold the end keys like kInfinityConstant.
    float EvaluateCurve(const XAnimChannelRecord* channel, float t);
    // The curve outside its keys: before the first (before) or after the last.
    float EvaluateInfinity(const XAnimChannelRecord* channel, bool before, float t);
    // Constrains a weighted segment's time control points so time grows monotonically, and
    // sets the time and value polynomials below; nothing when the segment has no length.
    void PrepareWeightedSegment(float x[4], float y[4]);

    // ---- working storage: what the last evaluation left ----
    bool IsStep = false;   // the segment held its first key's value
    bool IsLinear = false; // weighted: time control points at exactly one and two thirds
    float X0 = 0.0f;       // times of the segment's first and last control points
    float X3 = 0.0f;
    // Hermite: C0 value, C1 slope at X0, C2 and C3 of the cubic in t - X0. Weighted: the time
    // polynomial's coefficients for u^0 .. u^3 on the normalised segment.
    float C0 = 0.0f;
    float C1 = 0.0f;
    float C2 = 0.0f;
    float C3 = 0.0f;
    float Y0 = 0.0f; // weighted: the value polynomial's coefficients for u^0 .. u^3
    float Y1 = 0.0f;
    float Y2 = 0.0f;
    float Y3 = 0.0f;

private:
    // Well-formed curves continue into their key range at the first step (a rounding may need
    // a second); keys out of order could bounce between the two ends forever.
    static constexpr int kMaxContinuations = 4;

    float Evaluate(const XAnimChannelRecord* channel, float t, int continuations);
    float Continue(const XAnimChannelRecord* channel, bool before, float t, int continuations);
    float EvaluateHermite(const float x[4], const float y[4], float t);
    float EvaluateWeighted(float x[4], float y[4], float t);
};
