/*
 * Implements the cursor by moving one pointer between the start and the end of the text, the end
 * being measured once at construction. Functions that may fail either put the cursor back or, in
 * SkipTo, leave it at the end, and the parser's error lines depend on which. No text is changed;
 * strings handed out are copied from between two positions.
 */
#include "XRender/scenescript/SceneScriptReader.h"

#include <cstring>
#include <string>

#include "XRender/scenescript/SceneSize.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

SceneScriptReader::SceneScriptReader(const char* text) : m_text(text), m_pos(text), m_end(text + std::strlen(text))
{
}

void SceneScriptReader::Advance(uint32_t n)
{
    // The step is cut to what is left: with 5 characters remaining, a step of 9 moves 5.
    const size_t left = static_cast<size_t>(m_end - m_pos);
    m_pos += n < left ? n : left;
}

void SceneScriptReader::SkipBlanks()
{
    for (;;)
    {
        while (!AtEnd() && IsBlank(*m_pos))
            ++m_pos;
        if (m_end - m_pos < 2 || m_pos[0] != '/')
            return;
        if (m_pos[1] == '/')
        {
            // The line feed itself is then skipped as a blank.
            const void* feed = std::memchr(m_pos, '\n', static_cast<size_t>(m_end - m_pos));
            m_pos = feed != nullptr ? static_cast<const char*>(feed) : m_end;
        }
        else if (m_pos[1] == '*')
        {
            const char* close = std::strstr(m_pos + 2, "*/");
            m_pos = close != nullptr ? close + 2 : m_end;
        }
        else
            return; // a '/' that starts no comment: the next element fails to match it
    }
}

bool SceneScriptReader::Match(const char* keyword)
{
    const size_t length = std::strlen(keyword);
    // The length is compared first, so memcmp never reads beyond the end.
    if (static_cast<size_t>(m_end - m_pos) < length || std::memcmp(m_pos, keyword, length) != 0)
        return false;
    m_pos += length;
    return true;
}

bool SceneScriptReader::ReadQuoted(XString* out)
{
    const char* start = m_pos;
    SkipBlanks();
    const char quote = Peek();
    if (quote != '\'' && quote != '"')
    {
        m_pos = start;
        return false;
    }
    // Only the same kind of quote closes the string, so a name in double quotes may contain an
    // apostrophe.
    const void* close = std::memchr(m_pos + 1, quote, static_cast<size_t>(m_end - m_pos - 1));
    if (close == nullptr)
    {
        m_pos = start;
        return false;
    }
    const char* end = static_cast<const char*>(close);
    *out = std::string(m_pos + 1, end).c_str();
    m_pos = end + 1;
    SkipBlanks();
    return true;
}

int32_t SceneScriptReader::ReadInteger()
{
    // Value and extent are both taken from the same position, so the cursor moves only after both
    // are known.
    const int32_t value = ReadSceneNumber(m_pos);
    Advance(SceneNumberExtent(m_pos));
    return value;
}

bool SceneScriptReader::SkipTo(char c)
{
    const void* found = std::memchr(m_pos, c, static_cast<size_t>(m_end - m_pos));
    // On failure the cursor goes to the end, so the error names the last line; ReadUntil stays
    // put, and its error names the line where the element began.
    m_pos = found != nullptr ? static_cast<const char*>(found) : m_end;
    return found != nullptr;
}

bool SceneScriptReader::ReadUntil(char c, XString* out)
{
    const void* found = std::memchr(m_pos, c, static_cast<size_t>(m_end - m_pos));
    if (found == nullptr)
        return false;
    *out = std::string(m_pos, static_cast<const char*>(found)).c_str();
    m_pos = static_cast<const char*>(found);
    return true;
}

uint32_t SceneScriptReader::GetLine() const
{
    uint32_t line = 1;
    for (const char* p = m_text; p < m_pos; ++p)
        line += *p == '\n' ? 1u : 0u;
    return line;
}
