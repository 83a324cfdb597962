// cIPB_Script: reads a small text file, or a text in memory, into a list of lines, dropping
// blank lines, "//" comments and the characters that cannot begin a line. Its users (the font
// manager's special-character list, subtitle files) walk the lines themselves. A line keeps at
// most 2,047 characters; the rest of a longer line is dropped. Also here: the UI base library's
// in-place lower-casing and its conversions between UTF-8 and wide text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Base/cIPB_String.h"

class cIPB_ScriptLine
{
public:
    explicit cIPB_ScriptLine(const char* text) : m_Text(text) {}
    virtual ~cIPB_ScriptLine() = default;

    cIPB_String m_Text;
};

class cIPB_Script
{
public:
    static constexpr uint32_t kLineBufferSize = 2048;

    cIPB_Script() = default;
    virtual ~cIPB_Script() = default;
    cIPB_Script(const cIPB_Script&) = delete;
    cIPB_Script& operator=(const cIPB_Script&) = delete;

    // Appends the lines of the file; false (with a warning) for a bad path or an unreadable file.
    virtual bool Load(const char* path);
    // Appends the lines of a zero-terminated text made with array new, which the script frees.
    virtual bool ParseBuffer(char* text);
    // Moves the position past comments and characters that cannot begin a line.
    static void SkipToToken(const char* data, uint32_t* position, uint32_t size);
    static bool CanBeginLine(char c);

    bool IsLoaded() const { return m_bLoaded; }
    uint32_t GetLineCount() const { return static_cast<uint32_t>(m_Lines.size()); }
    const cIPB_ScriptLine* GetLine(uint32_t index) const
    {
        return index < m_Lines.size() ? m_Lines[index].get() : nullptr;
    }

private:
    // Appends the lines of `size` bytes of data, then frees the data and marks the script loaded.
    void Parse(char* data, uint32_t size);

    bool m_bLoaded = false;
    std::vector<std::unique_ptr<cIPB_ScriptLine>> m_Lines;
};

// Lower-cases the string in place; answers it.
char* cIPB_ToLowerText(char* text);
// With decode, UTF-8 into UTF-16 units (a pair above U+FFFF); without, one unit a byte. An
// invalid or cut sequence gives one U+FFFD. Answers the number of units.
uint32_t cIPB_UTF8ToWide(const char* text, std::wstring* out, bool decode);
// Each wide character (a UTF-16 pair joined) as UTF-8; surrogates alone and values above
// U+10FFFF give U+FFFD. Answers the number of bytes.
uint32_t cIPB_WideToUTF8(const wchar_t* text, std::string* out);
