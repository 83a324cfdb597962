#include "Skurls/Gui/GuiText.h"

namespace Gui
{
void Text::ReplaceToken(const char* token, const char* value)
{
    if (token == nullptr || *token == '\0')
        return;
    const char* with = value != nullptr ? value : "";
    for (const char mark : {'%', '#'})
    {
        XString marked;
        marked += mark;
        marked += token;
        marked += mark;
        m_text.Replace(marked, with);
    }
}
} // namespace Gui
