#include "HuxScript/TokenCache.h"

#include <atomic>
#include <bit>
#include <cstring>

namespace HuxScript
{
namespace
{
inline uint64_t Load8(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}
} // namespace

// The slot, and a key that spares most comparisons: the kind, the length and the first and
// last eight bytes, read as words where the text allows (the texts are short, and a byte at a
// time would cost more than the rest of a token's parse).
uint32_t TokenCache::KeyOf(int32_t kind, const char* text, size_t length) const
{
    uint64_t first = 0;
    uint64_t last = 0;
    if (length >= 8)
    {
        first = Load8(text);
        last = Load8(text + length - 8);
    }
    else if (std::endian::native == std::endian::little && m_readLimit - text >= 8)
    {
        first = Load8(text) & ((uint64_t(1) << (8 * length)) - 1);
    }
    else
    {
        for (size_t i = 0; i < length; ++i)
            first |= uint64_t(static_cast<uint8_t>(text[i])) << (8 * i);
    }
    uint64_t h = first * 0x9E3779B97F4A7C15ull ^ last * 0xC2B2AE3D27D4EB4Full ^
                 ((uint64_t(length) << 8) | static_cast<uint8_t>(kind));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h);
}

void TokenCache::Count(char* text, uint32_t holders)
{
    if (holders == 0 || text == Token::EmptyText())
        return;
    Token::Header* header = reinterpret_cast<Token::Header*>(text) - 1;
    std::atomic_ref<int32_t>(header->refCount)
        .fetch_add(static_cast<int32_t>(holders), std::memory_order_relaxed);
}

void TokenCache::Hand(Token& target, char* text)
{
    target.ReleaseText();
    target.m_text = text;
}

void TokenCache::Assign(Token& target, int32_t kind, const char* text, size_t length)
{
    if (length == 0 || length > kMaxLength)
    {
        Hand(target, Token::NewPooledText(kind, text, length));
        return;
    }
    const uint32_t key = KeyOf(kind, text, length);
    Slot& slot = m_slots[key & (kSlots - 1)];
    if (slot.text != nullptr && slot.key == key)
    {
        const Token::Header* header = reinterpret_cast<const Token::Header*>(slot.text) - 1;
        if (header->kind == kind && header->length == length && std::memcmp(slot.text, text, length) == 0)
        {
            Hand(target, slot.text);
            ++slot.uncounted;
            return;
        }
    }
    char* fresh = Token::NewPooledText(kind, text, length);
    Hand(target, fresh); // the new token's own count is this holder
    if (fresh == Token::EmptyText())
        return;
    // The token the slot held keeps its holders, counted now.
    Count(slot.text, slot.uncounted);
    slot.text = fresh;
    slot.key = key;
    slot.uncounted = 0;
}

void TokenCache::Share(Token& target, const Token& token)
{
    if (token.m_text != m_shared)
    {
        Count(m_shared, m_sharedUncounted);
        m_shared = token.m_text;
        m_sharedUncounted = 0;
    }
    Hand(target, m_shared);
    ++m_sharedUncounted;
}

void TokenCache::Settle()
{
    for (Slot& slot : m_slots)
    {
        Count(slot.text, slot.uncounted);
        slot.uncounted = 0;
    }
    Count(m_shared, m_sharedUncounted);
    m_sharedUncounted = 0;
}
} // namespace HuxScript
