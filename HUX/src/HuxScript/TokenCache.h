// HuxScript::TokenCache: the tokens one parse makes, shared among the datums that hold the same
// bytes of the same kind (a tuning file names the same fields in every block and repeats its
// small values), with the holders of each token counted once, when the cache is settled, rather
// than one atomic step per holder. Owned by a statement parse, under the datum lock; the parse
// settles it before it releases anything it built and before it returns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Token.h"

namespace HuxScript
{
class TokenCache
{
public:
    // The texts handed to Assign lie in a text that may be read up to readLimit.
    explicit TokenCache(const char* readLimit) : m_readLimit(readLimit) {}
    ~TokenCache() { Settle(); }
    TokenCache(const TokenCache&) = delete;
    TokenCache& operator=(const TokenCache&) = delete;

    // target (which holds no token of this cache) becomes a token of the kind holding the
    // bytes: the one this cache made for the same bytes and kind, or a new one.
    void Assign(Token& target, int32_t kind, const char* text, size_t length);
    // target (which holds no token of this cache) shares token, which outlives the settle.
    void Share(Token& target, const Token& token);
    // Every holder a token was handed to since the last settle is counted on it.
    void Settle();

private:
    // Short texts only: those are the ones that repeat, and the ones cheap to compare.
    static constexpr size_t kMaxLength = 32;
    static constexpr uint32_t kSlots = 512;

    struct Slot
    {
        char* text = nullptr;
        uint32_t key = 0;
        // Holders handed the token and not yet counted on it.
        uint32_t uncounted = 0;
    };

    uint32_t KeyOf(int32_t kind, const char* text, size_t length) const;
    static void Count(char* text, uint32_t holders);
    static void Hand(Token& target, char* text);

    const char* m_readLimit;
    Slot m_slots[kSlots];
    char* m_shared = nullptr;
    uint32_t m_sharedUncounted = 0;
};
} // namespace HuxScript
