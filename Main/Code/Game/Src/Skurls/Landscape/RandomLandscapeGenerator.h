// RandomLandscapeGenerator: the service that builds random landscapes from its rules. A replay
// file carries the rules in their text form, so that a played-back match gets the same land.
#pragma once

#include "XBase/XString.h"

namespace RandomLandscapeGenerator
{
// The rules as text (empty until the generator has rules).
XString GetRulesText();
// The generator takes the rules of a text.
void SetRulesText(const char* text);
} // namespace RandomLandscapeGenerator
