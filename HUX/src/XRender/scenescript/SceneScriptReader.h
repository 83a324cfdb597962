// SceneScriptReader: the lexical side of the scene-script parser, a cursor over the script
// text. Blanks are space, tab, line feed and carriage return; comments are "//" to the end of
// the line and "/*" to the next "*/" (or the text's end). Keywords match as prefixes of the
// rest of the text, with no blanks skipped inside them. Nothing reads past the terminator.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class SceneScriptReader
{
public:
    // text is zero-terminated and outlives the reader.
    explicit SceneScriptReader(const char* text);

    bool AtEnd() const { return m_pos >= m_end; }
    // The next character, or '\0' at the end.
    char Peek() const { return AtEnd() ? '\0' : *m_pos; }
    const char* Position() const { return m_pos; }
    // Moves on by n characters, stopping at the end.
    void Advance(uint32_t n);

    // Skips any run of blanks and comments.
    void SkipBlanks();
    // Moves past keyword when the text continues with it; the next character is not examined.
    bool Match(const char* keyword);
    // Skips blanks and comments, then reads a string between single or double quotes (it may be
    // empty or span lines; there are no escapes), then skips blanks and comments again. A
    // string that is missing or reaches the end leaves out and the position unchanged.
    bool ReadQuoted(XString* out);
    // The number reader's value, then past the run of "1234567890-" that starts here.
    int32_t ReadInteger();
    // Moves to the next occurrence of c (not past it); false, at the end, when there is none.
    bool SkipTo(char c);
    // The raw text from here up to the next c (not included), then moves onto c; false and
    // nothing moved when no c follows.
    bool ReadUntil(char c, XString* out);

    // The line (from 1) the position is on.
    uint32_t GetLine() const;

private:
    const char* m_text;
    const char* m_pos;
    const char* m_end;
};
