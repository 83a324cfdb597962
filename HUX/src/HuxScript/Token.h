// HuxScript::Token: the immutable, reference-counted text that carries every datum name and
// value, with its lexical kind and a cached case-insensitive name hash in a header in front of
// the characters. One shared empty token stands for "no text". Counts change atomically,
// since a holder may release its copy outside the datum lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

namespace HuxScript
{
// Token kinds, as the lexer classifies text.
enum TokenKind : int32_t
{
    kToken_None = 0,        // the empty token, end of input, an unfinished token
    kToken_Skip = 1,        // white space and comments; never stored
    kToken_Identifier = 2,
    kToken_String = 3,      // quoted text, stored without its quotes; also every text set by code
    kToken_Signed = 4,      // an integer written with a leading sign
    kToken_Unsigned = 5,    // decimal or hexadecimal
    kToken_Real = 6,
    kToken_Punctuation = 7,
};

// The case-insensitive name hash: 5381, then h = (h * 33) ^ byte for each byte taken as a
// signed 8-bit value, with ASCII upper case lowered first.
uint32_t Hash(const char* text, size_t length);
uint32_t Hash(const char* text);

class Token
{
public:
    Token() noexcept;
    // A copy of the text with the kind; null or empty text gives the empty token (kind 0).
    Token(int32_t kind, const char* text);
    Token(int32_t kind, const char* text, size_t length);
    Token(const Token& other) noexcept;
    Token(Token&& other) noexcept;
    Token& operator=(const Token& other) noexcept;
    Token& operator=(Token&& other) noexcept;
    ~Token();

    // Replaces this token by a new one (or the empty token); the old one is released.
    void Set(int32_t kind, const char* text);
    void Set(int32_t kind, const char* text, size_t length);
    // Back to the empty token.
    void Clear();

    size_t GetLength() const { return static_cast<size_t>(GetHeader()->length); }
    const char* GetText() const { return m_text; }
    int32_t GetKind() const { return GetHeader()->kind; }
    bool IsEmpty() const { return GetHeader()->length == 0; }
    // Computed on first use and cached in the header.
    uint32_t GetHash() const;
    // Holders of this text (the empty token answers 1: it is never counted or freed).
    int32_t GetRefCount() const;

    // Hashes first, then the texts ignoring case.
    bool operator==(const Token& other) const;
    bool operator!=(const Token& other) const { return !(*this == other); }
    // Against plain text: the case-insensitive comparison alone.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    // ---- conversions; failures are recorded in the error record and answer E_FAIL ----
    // Kinds 5, and 4 without a '-'; strtoul with the base taken from the text. The low
    // 32 bits are written before a too-large value fails.
    HRESULT ToNumber(uint32_t* out) const;
    // Kinds 4 and 5; strtol base 10. Writes the low 32 bits, then fails outside 32 bits.
    HRESULT ToNumber(int32_t* out) const;
    // Kinds 4 to 6; strtod narrowed to 32 bits. An infinity is written, then fails.
    HRESULT ToNumber(float* out) const;
    // "true" or "false" ignoring case, any kind.
    HRESULT ToBool(bool* out) const;
    // The text; never fails.
    HRESULT ToString(XString* out) const;
    // {XXXXXXXX-XXXX-XXXX-XXXXXXXXXXXXXXXX}, exactly 37 characters.
    HRESULT ToGuid(GUID* out) const;
    // Formats into a 2,048-byte buffer and becomes a new token of the kind; a result longer
    // than 2,047 characters is refused and leaves the empty token.
    HRESULT PrintF(int32_t kind, const char* format, ...) __attribute__((format(printf, 3, 4)));

private:
    friend class TokenCache;
    friend class TokenReleases;

    struct Header
    {
        int32_t refCount;
        int32_t kind;
        uint32_t hash; // 0 until computed
        uint32_t pool; // the storage's size class in the token pool; 0 for the allocator's
        uint64_t length;
    };
    struct EmptyBlock;
    static EmptyBlock s_empty;

    Header* GetHeader() const { return reinterpret_cast<Header*>(m_text) - 1; }
    void AddRef() const;
    void ReleaseText();
    static char* NewText(int32_t kind, const char* text, size_t length);
    // The same, in the token pool's storage when the text is short; under the datum lock.
    static char* NewPooledText(int32_t kind, const char* text, size_t length);
    static void FreeText(Header* header);
    static char* EmptyText();

    char* m_text;
};
} // namespace HuxScript
