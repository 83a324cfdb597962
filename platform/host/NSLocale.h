// The host's locale: the user's preferred languages as language tags ("en-GB"), taken from the
// environment the way a desktop session states them: LANGUAGE (a colon-separated list) first,
// then LC_ALL, LC_MESSAGES and LANG. "C", "POSIX" and an empty environment give "en".
#pragma once

#include <string>
#include <vector>

namespace host
{
class NSLocale
{
public:
    // Never empty: "en" when the environment names nothing usable.
    static std::vector<std::string> preferredLanguages();

    // "en_GB.UTF-8@euro" → "en-GB"; "" for "C", "POSIX" and text without a language.
    static std::string TagFromLocaleName(const std::string& name);
};
} // namespace host
