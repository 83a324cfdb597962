/*
 * Builds the list of language tags from the environment, in order of preference and without
 * duplicates. Each locale name goes through TagFromLocaleName, and AddUnique drops the empty tags
 * it gives for unusable names.
 */
#include "host/NSLocale.h"

#include <cstdlib>

namespace host
{
namespace
{
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void AddUnique(std::vector<std::string>& list, const std::string& tag)
{
    if (tag.empty())
        return;
    for (const std::string& held : list)
    {
        if (held == tag)
            return;
    }
    list.push_back(tag);
}
} // namespace

std::string NSLocale::TagFromLocaleName(const std::string& name)
{
    // Codeset and modifier are no part of a language tag.
    const std::string base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX")
        return std::string();
    // Only letters and separators pass, so a name with a digit such as "es_419" gives no tag.
    for (char c : base)
    {
        if (!IsLetter(c) && c != '_' && c != '-')
            return std::string();
    }
    std::string tag = base;
    for (char& c : tag)
    {
        if (c == '_')
            c = '-';
    }
    if (tag.front() == '-')
        return std::string();
    return tag;
}

std::vector<std::string> NSLocale::preferredLanguages()
{
    std::vector<std::string> list;
    if (const char* languages = std::getenv("LANGUAGE"))
    {
        std::string text = languages;
        size_t start = 0;
        // start may equal the size after a trailing colon; substr then gives an empty text. For
        // "en_GB:fr" the passes take "en_GB" from 0 and "fr" from 6.
        while (start <= text.size())
        {
            const size_t end = text.find(':', start);
            AddUnique(list, TagFromLocaleName(text.substr(start, end == std::string::npos ? std::string::npos
                                                                                          : end - start)));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
        {
            // The first one set decides, as the C library's message catalogue lookup does.
            AddUnique(list, TagFromLocaleName(value));
            // Stops even when the value gave no tag: LC_ALL=C hides LANG=fr_FR, and the list falls
            // back to "en" if LANGUAGE added nothing.
            break;
        }
    }
    if (list.empty())
        list.push_back("en");
    return list;
}
} // namespace host
