#include "Skurls/Landscape/RandomLandscapeGenerator.h"

namespace
{
XString& Rules()
{
    static XString rules;
    return rules;
}
} // namespace

namespace RandomLandscapeGenerator
{
XString GetRulesText()
{
    return Rules();
}

void SetRulesText(const char* text)
{
    Rules() = text;
}
} // namespace RandomLandscapeGenerator
