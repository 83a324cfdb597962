// WSRM_String: the world system's text. Resource paths, names, folders, theme fields and node
// names are held in it, and every world path is built with its path operations. It owns one
// exact-size heap copy of a zero-terminated text; a null pointer is the empty text, and most
// operations that leave nothing store null. Only the constructor from an empty C text keeps an
// allocated empty text; IsEmpty is true for both. Meant for load-time work: every change allocates.
#pragma once

#include <cstdint>

class WSRM_String
{
public:
    WSRM_String() = default;
    // A copy of the text; null gives empty, an empty text an allocated empty text.
    explicit WSRM_String(const char* text);
    // A deep copy; an empty source gives null.
    WSRM_String(const WSRM_String& other);
    WSRM_String(WSRM_String&& other) noexcept;
    ~WSRM_String();

    WSRM_String& operator=(const WSRM_String& other);
    WSRM_String& operator=(WSRM_String&& other) noexcept;

    void Clear();
    // A deep copy; assigning a string to itself changes nothing.
    void Assign(const WSRM_String& other);
    // A copy; null or an empty text gives null.
    void Set(const char* text);

    // The text pointer, null when nothing is held.
    const char* GetBuffer() const { return m_text; }
    // The text, never null: "" when empty.
    const char* GetText() const { return m_text != nullptr ? m_text : ""; }
    bool IsEmpty() const { return m_text == nullptr || m_text[0] == '\0'; }
    bool IsNotEmpty() const { return !IsEmpty(); }
    int GetLength() const;
    // The character at a position inside the text; 0 when empty.
    char CharAt(int position) const;

    void Append(const WSRM_String& other);
    void Append(const char* text);
    // Appending the character 0 changes nothing.
    void AppendChar(char c);
    // At or past the end it appends; into an empty string it sets the text.
    void Insert(int position, const char* text);
    // The first n characters; n negative or at least the length gives a copy.
    WSRM_String Left(int n) const;

    // Index of the first c at or after from (negative counts as 0); -1 when none.
    int Find(char c, int from = 0) const;
    // Index of the first occurrence of the pattern at or after from; -1 when none.
    int FindText(const char* pattern, int from = 0) const;
    // Every non-overlapping occurrence, left to right; answers the number replaced.
    int Replace(const char* pattern, const char* text);
    // In place; answers the number replaced.
    int ReplaceChar(char from, char to);
    // Space, tab, line feed and carriage return.
    void TrimLeft();
    void TrimRight();
    // In place, ASCII letters only.
    void ToUpper();
    void ToLower();

    // True when both are empty or the texts are equal byte for byte.
    bool Equals(const WSRM_String& other) const;
    bool Differs(const WSRM_String& other) const { return !Equals(other); }
    // Null: true when this is empty. Otherwise true only when this is not empty and equal, so
    // an empty string never equals an empty C text.
    bool EqualsText(const char* text) const;
    bool DiffersFromText(const char* text) const;
    // 0 when both are empty or the texts are equal without regard to ASCII case.
    int CompareNoCase(const WSRM_String& other) const;
    // Null: 0 when this is empty. Otherwise non-zero when this is empty, else the comparison.
    int CompareNoCaseText(const char* text) const;

    // The stored 32-bit hash of paths and names, compared before their texts; 0 when empty.
    int32_t Hash() const { return Hash(m_text); }
    static int32_t Hash(const char* text);

    // printf into a 10,240-byte scratch (10,239 characters kept); answers the stored length.
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // out := the text before the last backslash, else before the last slash; empty for neither.
    void GetFolder(WSRM_String& out) const;
    void GetFolder();
    // out := the text after the later of the last backslash and slash; the whole text for neither.
    void GetFileName(WSRM_String& out) const;
    void GetFileName();
    // out := the text after the last dot; false and an empty out when there is none.
    bool GetExtension(WSRM_String& out) const;
    // out := the text with its extension set; the last dot of the whole text is the one changed
    // unless it begins ".\". False and an empty out for an empty text or a null extension.
    bool SetExtension(const char* extension, WSRM_String& out) const;
    bool SetExtension(const char* extension);
    // In place: the file name cut at its last dot.
    void GetBaseName();
    // In place: two backslashes become one, then two slashes one, then backslashes slashes.
    void NormaliseSeparators();
    bool StartsWithSlash() const { return m_text != nullptr && m_text[0] == '/'; }

private:
    // Takes ownership of an allocated text, or null; an empty text is freed and null stored.
    void Adopt(char* text);
    // A new exact copy of n characters of text followed by a terminator; null when out of memory.
    static char* CopyOf(const char* text, int n);

    char* m_text = nullptr;
};
