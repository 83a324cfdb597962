#include "XBase/XString.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(__APPLE__)
#include <malloc/malloc.h>
#endif

constinit XStringEmptyBlock g_HuxEmptyRep = {1, {1, 0, 1}, {0, 0, 0, 0}};

static_assert(offsetof(XStringEmptyBlock, header) == XStringRep::kRoomBytes, "the room word sits right before the header");

struct XStringStatics
{
    static constexpr XString::AdoptEmptyTag kAdopt{};
};

// Its reference is the count the empty representation starts with.
constinit XString HuxEmptyString{XStringStatics::kAdopt};

namespace
{
constexpr uint32_t kFormatBufferSize = 1024; // output is cut at 1,023 bytes

inline bool IsCharStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The design has no error path for an exhausted heap: stop rather than write through null.
[[noreturn]] void OutOfMemory()
{
    std::fputs("XString: out of memory\n", stderr);
    std::abort();
}

// Bytes the allocator really gave the block (at least what was asked; 0 when unknown).
inline size_t BlockSize(void* block)
{
#if defined(__GLIBC__)
    return malloc_usable_size(block);
#elif defined(__APPLE__)
    return malloc_size(block);
#else
    (void)block;
    return 0;
#endif
}

// An exact reallocation that the block's room already covers keeps the block: only the
// capacity changes, to exactly what is asked. A block is made with the room it asked for; what
// the allocator rounded it up by is found out (and kept) only when that room runs out. Never
// called on the empty representation.
inline bool StretchInPlace(XStringRep* rep, uint32_t capacity)
{
    if (rep->GetRoom() < capacity)
    {
        char* block = reinterpret_cast<char*>(rep) - XStringRep::kRoomBytes;
        const size_t given = BlockSize(block);
        const size_t header = XStringRep::kRoomBytes + sizeof(XStringRep);
        if (given < header + capacity)
            return false;
        const size_t rounded = given - header;
        const uint32_t room = rounded < UINT32_MAX ? static_cast<uint32_t>(rounded) : UINT32_MAX;
        std::memcpy(block, &room, sizeof(room));
    }
    rep->capacity = capacity;
    return true;
}

// The block of a representation that is not the shared empty one.
inline void FreeBlock(XStringRep* rep)
{
    std::free(reinterpret_cast<char*>(rep) - XStringRep::kRoomBytes);
}

// The room a block built up by appends asks for: as much again as the content, so that a
// string built piece by piece is copied a logarithmic number of times.
inline uint64_t GrowthRoom(uint32_t needed)
{
    return uint64_t(needed) * 2 + 1;
}

// The room of the first block of a string appended to from empty: a short name or token fits
// (the block is then as large as the allocator's second size).
constexpr uint64_t kFirstRoom = 40;

inline bool PointsInto(const char* p, const char* begin, uint32_t size)
{
    const auto at = reinterpret_cast<uintptr_t>(p);
    const auto start = reinterpret_cast<uintptr_t>(begin);
    return at >= start && at < start + size;
}
} // namespace

// ---- representation -------------------------------------------------------------------------

void XStringRep::Free()
{
    if (this != &g_HuxEmptyRep.header)
        FreeBlock(this);
}

XStringRep* XStringRep::Allocate(uint32_t length, uint32_t capacity, uint64_t room)
{
    constexpr uint64_t kMostRoom = UINT32_MAX - sizeof(XStringRep) - kRoomBytes;
    uint64_t area = room > capacity ? room : capacity;
    if (area > kMostRoom)
        area = kMostRoom > capacity ? kMostRoom : capacity;
    char* block = static_cast<char*>(std::malloc(kRoomBytes + sizeof(XStringRep) + area));
    if (block == nullptr)
        OutOfMemory();
    const uint32_t roomWord = static_cast<uint32_t>(area);
    std::memcpy(block, &roomWord, sizeof(roomWord));
    auto* rep = reinterpret_cast<XStringRep*>(block + kRoomBytes);
    rep->refCount = 1;
    rep->length = length;
    rep->capacity = capacity;
    rep->data()[length] = '\0';
    return rep;
}

