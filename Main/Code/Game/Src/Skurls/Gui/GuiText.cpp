#include "Skurls/Gui/GuiText.h"

#include <cstring>
#include <string>

namespace Gui
{
namespace
{
// Whether "<mark>token<mark>" starts at at, for either mark.
bool TokenAt(const char* at, const char* token, size_t tokenLength)
{
    const char mark = at[0];
    return (mark == '%' || mark == '#') && std::strncmp(at + 1, token, tokenLength) == 0 &&
           at[1 + tokenLength] == mark;
}
} // namespace

void Text::ReplaceToken(const char* token, const char* value)
{
    if (token == nullptr || *token == '\0')
        return;
    const char* with = value != nullptr ? value : "";
    const size_t tokenLength = std::strlen(token);
    // One scan for both marks: a value holding a marked token is shown as it is, not filled.
    std::string result;
    bool replaced = false;
    for (const char* at = m_text; *at != '\0';)
    {
        if (TokenAt(at, token, tokenLength))
        {
            result += with;
            at += tokenLength + 2;
            replaced = true;
        }
        else
            result += *at++;
    }
    if (replaced)
        m_text = result.c_str();
}
} // namespace Gui
