/*
 * Looks up named engine settings in a fixed table of text pairs and turns the text into numbers on
 * each call. GetBool goes through GetInt, which passes the built-in table to GetIntFrom; that
 * scans the records in order and hands the matching text to ParseValue. Nothing is cached.
 */
#include "XBase/XEngineSettings.h"

#include <cstddef>

namespace
{
// The record with the null key must stay last, since the scan in GetIntFrom has no other end.
const EngineSetting kEngineSettings[] = {
    {"DRM.MaxInstances", "6050"},
    {"DRM.MaxHooks", "128"},
    {"MRS.MaxMessages", "128"},
    {"MRS.MaxInterests", "128"},
    {"GRM.MaxBitmaps", "50"},
    {"GRM.MaxMeshes", "1500"},
    {"GRM.MaxCustom", "1500"},
    {"GRM.MaxSpriteSets", "120"},
    {"GRM.MaxParticleSet", "0"},
    {"GRM.MaxText", "500"},
    {"GRM.MaxNulls", "10"},
    {"Core.MessageBufferSize", "1024"},
    {"Core.MaxTasks", "128"},
    {"Core.MaxLogicTasks", "64"},
    {"Core.MaxServiceTasks", "35"},
    {"HUX.HuxClass.InstanceIdTag", "0"},
    {"HUX.HuxClass.StacktraceTag", "0"},
    {"HUX.LogFile", "1"},
    {"HUX.FileBuffering", "1"},
    {nullptr, nullptr},
};

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII only: keys are program text, and the reader's locale must not change what matches.
bool KeysMatch(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
    {
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
    }
    // Equal only if both strings ended together: "Core" against "Core.MaxTasks" stops at the
    // terminator and '.', so a prefix does not match.
    return *a == *b;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

const EngineSetting* GetEngineSettings()
{
    return kEngineSettings;
}

int32_t XEngineSettings::GetInt(const char* key, int32_t defaultValue)
{
    return GetIntFrom(GetEngineSettings(), key, defaultValue);
}

bool XEngineSettings::GetBool(const char* key, bool defaultValue)
{
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

int32_t XEngineSettings::GetIntFrom(const EngineSetting* table, const char* key, int32_t defaultValue)
{
    if (table == nullptr || key == nullptr)
        return defaultValue;
    for (const EngineSetting* setting = table; setting->Key != nullptr; ++setting)
    {
        // The first match wins, and a record with a null value gives 0 rather than the default.
        if (KeysMatch(setting->Key, key))
            return setting->Value != nullptr ? ParseValue(setting->Value) : 0;
    }
    return defaultValue;
}

int32_t XEngineSettings::ParseValue(const char* text)
{
    while (IsSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Accumulate towards the limit and stop there: a long digit run must not overflow.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        // The value is at most 2147483648 here, so the product fits 64 bits; "99999999999" is cut
        // to 2147483647 at its tenth digit and stays there.
        value = value * 10 + (*text - '0');
        if (value > limit)
            value = limit;
    }
    return static_cast<int32_t>(negative ? -value : value);
}
