#include "Skurls/Landscape/RandomLandscapeGenerator.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RandomLandscapeGenerator = {
    0xAA3C0A1B, 0xDC27, 0x4EDE, {0x86, 0xBD, 0xB7, 0xB5, 0x70, 0x86, 0xAD, 0x3F}};

HUX_GAME_CLASS_RECORD(RandomLandscapeGenerator, XServiceClass, Service)

namespace
{
// Kept apart from the service: a replay may set the rules before the service exists.
XString& Rules()
{
    static XString rules;
    return rules;
}
} // namespace

RandomLandscapeGenerator::RandomLandscapeGenerator() : PublishedService(GetStaticClass()) {}

XString RandomLandscapeGenerator::GetRulesText()
{
    return Rules();
}

void RandomLandscapeGenerator::SetRulesText(const char* text)
{
    Rules() = text;
}
