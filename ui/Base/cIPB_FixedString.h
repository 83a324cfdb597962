// cIPB_FixedString: a UI text of at most 3,071 characters held inside the object, for texts
// stored by value (data-binding text stores, items and their callbacks) with no allocation.
// Every way of filling it cuts at 3,071 characters, and m_Length always counts what is held.
#pragma once

#include <cstdint>

class cIPB_FixedString
{
public:
    static constexpr int32_t kCapacity = 3071;

    cIPB_FixedString() = default;
    cIPB_FixedString(const char* text) { Set(text); }
    explicit cIPB_FixedString(char c);
    cIPB_FixedString(const cIPB_FixedString& other) = default;
    cIPB_FixedString& operator=(const cIPB_FixedString& other);

    // The first 3,071 characters of the text; empty for null.
    void Set(const char* text);
    void Clear();
    char* GetBuffer() { return m_Buffer; }
    const char* GetBuffer() const { return m_Buffer; }
    int64_t GetLength() const { return m_Length; }
    // A null text equals an empty text; an empty non-null text never equals.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    int32_t Find(const char* text, int32_t start) const;
    // As cIPB_String::Replace; a result past 3,071 characters is cut there.
    int32_t Replace(const char* text, const char* replacement);
    // Formats into the buffer; the formatted length, or -1 when it did not fit or failed.
    int32_t Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ToLower();
    bool NormalisePath();
    // How much of a text a fixed text keeps: at most 3,071 bytes, fewer where the cut would
    // split a character; 0 for null.
    static int64_t HeldLength(const char* text);
    // The cIPB_String hash of a C text, as a signed number; 0 for an empty text.
    static int32_t GetHash(const char* text);

private:
    // Keeps the first 3,071 bytes of `length` (fewer where that would split a character) and
    // terminates.
    void Assign(const char* text, int64_t length);

    char m_Buffer[kCapacity + 1] = {};
    int64_t m_Length = 0;
};
