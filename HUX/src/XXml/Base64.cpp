/*
 * Translates between bytes and base64 text in groups of three bytes and four characters, appending
 * to the caller's vector. The encoder picks characters from kAlphabet; the decoder goes back
 * through kDecodeTable, which is built from the same alphabet at compile time, so the two cannot
 * drift apart.
 */
#include "XXml/Base64.h"

#include <array>
#include <cstddef>

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotInAlphabet = 255;

constexpr std::array<uint8_t, 256> MakeDecodeTable()
{
    std::array<uint8_t, 256> table{};
    for (uint8_t& entry : table)
        entry = kNotInAlphabet;
    for (uint8_t i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<uint8_t, 256> kDecodeTable = MakeDecodeTable();

uint8_t ValueOf(char c)
{
    // The cast matters where char is signed: a character above 127 would otherwise give a negative
    // index.
    return kDecodeTable[static_cast<uint8_t>(c)];
}
} // namespace

void Base64EncodeAppend(const void* bytes, uint32_t count, std::vector<uint8_t>& out)
{
    // Room for the text in one allocation: four characters per three bytes fit in twice the count.
    const size_t wanted = static_cast<size_t>(count) * 2;
    if (out.capacity() < wanted)
        out.reserve(wanted);
    if (count == 0 || bytes == nullptr)
        return;

    const auto* in = static_cast<const uint8_t*>(bytes);
    uint32_t i = 0;
    for (; i + 3 <= count; i += 3)
    {
        // The bytes 4D 61 6E become the values 19, 22, 5 and 46, which is the text "TWFu".
        const uint32_t triple = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        out.push_back(static_cast<uint8_t>(kAlphabet[(triple >> 18) & 0x3F]));
        out.push_back(static_cast<uint8_t>(kAlphabet[(triple >> 12) & 0x3F]));
        out.push_back(static_cast<uint8_t>(kAlphabet[(triple >> 6) & 0x3F]));
        out.push_back(static_cast<uint8_t>(kAlphabet[triple & 0x3F]));
    }
    const uint32_t left = count - i;
    if (left == 0)
        return;
    // One leftover byte 4D gives "TQ==", two bytes 4D 61 give "TWE="; the missing low bits are
    // zero.
    const uint32_t triple = (uint32_t(in[i]) << 16) | (left == 2 ? uint32_t(in[i + 1]) << 8 : 0);
    out.push_back(static_cast<uint8_t>(kAlphabet[(triple >> 18) & 0x3F]));
    out.push_back(static_cast<uint8_t>(kAlphabet[(triple >> 12) & 0x3F]));
    out.push_back(left == 2 ? static_cast<uint8_t>(kAlphabet[(triple >> 6) & 0x3F]) : uint8_t('='));
    out.push_back(uint8_t('='));
}

void Base64DecodeAppend(const char* text, uint32_t count, std::vector<uint8_t>& out)
{
    if (out.capacity() < count)
        out.reserve(count);
    if (text == nullptr)
        return;

    // 64-bit positions: a count near the top of the 32-bit range must not wrap the walk.
    const uint64_t length = count;
    for (uint64_t at = 0; at < length; at += 4)
    {
        // A lone last character carries six bits, not a byte; reading its partner would step
        // past the text, which may be downloaded.
        if (length - at < 2)
            return;
        const uint8_t t0 = ValueOf(text[at]);
        const uint8_t t1 = ValueOf(text[at + 1]);
        // The mask keeps a 255 from ValueOf inside its own two bits. For "TQ==" t0 is 19 and t1 is
        // 16, so the byte is 76 + 1 = 77, hex 4D.
        out.push_back(static_cast<uint8_t>((t0 << 2) | ((t1 >> 4) & 0x03)));

        if (at + 2 >= length)
            return;
        if (text[at + 2] == '=')
            return;
        const uint8_t t2 = ValueOf(text[at + 2]);
        out.push_back(static_cast<uint8_t>((t1 << 4) | ((t2 >> 2) & 0x0F)));

        if (at + 3 >= length)
            return;
        if (text[at + 3] == '=')
            return;
        const uint8_t t3 = ValueOf(text[at + 3]);
        out.push_back(static_cast<uint8_t>((t2 << 6) | t3));
    }
}

void Base64DecodeAppend(const char* text, int count, std::vector<uint8_t>& out)
{
    // Without this test the cast would turn -1 into 4294967295 characters to read.
    if (count < 0)
        return;
    Base64DecodeAppend(text, static_cast<uint32_t>(count), out);
}
