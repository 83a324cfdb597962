// cIPB_String: the UI base library's owned C string. Every UI reader keeps its names, paths and
// texts in one; it also carries the path operations and the name hash that keys the root and
// resource lookups. A string is empty when it holds no buffer or only the terminator; both forms
// behave alike except in GetString, which answers null only for the first. Work is on bytes.
#pragma once

#include <cstdint>

class cIPB_String
{
public:
    cIPB_String() = default;
    cIPB_String(const char* text);
    cIPB_String(const cIPB_String& other);
    ~cIPB_String();
    cIPB_String& operator=(const cIPB_String& other);

    // A copy of the text; a null or empty text leaves the string null.
    void Set(const char* text);
    void Clear();
    // The buffer itself: null for a null string, never for an empty one.
    const char* GetString() const { return m_pBuffer; }
    const char* GetBuffer() const { return m_pBuffer; }
    bool IsEmpty() const { return m_pBuffer == nullptr || m_pBuffer[0] == '\0'; }
    bool IsSet() const { return !IsEmpty(); }
    int32_t GetLength() const;
    // The byte at a position from 0 to the length (the terminator there); 0 anywhere else.
    char GetAt(int32_t position) const;

    void Append(const char* text);
    void Append(const cIPB_String& text) { Append(text.m_pBuffer); }
    void Append(char c);
    cIPB_String operator+(const cIPB_String& other) const;

    bool operator==(const cIPB_String& other) const;
    bool operator!=(const cIPB_String& other) const { return !(*this == other); }
    // 0 when equal, else 1: an equality test, not an order.
    int32_t Compare(const cIPB_String& other) const { return *this == other ? 0 : 1; }
    // A null text equals an empty string; an empty non-null text never equals.
    bool operator==(const char* text) const;
    int32_t Compare(const char* text) const { return *this == text ? 0 : 1; }

    cIPB_String Left(int32_t count) const;
    cIPB_String Right(int32_t count) const;
    int32_t FindChar(char c, int32_t start) const;
    int32_t Find(const char* text, int32_t start) const;
    int32_t ReplaceChar(char from, char to);
    // One left-to-right pass; the replacement is never searched again. Answers the count.
    int32_t Replace(const char* text, const char* replacement);
    // printf into a 10,240-byte scratch; the formatted length, or -1 when cut or failed.
    int32_t Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void TrimLeft();
    void TrimRight();
    void ToUpper();
    void ToLower();
    uint32_t GetHash() const { return GetHash(m_pBuffer); }
    // The hash of a C text (0 for null or empty); shared with cIPB_FixedString.
    static uint32_t GetHash(const char* text);

    // Doubled back-slashes to one, "//" to "/", then every back-slash to "/".
    bool NormalisePath();
    bool IsAbsolutePath() const;
    bool GetExtension();
    static bool GetExtension(const cIPB_String& source, cIPB_String& out);
    bool GetDirectory();
    static bool GetDirectory(const cIPB_String& source, cIPB_String& out);
    bool GetFileName();
    static bool GetFileName(const cIPB_String& source, cIPB_String& out);
    bool RemoveExtension();
    static bool GetFileTitle(const cIPB_String& source, cIPB_String& out);

    static constexpr int32_t kFormatScratch = 10240;

private:
    // Takes a buffer made with array new (or null) in place of the current one.
    void Adopt(char* buffer);
    // A new buffer holding `length` bytes of `text` and a terminator.
    static char* Copy(const char* text, int32_t length);

    char* m_pBuffer = nullptr;
};
