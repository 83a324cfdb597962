// The MD5 compression is Crypto++'s transform, which includes MD5's final addition of the
// chaining value.
#include "XApp/LogicalRandomState.h"

#include <cstdio>

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

namespace
{
constexpr uint32_t kLcgMultiplier = 214013u;
constexpr uint32_t kLcgIncrement = 2531011u;
constexpr uint32_t kFloatMask = 0xFFFFFEu;
constexpr float kFloatScale = 16777215.0f;

// Every word moved by the others once the four pool words have been handed out.
void Shuffle(LogicalRandomState& state)
{
    uint32_t* w = state.Words;
    const uint32_t w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    w[0] = w1 ^ ((w3 >> 3) + (w2 << 3));
    w[1] = w2 ^ ((w3 << 3) + (w0 >> 3));
    w[2] = w3 ^ ((w1 >> 3) + (w0 << 3));
    w[3] = w0 ^ ((w2 >> 3) + (w1 << 3));
    state.Bank = 3;
}
} // namespace

namespace LogicalRandomSteps
{
void Seed(LogicalRandomState& state, uint32_t seed)
{
    state.DrawCount = 0;
    state.Bank = 0;
    state.RandCount = 0;
    uint32_t word = seed;
    for (uint32_t& slot : state.Words)
    {
        word = word * kLcgMultiplier + kLcgIncrement;
        slot = word;
    }
    Rehash(state);
}

void Rehash(LogicalRandomState& state)
{
    CryptoPP::word32 digest[4] = {state.Words[0], state.Words[1], state.Words[2], state.Words[3]};
    CryptoPP::word32 block[16];
    for (int i = 0; i < 16; ++i)
        block[i] = state.Words[i & 3];
    CryptoPP::Weak::MD5::Transform(digest, block);
    for (int i = 0; i < 4; ++i)
        state.Words[i] = digest[i];
    state.Bank = 3;
    state.RandCount = 64;
}

uint32_t Draw(LogicalRandomState& state)
{
    state.DrawCount = static_cast<uint16_t>(state.DrawCount + 1);
    state.RandCount = static_cast<int16_t>(state.RandCount - 1);
    if (state.RandCount < 0)
        Rehash(state);
    state.Bank = static_cast<int16_t>(state.Bank - 1);
    if (state.Bank < 0)
        Shuffle(state);
    return state.Words[state.Bank];
}

float DrawFloat(LogicalRandomState& state)
{
    return static_cast<float>(Draw(state) & kFloatMask) / kFloatScale;
}

uint32_t DrawInt(LogicalRandomState& state, uint32_t n)
{
    // Below 1.0 times n, so the product truncates into [0, n) for every n that fits a float.
    return static_cast<uint32_t>(DrawFloat(state) * static_cast<float>(n));
}

void Format(const LogicalRandomState& state, char* text, uint32_t size)
{
    if (text == nullptr || size == 0)
        return;
    std::snprintf(text, size, kLogicalRandomStateFormat, state.RandCount, state.Bank, state.Words[0],
                  state.Words[1], state.Words[2], state.Words[3]);
}
} // namespace LogicalRandomSteps
