// Token storage: one block per text (header, characters, NUL), from the allocator, or from the
// token pool for the short texts a parse makes; the shared empty token lives in the program's
// data and is never counted or written, so threads hand it around freely.
#include "HuxScript/Token.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "HuxScript/TokenPool.h"
#include "XBase/HuxStringHelpers.h"

namespace HuxScript
{
namespace
{
inline uint32_t LowerByte(char c)
{
    // Signed 8-bit value widened to 32 bits; only ASCII upper case changes.
    int32_t v = static_cast<signed char>(c);
    if (v >= 'A' && v <= 'Z')
        v += 'a' - 'A';
    return static_cast<uint32_t>(v);
}
} // namespace

uint32_t Hash(const char* text, size_t length)
{
    uint32_t h = 5381;
    for (size_t i = 0; i < length; ++i)
        h = (h * 33) ^ LowerByte(text[i]);
    return h;
}

uint32_t Hash(const char* text)
{
    return text ? Hash(text, std::strlen(text)) : Hash("", 0);
}

struct Token::EmptyBlock
{
    Header header;
    char text[8];
};
// Count 1 forever; its hash is known up front so nothing ever writes to it.
Token::EmptyBlock Token::s_empty = {{1, kToken_None, 5381, 0, 0}, {0}};

char* Token::EmptyText()
{
    return s_empty.text;
}

char* Token::NewText(int32_t kind, const char* text, size_t length)
{
    if (text == nullptr || length == 0)
        return EmptyText();
    Header* header = static_cast<Header*>(std::malloc(sizeof(Header) + length + 1));
    if (header == nullptr)
        return EmptyText();
    header->refCount = 1;
    header->kind = kind;
    header->hash = 0;
    header->pool = 0;
    header->length = length;
    char* chars = reinterpret_cast<char*>(header + 1);
    std::memcpy(chars, text, length);
    chars[length] = 0;
    return chars;
}

char* Token::NewPooledText(int32_t kind, const char* text, size_t length)
{
    if (text == nullptr || length == 0)
        return EmptyText();
    const uint32_t sizeClass = TokenPool::ClassOf(sizeof(Header) + length + 1);
    Header* header = sizeClass != 0 ? static_cast<Header*>(TokenPool::Take(sizeClass)) : nullptr;
    if (header == nullptr)
        return NewText(kind, text, length);
    header->refCount = 1;
    header->kind = kind;
    header->hash = 0;
    header->pool = sizeClass;
    header->length = length;
    char* chars = reinterpret_cast<char*>(header + 1);
    std::memcpy(chars, text, length);
    chars[length] = 0;
    return chars;
}

void Token::FreeText(Header* header)
{
    if (header->pool != 0)
        TokenPool::Give(header, header->pool);
    else
        std::free(header);
}

// Counts change atomically: a token handed out by a datum's getter is released by its
// holder outside the datum lock while the datum's own copy may change under it.
void Token::AddRef() const
{
    if (m_text != s_empty.text)
        std::atomic_ref<int32_t>(GetHeader()->refCount).fetch_add(1, std::memory_order_relaxed);
}

void Token::ReleaseText()
{
    if (m_text != s_empty.text)
    {
        // The only holder frees without the atomic step: no other holder is left to copy it.
        std::atomic_ref<int32_t> count(GetHeader()->refCount);
        if (count.load(std::memory_order_acquire) == 1 || count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            FreeText(GetHeader());
    }
    m_text = EmptyText();
}

Token::Token() noexcept : m_text(EmptyText()) {}

Token::Token(int32_t kind, const char* text) : m_text(NewText(kind, text, text ? std::strlen(text) : 0)) {}

Token::Token(int32_t kind, const char* text, size_t length) : m_text(NewText(kind, text, length)) {}

Token::Token(const Token& other) noexcept : m_text(other.m_text)
{
    AddRef();
}

Token::Token(Token&& other) noexcept : m_text(other.m_text)
{
    other.m_text = EmptyText();
}

Token& Token::operator=(const Token& other) noexcept
{
    other.AddRef();
    char* text = other.m_text;
    ReleaseText();
    m_text = text;
    return *this;
}

Token& Token::operator=(Token&& other) noexcept
{
    if (this != &other)
    {
        ReleaseText();
        m_text = other.m_text;
        other.m_text = EmptyText();
    }
    return *this;
}

Token::~Token()
{
    ReleaseText();
}

void Token::Set(int32_t kind, const char* text)
{
    Set(kind, text, text ? std::strlen(text) : 0);
}

void Token::Set(int32_t kind, const char* text, size_t length)
{
    // Copy first: the text may be this token's own.
    char* fresh = NewText(kind, text, length);
    ReleaseText();
    m_text = fresh;
}

void Token::Clear()
{
    ReleaseText();
}

int32_t Token::GetRefCount() const
{
    return std::atomic_ref<int32_t>(GetHeader()->refCount).load(std::memory_order_relaxed);
}

uint32_t Token::GetHash() const
{
    // Two threads may fill the cache at once; both store the same value.
    std::atomic_ref<uint32_t> cached(GetHeader()->hash);
    const uint32_t known = cached.load(std::memory_order_relaxed);
    if (known != 0)
        return known;
    const uint32_t h = Hash(m_text, GetLength());
    if (m_text != s_empty.text)
        cached.store(h, std::memory_order_relaxed);
    return h;
}

bool Token::operator==(const Token& other) const
{
    if (m_text == other.m_text)
        return true;
    if (GetHash() != other.GetHash() || GetLength() != other.GetLength())
        return false;
    return HuxStrnicmp(m_text, other.m_text, GetLength()) == 0;
}

bool Token::operator==(const char* text) const
{
    if (text == nullptr)
        return IsEmpty();
    const size_t length = std::strlen(text);
    return length == GetLength() && HuxStrnicmp(m_text, text, length) == 0;
}
} // namespace HuxScript
