// XString: the engine's one string type, a copy-on-write byte string (UTF-8 by convention)
// that is a single pointer to its characters; a small header in front of them holds the
// reference count, length and capacity. Names, paths, messages and string fields all use it.
// Counts are not atomic: strings are handed between threads, never shared by two at once.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The header in front of a string's characters, in one malloc block with them. The header's
// capacity is always exact as the string's rules make it; the block may hold more. How much
// (the room) is a word in front of the header, the block's first four bytes, so that an append
// finds it without asking the allocator and without a store of its own. The shared empty
// representation's room is its capacity, so nothing ever grows into it.
struct XStringRep
{
    uint32_t refCount; // XString values (and other holders) pointing here
    uint32_t length;   // bytes before the terminator
    uint32_t capacity; // bytes in the character area, terminator included

    char* data() { return reinterpret_cast<char*>(this + 1); }
    const char* data() const { return reinterpret_cast<const char*>(this + 1); }

    // Plain (non-locking) read-modify-write. The relaxed atomic form keeps the shared empty
    // representation's racy updates from other threads defined; lost updates there are harmless
    // because its count never frees it.
    uint32_t AddRef()
    {
        std::atomic_ref<uint32_t> count(refCount);
        const uint32_t n = count.load(std::memory_order_relaxed) + 1;
        count.store(n, std::memory_order_relaxed);
        return n;
    }
    uint32_t Release()
    {
        std::atomic_ref<uint32_t> count(refCount);
        const uint32_t n = count.load(std::memory_order_relaxed) - 1;
        count.store(n, std::memory_order_relaxed);
        if (n == 0)
            Free();
        return n;
    }
    uint32_t GetRefCount() const { return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(refCount)).load(std::memory_order_relaxed); }

    // Bytes the character area may grow to in place (capacity or more).
    uint32_t GetRoom() const
    {
        uint32_t room;
        std::memcpy(&room, reinterpret_cast<const char*>(this) - kRoomBytes, sizeof(room));
        return room;
    }
    static constexpr uint32_t kRoomBytes = sizeof(uint32_t);

    // Frees the block unless it is the shared empty representation.
    void Free();
    // A new exact representation (capacity length + 1, count 1) with its terminator written.
    static XStringRep* Allocate(uint32_t length) { return Allocate(length, length + 1); }
    // The same with a larger character area (capacity > length). room asks for a block whose
    // area may grow to that many bytes before it must be replaced.
    static XStringRep* Allocate(uint32_t length, uint32_t capacity, uint64_t room = 0);
};

// The shared empty representation, in the program's data: {count 1, length 0, capacity 1, ""},
// after a room of 1.
struct XStringEmptyBlock
{
    uint32_t room;
    XStringRep header;
    char text[4];
};
extern XStringEmptyBlock g_HuxEmptyRep;

class XString
{
public:
    XString() noexcept : m_pchData(g_HuxEmptyRep.text) { GetRep()->AddRef(); }
    XString(const XString& other) noexcept : m_pchData(other.m_pchData) { GetRep()->AddRef(); }
    // Takes the source's reference; the source is left empty.
    XString(XString&& other) noexcept : m_pchData(other.m_pchData)
    {
        other.m_pchData = g_HuxEmptyRep.text;
        g_HuxEmptyRep.header.AddRef();
    }
    // Null or "" share the empty representation.
    XString(const char* text); // NOLINT: implicit on purpose, strings are built from literals everywhere
    // The text "%ld" gives.
    explicit XString(long value);
    explicit XString(int value) : XString(static_cast<long>(value)) {}
    // The text "%f" gives (six decimals).
    explicit XString(double value);
    ~XString() { GetRep()->Release(); }

    // Adds to the source first, so assigning a string to itself is safe.
    XString& operator=(const XString& other) noexcept
    {
        XStringRep* rep = other.GetRep();
        rep->AddRef();
        GetRep()->Release();
        m_pchData = rep->data();
        return *this;
    }
    XString& operator=(XString&& other) noexcept
    {
        if (this != &other)
        {
            GetRep()->Release();
            m_pchData = other.m_pchData;
            other.m_pchData = g_HuxEmptyRep.text;
            g_HuxEmptyRep.header.AddRef();
        }
        return *this;
    }
    XString& operator=(const char* text)
    {
        Assign(text);
        return *this;
    }
    void Assign(const char* text);

