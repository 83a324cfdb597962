#include "Xrm/text/XUtf8Decoder.h"

namespace
{
constexpr uint16_t kSpace = 32;

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// Whether the n bytes after the lead are all continuation bytes; it stops at the first that is
// not (a zero among them), or at the end pointer, before reading further.
bool HasContinuations(const char* text, const char* end, int n)
{
    for (int k = 1; k <= n; ++k)
    {
        if (end != nullptr && text + k >= end)
            return false;
        if (!IsContinuation(static_cast<uint8_t>(text[k])))
            return false;
    }
    return true;
}
} // namespace

bool XUtf8Decode(const char* text, const char* end, XUtf8Char* out)
{
    if (text == nullptr || (end != nullptr && text >= end))
        return false;
    const uint8_t lead = static_cast<uint8_t>(text[0]);
    if (lead == 0)
        return false;
    const auto byte = [text](int k) { return static_cast<uint16_t>(static_cast<uint8_t>(text[k]) & 0x3Fu); };
    if (lead < 0x80u)
    {
        *out = {lead, 1};
    }
    else if ((lead & 0xE0u) == 0xC0u && HasContinuations(text, end, 1))
    {
        *out = {static_cast<uint16_t>(((lead & 0x1Fu) << 6) | byte(1)), 2};
    }
    else if ((lead & 0xF0u) == 0xE0u && HasContinuations(text, end, 2))
    {
        *out = {static_cast<uint16_t>(((lead & 0x0Fu) << 12) | (byte(1) << 6) | byte(2)), 3};
    }
    else if ((lead & 0xF8u) == 0xF0u && HasContinuations(text, end, 3))
    {
        *out = {kSpace, 4};
    }
    else
    {
        *out = {kSpace, 1};
    }
    return true;
}
