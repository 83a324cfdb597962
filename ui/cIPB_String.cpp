/*
 * Copies a path with plain separators; null gives an empty string.
 */
#include "ui/cIPB_String.h"

#include <string>

XString cIPB_String::NormalisePath(const char* path)
{
    std::string text;
    for (const char* at = path != nullptr ? path : ""; *at != '\0'; ++at)
    {
        const char c = *at;
        // Only pairs merge: "a///b" becomes "a//b".
        if ((c == '\\' || c == '/') && at[1] == c)
            ++at;
        text.push_back(c == '\\' ? '/' : c);
    }
    return XString(text.c_str());
}
