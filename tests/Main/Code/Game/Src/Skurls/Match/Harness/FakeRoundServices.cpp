/*
 * While an instance lives it is the installed RoundServices. Notices are logged, and those listed
 * in forwarded also reach the base class. Saved values are kept as text in one map under
 * "section/key", which the integer and float accessors share.
 */
#include "FakeRoundServices.h"

#include <cstdlib>
#include <string>

#include "FakeLog.h"

namespace MatchHarness
{
FakeRoundServices::FakeRoundServices()
{
    RoundServices::Install(this);
}

FakeRoundServices::~FakeRoundServices()
{
    RoundServices::Install(nullptr);
}

void FakeRoundServices::Tell(Notice notice, int32_t argument)
{
    Record("Round.%s(%d)", GetNoticeName(notice), argument);
    if (forwarded.count(notice) != 0)
        RoundServices::Tell(notice, argument);
}

uint32_t FakeRoundServices::GetSavedUint(const char* section, const char* key)
{
    // A missing key reads as 0, and so does text that doesn't begin with a number.
    auto found = saved.find(std::string(section) + "/" + key);
    return found != saved.end() ? uint32_t(std::strtoul(found->second.c_str(), nullptr, 10)) : 0;
}

void FakeRoundServices::SetSavedUint(const char* section, const char* key, uint32_t value)
{
    saved[std::string(section) + "/" + key] = std::to_string(value);
    Record("Save.%s/%s=%u", section, key, value);
}

float FakeRoundServices::GetSavedFloat(const char* section, const char* key)
{
    auto found = saved.find(std::string(section) + "/" + key);
    return found != saved.end() ? std::strtof(found->second.c_str(), nullptr) : 0.0f;
}

void FakeRoundServices::SetSavedFloat(const char* section, const char* key, float value)
{
    // std::to_string writes six decimals, so 0.0000001f is stored as "0.000000" and reads back as
    // 0.
    saved[std::string(section) + "/" + key] = std::to_string(value);
    Record("Save.%s/%s=%.4f", section, key, double(value));
}

} // namespace MatchHarness
