// HuxScript::Lexer: the table-driven scanner of datum text, one table lookup per byte over
// 20 states. A lexer lives for one load, over text it does not own; the parser reads tokens
// from it one at a time. White space and '//' comments are skipped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Token.h"
#include "XBase/HuxTypes.h"

namespace HuxScript
{
class Lexer
{
public:
    static constexpr int kStateCount = 20;

    struct State
    {
        int32_t kind;       // token kind when the walk ends here
        uint8_t next[256];  // 0: the byte has no transition
    };

    // The table every lexer walks; built once.
    static const State* GetTable();

    // Character classes of the table ("C" locale), for code that must agree with it: the
    // writer puts only what scans back as one identifier bare, token conversion reads the
    // digits the table took.
    static constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
    static constexpr bool IsHexDigit(int c)
    {
        return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    }
    static constexpr bool StartsIdentifier(int c) { return IsLetter(c) || c == '[' || c == '_'; }
    static constexpr bool ContinuesIdentifier(int c)
    {
        return IsLetter(c) || IsDigit(c) || c == ']' || c == '_';
    }

    // sourceName names the text in messages and in the datums' file fields (may be null).
    Lexer(const char* sourceName, const char* text, const char* end);
    virtual ~Lexer();
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    // The next token that is not white space or a comment; E_FAIL (recorded) on a byte that
    // starts no token, an unfinished "0x" or a number ending in '.'.
    HRESULT Next();

    // The current token, NUL-terminated; strings keep their quotes here. Copied into the token
    // buffer on first asking: the parser reads tokens where they lie in the text.
    const char* GetTokenText() const;
    // The current token's bytes in the text (GetTokenLength of them, not NUL-terminated).
    const char* GetTokenStart() const { return m_tokenStart; }
    size_t GetTokenLength() const { return m_tokenLength; }
    int32_t GetTokenKind() const { return m_tokenKind; }
    int32_t GetTokenLine() const { return m_tokenLine; }
    int32_t GetLine() const { return m_line; }
    // The end of the text the lexer reads.
    const char* GetTextEnd() const { return m_end; }
    const Token& GetSourceName() const { return m_sourceName; }

    // Whether the whole text would scan back as exactly one token of the kind (the writer
    // asks this before it writes a name or value bare).
    static bool IsSingleToken(const char* text, size_t length, int32_t kind);

private:
    bool Reserve(size_t length) const;
    // Copies the current token into the buffer; false when there is no room for it.
    bool FillBuffer() const;

    Token m_sourceName;
    const char* m_position;
    const char* m_end;
    int32_t m_tokenLine;
    int32_t m_line;
    // The token buffer is filled on demand by GetTokenText, hence mutable.
    mutable char* m_buffer;
    mutable size_t m_bufferCapacity;
    mutable bool m_bufferFilled;
    const char* m_tokenStart;
    size_t m_tokenLength;
    int32_t m_tokenKind;
};
} // namespace HuxScript
