// The generator's steps. The MD5 compression is Crypto++'s transform, which includes MD5's
// final addition of the chaining value.
#include "XBase/XRandom.h"

// Crypto++ keeps MD5 in its Weak namespace and expects this macro before the header is included.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include "XBase/HuxClock.h"

namespace
{
constexpr uint32_t kLcgMultiplier = 214013u;
constexpr uint32_t kLcgIncrement = 2531011u;
} // namespace

void XRandom::Seed(uint32_t n)
{
    m_draws = 0;
    m_bank = 0;
    m_repeats = 0;
    uint32_t s = n;
    for (uint32_t& word : m_state)
    {
        // Unsigned arithmetic wraps at 32 bits: n = 0 gives 2531011, then 505908858.
        s = s * kLcgMultiplier + kLcgIncrement;
        word = s;
    }
    Rehash();
}

void XRandom::SeedFromClock()
{
    Seed(static_cast<uint32_t>(HuxGetMicroseconds()));
}

void XRandom::Rehash()
{
    CryptoPP::word32 digest[4] = {m_state[0], m_state[1], m_state[2], m_state[3]};
    CryptoPP::word32 block[16];
    // The four words repeat four times to fill the 16-word block.
    for (int i = 0; i < 16; ++i)
        block[i] = m_state[i & 3];
    CryptoPP::Weak::MD5::Transform(digest, block);
    for (int i = 0; i < 4; ++i)
        m_state[i] = digest[i];
    m_bank = 3;
    m_repeats = 64;
}

void XRandom::Shuffle()
{
    // Each new word needs the old values of the other three, hence the copies.
    const uint32_t s0 = m_state[0], s1 = m_state[1], s2 = m_state[2], s3 = m_state[3];
    m_state[0] = s1 ^ ((s3 >> 3) + (s2 << 3));
    m_state[1] = s2 ^ ((s3 << 3) + (s0 >> 3));
    m_state[2] = s3 ^ ((s1 >> 3) + (s0 << 3));
    m_state[3] = s0 ^ ((s2 >> 3) + (s1 << 3));
    m_bank = 3;
}

uint32_t XRandom::GetRandU()
{
    ++m_draws;
    // Counted from a seed, draws take words 2, 1, 0, then shuffle and take 3, 2, 1, 0. The 65th
    // draw rehashes first; that resets m_bank to 3, so the next decrement gives 2 without a
    // shuffle.
    if (--m_repeats < 0)
        Rehash();
    if (--m_bank < 0)
        Shuffle();
    return m_state[m_bank];
}

XString XRandom::ToString() const
{
    XString text;
    text.Format("Bank:%d Rept:%d Data:0x%.8X 0x%.8X 0x%.8X 0x%.8X", m_bank, m_repeats, m_state[0], m_state[1],
                m_state[2], m_state[3]);
    return text;
}