    // ---- queries: none of these detaches ----
    operator const char*() const { return m_pchData; }
    // Writes go straight into the representation, shared or not.
    operator char*() { return m_pchData; }
    uint32_t GetLength() const { return GetRep()->length; }
    bool IsEmpty() const { return GetRep()->length == 0; }
    // Bytes whose top two bits are not 10.
    uint32_t GetCharCount() const;
    // strcmp with the text.
    int Compare(const char* text) const;
    // Byte index at or after start, -1 when absent.
    int FindChar(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;

    XStringRep* GetRep() const { return reinterpret_cast<XStringRep*>(m_pchData) - 1; }

    // ---- in-place changes: each detaches a shared representation first ----
    XString& operator+=(const char* text);
    XString& operator+=(const XString& text);
    // A zero byte appends nothing.
    XString& operator+=(char c)
    {
        // Room left in a block of our own: the common case of reading text byte by byte. The
        // pointer is read once: the bytes written could otherwise be taken to change it.
        char* const data = m_pchData;
        XStringRep* rep = reinterpret_cast<XStringRep*>(data) - 1;
        const uint32_t length = rep->length;
        // The room is never below the capacity (and the empty representation's is its
        // capacity, 1), so one test covers a larger capacity kept from before as well.
        if (c == '\0' || rep->GetRefCount() != 1 || rep->GetRoom() <= length + 1)
            return AppendCharSlow(c);
        // Exactly one more byte of capacity when the string is at its capacity.
        const uint32_t capacity = rep->capacity;
        rep->capacity = capacity > length + 1 ? capacity : length + 2;
        data[length] = c;
        data[length + 1] = '\0';
        rep->length = length + 1;
        return *this;
    }
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Output longer than 1,023 bytes is cut there.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void MakeLower();
    void MakeUpper();
    // n at most the length (larger keeps the whole string).
    void Truncate(uint32_t n);
    // Keeps the first n UTF-8 characters.
    void TruncateChars(uint32_t n);
    // First / last n bytes (clamped) of source, which may share this string's representation.
    void AssignLeft(const XString& source, uint32_t n);
    void AssignRight(const XString& source, uint32_t n);
    // The same with n counted in UTF-8 characters; the source may be this string.
    void AssignLeftChars(const XString& source, uint32_t n);
    void AssignRightChars(const XString& source, uint32_t n);
    // Zero-terminated 32-bit wide text (null means empty); the low 16 bits of each become UTF-8.
    void AssignWide(const wchar_t* text);
    // Every non-overlapping occurrence, left to right; inserted text is not scanned again.
    void Replace(const char* find, const char* with);
    void ReplaceFirst(const char* find, const char* with);
    // A fresh representation of length n (terminated at n) for the caller to fill.
    char* GetBufferSetLength(uint32_t n);

    // ---- new strings: the source is unchanged ----
    XString Left(uint32_t n) const;
    XString Right(uint32_t n) const;
    XString Mid(uint32_t pos, uint32_t n) const;
    XString MidChars(uint32_t charPos, uint32_t count) const;
    // Appends every non-empty piece between delimiters to list, in order; null list: nothing.
    void Split(char delimiter, std::vector<std::string>* list) const;

    // Points at the empty representation without adding to its count: the count it starts
    // with is this reference. Only HuxEmptyString is made this way, before any dynamic init;
    // the tag can be made by nothing else.
    class AdoptEmptyTag
    {
        friend struct XStringStatics;
        constexpr AdoptEmptyTag() = default;
    };
    constexpr explicit XString(AdoptEmptyTag) : m_pchData(g_HuxEmptyRep.text) {}

private:
    // length bytes of text; 0 gives the shared empty representation.
    XString(const char* text, uint32_t length);
    // The characters of a new exact representation (or the empty one, with a reference).
    static char* NewChars(const char* text, uint32_t length);
    static char* NewFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Makes the representation writable for a result of `needed` bytes before the terminator.
    // keep: bytes of the current content carried into a new block (0 when replacing it).
    // A new block is exact unless reserve asks for more. Answers the characters to fill; the
    // length and terminator are already set (nothing is written into the empty representation).
    char* PrepareWrite(uint32_t needed, uint32_t keep, uint32_t reserve = 0);
    void ShareEmpty();
    void AssignBytes(const char* text, uint32_t length);
    void AppendBytes(const char* text, uint32_t length);
    XString& AppendCharSlow(char c);
    // Byte index where UTF-8 character number n begins (the length when there are fewer).
    uint32_t ByteIndexOfChar(uint32_t n) const;

    char* m_pchData;
};

// Process-wide empty string: the name accessors that must answer a reference answer this one.
extern XString HuxEmptyString;

inline bool operator==(const XString& a, const XString& b) { return a.Compare(b) == 0; }
inline bool operator!=(const XString& a, const XString& b) { return a.Compare(b) != 0; }
inline bool operator==(const XString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator!=(const XString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator==(const char* a, const XString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const char* a, const XString& b) { return b.Compare(a) != 0; }
// The key order of maps and trees keyed by strings.
inline bool operator<(const XString& a, const XString& b) { return a.Compare(b) < 0; }

XString operator+(const XString& a, const XString& b);
XString operator+(const XString& a, const char* b);