// ---- construction ---------------------------------------------------------------------------

XString::XString(const char* text) : XString(text, text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0u) {}

XString::XString(const char* text, uint32_t length) : m_pchData(NewChars(text, length)) {}

char* XString::NewChars(const char* text, uint32_t length)
{
    if (length == 0)
    {
        g_HuxEmptyRep.header.AddRef();
        return g_HuxEmptyRep.text;
    }
    XStringRep* rep = XStringRep::Allocate(length);
    std::memcpy(rep->data(), text, length);
    return rep->data();
}

char* XString::NewFormatted(const char* format, ...)
{
    // Wide enough for every "%ld" and "%f" (the widest, DBL_MAX, is 316 characters).
    char text[400];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    const uint32_t length = n <= 0 ? 0u : static_cast<uint32_t>(n < static_cast<int>(sizeof(text)) ? n : static_cast<int>(sizeof(text)) - 1);
    return NewChars(text, length);
}

XString::XString(long value) : m_pchData(NewFormatted("%ld", value)) {}

XString::XString(double value) : m_pchData(NewFormatted("%f", value)) {}

// ---- writing --------------------------------------------------------------------------------

void XString::ShareEmpty()
{
    g_HuxEmptyRep.header.AddRef();
    GetRep()->Release();
    m_pchData = g_HuxEmptyRep.text;
}

char* XString::PrepareWrite(uint32_t needed, uint32_t keep, uint32_t reserve)
{
    XStringRep* rep = GetRep();
    const uint32_t capacity = needed + 1 > reserve ? needed + 1 : reserve;

    // The shared empty representation is never written, whatever its count says.
    if (rep == &g_HuxEmptyRep.header)
    {
        if (needed == 0)
            return m_pchData;
        XStringRep* fresh = XStringRep::Allocate(needed, capacity);
        rep->Release();
        m_pchData = fresh->data();
        return m_pchData;
    }

    if (rep->GetRefCount() >= 2)
    {
        // Shared: the other holders keep the old block, so it is never freed here.
        XStringRep* fresh = XStringRep::Allocate(needed, capacity);
        std::memcpy(fresh->data(), rep->data(), keep);
        rep->Release();
        m_pchData = fresh->data();
        return m_pchData;
    }

    if (rep->capacity < needed + 1 && !StretchInPlace(rep, capacity))
    {
        // Ours alone but too small: a new exact block with the kept bytes, the old one freed.
        // (A fresh block beats realloc here: it takes the allocator's per-thread fast path and
        // copies only the bytes kept.)
        XStringRep* fresh = XStringRep::Allocate(needed, capacity);
        std::memcpy(fresh->data(), rep->data(), keep);
        FreeBlock(rep);
        rep = fresh;
    }
    rep->length = needed;
    rep->data()[needed] = '\0';
    m_pchData = rep->data();
    return m_pchData;
}

void XString::AssignBytes(const char* text, uint32_t length)
{
    if (length == 0)
    {
        ShareEmpty();
        return;
    }
    // text may lie inside our own block; a reused block then overlaps it.
    XStringRep* rep = GetRep();
    if (rep != &g_HuxEmptyRep.header && rep->GetRefCount() == 1 && rep->capacity >= length + 1)
    {
        std::memmove(m_pchData, text, length);
        rep->length = length;
        m_pchData[length] = '\0';
        return;
    }
    // Shared, or too small to hold text: either way text is not in a block freed below.
    char* out = PrepareWrite(length, 0);
    std::memcpy(out, text, length);
}

void XString::Assign(const char* text)
{
    AssignBytes(text, text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0u);
}

