// Gui::Text: a game text with tokens to fill, as the commentary and the screens give it ("%s
// lost %TeamName%!"). A token stands between percent signs or between hash signs; the caller
// replaces it by name with the value, then shows the characters.
#pragma once

#include "XBase/XString.h"

namespace Gui
{
class Text
{
public:
    Text() = default;
    explicit Text(const XString& text) : m_text(text) {}

    // Every "%token%" and "#token#" becomes the value (not scanned again).
    void ReplaceToken(const char* token, const char* value);
    const char* CStr() const { return m_text; }
    const XString& GetString() const { return m_text; }

private:
    XString m_text;
};
} // namespace Gui
