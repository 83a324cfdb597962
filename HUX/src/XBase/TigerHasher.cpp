// The block bookkeeping and the engine's finishing rule live here; the compression function
// itself is the Crypto++ Tiger transform (the published S-boxes and key schedule).
#include "XBase/TigerHasher.h"

#include <cryptopp/tiger.h>

#include <bit>
#include <cstring>
#include <type_traits>

static_assert(std::is_standard_layout_v<TigerHasher>, "the block is addressed from the object's start");
static_assert(offsetof(TigerHasher, m_block) == 0, "the block starts the hasher");
static_assert(offsetof(TigerHasher, m_lengthWord) == TigerHasher::kBlockSize - 8, "the length word ends the block");

namespace
{
uint64_t LoadLittle64(const uint8_t* p)
{
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little)
    {
        std::memcpy(&v, p, sizeof(v));
        return v;
    }
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
} // namespace

void TigerCompress(TigerHasher* context)
{
    const uint8_t* block = reinterpret_cast<const uint8_t*>(context); // block, then length word
    CryptoPP::word64 words[8];
    for (int i = 0; i < 8; ++i)
        words[i] = LoadLittle64(block + 8 * i);
    CryptoPP::word64 state[3] = {context->m_state[0], context->m_state[1], context->m_state[2]};
    CryptoPP::Tiger::Transform(state, words);
    for (int i = 0; i < 3; ++i)
        context->m_state[i] = state[i];
}

void TigerHasher::Reset()
{
    std::memset(m_block, 0, sizeof(m_block));
    m_lengthWord = 0;
    m_state[0] = 0x0123456789ABCDEFull;
    m_state[1] = 0xFEDCBA9876543210ull;
    m_state[2] = 0xF096A5B4C3B2E187ull;
    m_count = 0;
    std::memset(m_digest, 0, sizeof(m_digest));
}

// The block and its length word lie end to end at the start of the hasher: 64 bytes.
uint8_t* TigerHasher::BlockBytes()
{
    return reinterpret_cast<uint8_t*>(this);
}

void TigerHasher::PutByte(uint8_t byte)
{
    BlockBytes()[m_count & (kBlockSize - 1)] = byte;
    ++m_count;
    if ((m_count & (kBlockSize - 1)) == 0)
        TigerCompress(this);
}

void TigerHasher::Update(const void* bytes, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    while (n > 0)
    {
        const uint32_t pos = m_count & (kBlockSize - 1);
        const size_t take = n < kBlockSize - pos ? n : kBlockSize - pos;
        std::memcpy(BlockBytes() + pos, p, take);
        m_count += static_cast<uint32_t>(take);
        p += take;
        n -= take;
        if ((m_count & (kBlockSize - 1)) == 0)
            TigerCompress(this);
    }
}

const uint8_t* TigerHasher::Final()
{
    PutByte(0x01);
    // No room left for the length word: finish this block with zeros first.
    uint32_t pos = m_count & (kBlockSize - 1);
    if (pos > kBlockSize - 8)
    {
        std::memset(BlockBytes() + pos, 0, kBlockSize - pos);
        m_count += kBlockSize - pos;
        TigerCompress(this);
        pos = 0;
    }
    std::memset(BlockBytes() + pos, 0, kBlockSize - 8 - pos);
    m_count += kBlockSize - 8 - pos;
    // Bits of message and padding so far, little-endian, in the block's last 8 bytes.
    const uint64_t bits = static_cast<uint64_t>(m_count) * 8;
    for (int i = 0; i < 8; ++i)
        BlockBytes()[kBlockSize - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    TigerCompress(this);
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 8; ++i)
            m_digest[8 * w + i] = static_cast<uint8_t>(m_state[w] >> (8 * i));
    return m_digest;
}

XString TigerHasher::GetHexDigest() const
{
    static const char kDigits[] = "0123456789ABCDEF";
    char text[2 * kDigestSize + 1];
    for (uint32_t i = 0; i < kDigestSize; ++i)
    {
        text[2 * i] = kDigits[m_digest[i] >> 4];
        text[2 * i + 1] = kDigits[m_digest[i] & 15];
    }
    text[2 * kDigestSize] = 0;
    return XString(text);
}

uint32_t TigerHasher::Hash32(const void* bytes, size_t n)
{
    TigerHasher hasher;
    hasher.Update(bytes, n);
    const uint8_t* d = hasher.Final();
    return static_cast<uint32_t>(d[0]) | (static_cast<uint32_t>(d[1]) << 8) | (static_cast<uint32_t>(d[2]) << 16) |
           (static_cast<uint32_t>(d[3]) << 24);
}