void XString::AppendBytes(const char* text, uint32_t length)
{
    if (length == 0)
        return;
    XStringRep* rep = GetRep();
    const uint32_t old = rep->length;
    const uint32_t needed = old + length;
    if (rep == &g_HuxEmptyRep.header)
    {
        // The first bytes of a string being built: room for a short name from the start.
        XStringRep* fresh = XStringRep::Allocate(needed, needed + 1, std::max(GrowthRoom(needed), kFirstRoom));
        std::memcpy(fresh->data(), text, length);
        rep->Release();
        m_pchData = fresh->data();
        return;
    }
    if (rep->GetRefCount() != 1)
    {
        // Shared: a new exact block for the result; text stays where it is.
        char* out = PrepareWrite(needed, old);
        std::memcpy(out + old, text, length);
        return;
    }
    if (rep->capacity <= needed && !StretchInPlace(rep, needed + 1))
    {
        // Ours alone and out of room: a string appended to twice is likely built piece by
        // piece, so the new block has room for as much again. Its header stays exact; later
        // appends stretch into the room.
        XStringRep* fresh = XStringRep::Allocate(needed, needed + 1, GrowthRoom(needed));
        std::memcpy(fresh->data(), rep->data(), old);
        // Text from inside our own block moved with the kept bytes.
        if (PointsInto(text, m_pchData, old))
            text = fresh->data() + (text - m_pchData);
        FreeBlock(rep);
        rep = fresh;
        m_pchData = rep->data();
    }
    // Text inside our block lies before old, so it does not overlap the bytes written.
    std::memcpy(m_pchData + old, text, length);
    rep->length = needed;
    m_pchData[needed] = '\0';
}

