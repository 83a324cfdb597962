// cIPB_String: the UI base library's text helpers for paths.
#pragma once

#include "XBase/XString.h"

namespace cIPB_String
{
// The path with its separators made plain: a doubled backslash or a doubled slash becomes one,
// then every backslash becomes a slash.
XString NormalisePath(const char* path);
} // namespace cIPB_String
