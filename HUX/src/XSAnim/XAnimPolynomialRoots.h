// The real roots in [0, 1] of a small polynomial, as the curve evaluator needs them to invert
// the time polynomial of a weighted (Bezier) segment: the derivative's roots cut [0, 1] into
// monotonic pieces, and each piece whose ends change sign holds one root, found by Brent's
// method. Pure arithmetic on 32-bit floats; allocates nothing.
#pragma once

constexpr int kAnimRootMaxDegree = 3;

// Roots of c[0] + c[1] u + ... + c[degree] u^degree in [0, 1], written in ascending order to
// roots, which must hold degree + 1 entries. clampLow / clampHigh let roots just outside 0 / 1
// count (moved onto the end) and accept the end itself as a root. Answers the number of roots,
// -1 when every coefficient is negligible, 0 for a degree outside 0 .. kAnimRootMaxDegree.
int FindPolynomialRoots(const float* c, int degree, bool clampLow, bool clampHigh, float* roots);