XString& XString::operator+=(const char* text)
{
    if (text != nullptr)
        AppendBytes(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

XString& XString::operator+=(const XString& text)
{
    AppendBytes(text.m_pchData, text.GetLength());
    return *this;
}

XString& XString::AppendCharSlow(char c)
{
    // The inline path found no room left (or a shared block): the general append decides.
    if (c != '\0')
        AppendBytes(&c, 1);
    return *this;
}

void XString::FormatV(const char* format, va_list args)
{
    char text[kFormatBufferSize];
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    if (n <= 0)
    {
        ShareEmpty();
        return;
    }
    const uint32_t produced = static_cast<uint32_t>(n) < kFormatBufferSize ? static_cast<uint32_t>(n) : kFormatBufferSize - 1;
    // The text ends at its first zero byte, as a C string would.
    AssignBytes(text, static_cast<uint32_t>(strnlen(text, produced)));
}

void XString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void XString::AppendFormat(const char* format, ...)
{
    char text[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n <= 0)
        return;
    const uint32_t produced = static_cast<uint32_t>(n) < kFormatBufferSize ? static_cast<uint32_t>(n) : kFormatBufferSize - 1;
    AppendBytes(text, static_cast<uint32_t>(strnlen(text, produced)));
}

void XString::MakeLower()
{
    const uint32_t length = GetLength();
    char* out = PrepareWrite(length, length, length + 1);
    for (uint32_t i = 0; i < length; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
}

void XString::MakeUpper()
{
    const uint32_t length = GetLength();
    char* out = PrepareWrite(length, length, length + 1);
    for (uint32_t i = 0; i < length; ++i)
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
}

void XString::Truncate(uint32_t n)
{
    const uint32_t length = GetLength();
    if (n >= length)
        return;
    PrepareWrite(n, n, length + 1);
}

namespace
{
// The bytes of the well-formed UTF-8 sequence at text[0] (at most length bytes there); 0 when
// the sequence is malformed or runs past the end.
uint32_t SequenceLength(const unsigned char* text, uint32_t length)
{
    const unsigned char lead = text[0];
    uint32_t size = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4;
    if (size == 0 || size > length)
        return 0;
    for (uint32_t i = 1; i < size; ++i)
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    // Overlong forms and code points past U+10FFFF or among the surrogates.
    if ((lead == 0xE0 && text[1] < 0xA0) || (lead == 0xED && text[1] > 0x9F) || (lead == 0xF0 && text[1] < 0x90) ||
        (lead == 0xF4 && text[1] > 0x8F))
        return 0;
    return size;
}
} // namespace

void XString::TruncateChars(uint32_t n)
{
    // Text from peers may be malformed: the cut never keeps part of a sequence, and a malformed
    // one ends the text where it starts.
    const uint32_t length = GetLength();
    const auto* text = reinterpret_cast<const unsigned char*>(m_pchData);
    uint32_t at = 0;
    for (uint32_t kept = 0; kept < n && at < length; ++kept)
    {
        const uint32_t size = SequenceLength(text + at, length - at);
        if (size == 0)
            break;
        at += size;
    }
    Truncate(at);
}

void XString::AssignLeft(const XString& source, uint32_t n)
{
    const XString hold(source); // keeps the bytes alive if source shares our block
    const uint32_t length = hold.GetLength();
    AssignBytes(hold.m_pchData, n < length ? n : length);
}

void XString::AssignRight(const XString& source, uint32_t n)
{
    const XString hold(source);
    const uint32_t length = hold.GetLength();
    const uint32_t take = n < length ? n : length;
    AssignBytes(hold.m_pchData + (length - take), take);
}

void XString::AssignLeftChars(const XString& source, uint32_t n)
{
    const XString hold(source);
    AssignBytes(hold.m_pchData, hold.ByteIndexOfChar(n));
}

void XString::AssignRightChars(const XString& source, uint32_t n)
{
    const XString hold(source);
    const char* text = hold.m_pchData;
    uint32_t start = hold.GetLength();
    uint32_t seen = 0;
    while (start > 0 && seen < n)
    {
        --start;
        if (IsCharStart(text[start]))
            ++seen;
    }
    AssignBytes(text + start, hold.GetLength() - start);
}

void XString::AssignWide(const wchar_t* text)
{
    static_assert(sizeof(wchar_t) == 4, "wide text is 32-bit");
    if (text == nullptr || *text == 0)
    {
        ShareEmpty();
        return;
    }
    uint32_t length = 0;
    for (const wchar_t* p = text; *p != 0; ++p)
    {
        const uint32_t u = static_cast<uint32_t>(*p) & 0xFFFF;
        length += u < 0x80 ? 1 : (u < 0x800 ? 2 : 3);
    }
    XStringRep* rep = XStringRep::Allocate(length);
    char* out = rep->data();
    for (const wchar_t* p = text; *p != 0; ++p)
    {
        const uint32_t u = static_cast<uint32_t>(*p) & 0xFFFF;
        if (u < 0x80)
        {
            *out++ = static_cast<char>(u);
        }
        else if (u < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (u >> 6));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xE0 | (u >> 12));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    GetRep()->Release();
    m_pchData = rep->data();
}

void XString::Replace(const char* find, const char* with)
{
    // An empty search text would match everywhere without advancing: nothing to replace.
    if (find == nullptr || *find == '\0')
        return;
    if (with == nullptr)
        with = "";
    const size_t findLength = std::strlen(find);
    const size_t withLength = std::strlen(with);

    // First pass sizes the result, so it is built in one exact block.
    size_t count = 0;
    for (const char* p = std::strstr(m_pchData, find); p != nullptr; p = std::strstr(p + findLength, find))
        ++count;
    if (count == 0)
        return;
    const uint32_t length = static_cast<uint32_t>(GetLength() + count * withLength - count * findLength);

    XString result;
    char* out = result.PrepareWrite(length, 0);
    const char* rest = m_pchData;
    for (const char* p = std::strstr(rest, find); p != nullptr; p = std::strstr(rest, find))
    {
        std::memcpy(out, rest, static_cast<size_t>(p - rest));
        out += p - rest;
        std::memcpy(out, with, withLength);
        out += withLength;
        rest = p + findLength;
    }
    std::memcpy(out, rest, std::strlen(rest));
    *this = std::move(result);
}

void XString::ReplaceFirst(const char* find, const char* with)
{
    if (find == nullptr || *find == '\0')
        return;
    const char* at = std::strstr(m_pchData, find);
    if (at == nullptr)
        return;
    if (with == nullptr)
        with = "";
    const uint32_t before = static_cast<uint32_t>(at - m_pchData);
    const uint32_t findLength = static_cast<uint32_t>(std::strlen(find));
    const uint32_t withLength = static_cast<uint32_t>(std::strlen(with));
    const uint32_t after = GetLength() - before - findLength;

    XString result;
    char* out = result.PrepareWrite(before + withLength + after, 0);
    std::memcpy(out, m_pchData, before);
    std::memcpy(out + before, with, withLength);
    std::memcpy(out + before + withLength, at + findLength, after);
    *this = std::move(result);
}

char* XString::GetBufferSetLength(uint32_t n)
{
    XStringRep* rep = XStringRep::Allocate(n);
    std::memset(rep->data(), 0, n); // the caller may fill less than it asked for
    GetRep()->Release();
    m_pchData = rep->data();
    return m_pchData;
}

// ---- queries --------------------------------------------------------------------------------

uint32_t XString::GetCharCount() const
{
    uint32_t count = 0;
    const uint32_t length = GetLength();
    for (uint32_t i = 0; i < length; ++i)
        count += IsCharStart(m_pchData[i]) ? 1u : 0u;
    return count;
}

uint32_t XString::ByteIndexOfChar(uint32_t n) const
{
    const uint32_t length = GetLength();
    uint32_t seen = 0;
    for (uint32_t i = 0; i < length; ++i)
    {
        if (!IsCharStart(m_pchData[i]))
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    return length;
}

int XString::Compare(const char* text) const { return std::strcmp(m_pchData, text != nullptr ? text : ""); }

int XString::FindChar(char c, int start) const
{
    if (start < 0)
        start = 0;
    if (static_cast<uint32_t>(start) > GetLength())
        return -1;
    const char* at = std::strchr(m_pchData + start, c);
    return at != nullptr ? static_cast<int>(at - m_pchData) : -1;
}

int XString::Find(const char* text, int start) const
{
    if (text == nullptr)
        return -1;
    if (start < 0)
        start = 0;
    if (static_cast<uint32_t>(start) > GetLength())
        return -1;
    const char* at = std::strstr(m_pchData + start, text);
    return at != nullptr ? static_cast<int>(at - m_pchData) : -1;
}

// ---- new strings ----------------------------------------------------------------------------

XString XString::Left(uint32_t n) const
{
    const uint32_t length = GetLength();
    return XString(m_pchData, n < length ? n : length);
}

XString XString::Right(uint32_t n) const
{
    const uint32_t length = GetLength();
    const uint32_t take = n < length ? n : length;
    return XString(m_pchData + (length - take), take);
}

XString XString::Mid(uint32_t pos, uint32_t n) const
{
    const uint32_t length = GetLength();
    if (pos >= length)
        return XString();
    const uint32_t room = length - pos;
    return XString(m_pchData + pos, n < room ? n : room);
}

XString XString::MidChars(uint32_t charPos, uint32_t count) const
{
    const uint32_t length = GetLength();
    const uint32_t start = ByteIndexOfChar(charPos);
    if (start >= length)
        return XString();
    // Walk count character beginnings past start; the end is the next beginning (or the end).
    uint32_t end = start;
    uint32_t seen = 0;
    while (end < length)
    {
        if (IsCharStart(m_pchData[end]))
        {
            if (seen == count)
                break;
            ++seen;
        }
        ++end;
    }
    return XString(m_pchData + start, end - start);
}

void XString::Split(char delimiter, std::vector<std::string>* list) const
{
    if (list == nullptr)
        return;
    const char* piece = m_pchData;
    const char* end = m_pchData + GetLength();
    for (const char* p = m_pchData; p <= end; ++p)
    {
        if (p != end && *p != delimiter)
            continue;
        if (p > piece)
            list->emplace_back(piece, static_cast<size_t>(p - piece));
        piece = p + 1;
    }
}

XString operator+(const XString& a, const XString& b)
{
    XString result(a);
    result += b;
    return result;
}

XString operator+(const XString& a, const char* b)
{
    XString result(a);
    result += b;
    return result;
}
