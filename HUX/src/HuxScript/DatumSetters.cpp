// Setters and adders: values written as text tokens of the kind the lexer would give them,
// so that a tree written out and read back converts to the same numbers.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumError.h"

namespace HuxScript
{
namespace
{
// What the float readers make of a text: strtod, narrowed.
bool ReadsBackAs(const char* text, float value)
{
    const float back = static_cast<float>(std::strtod(text, nullptr));
    // Comparing bits keeps 0.0 and -0.0 apart, which == would treat as equal. NaNs can differ in
    // their bits, so any NaN matches any other.
    return std::memcmp(&back, &value, sizeof(float)) == 0 || (std::isnan(back) && std::isnan(value));
}
} // namespace

Token MakeNumberToken(uint32_t value)
{
    char text[16];
    // The largest value has 10 digits, which fits with the terminator.
    std::snprintf(text, sizeof(text), "%u", value);
    return Token(kToken_Unsigned, text);
}

Token MakeNumberToken(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    // Only negative values get the signed kind: -5 is signed, while 0 and 5 become the same tokens
    // as from the unsigned overload.
    return Token(value < 0 ? kToken_Signed : kToken_Unsigned, text);
}

Token MakeNumberToken(float value)
{
    // "%f" of a float needs at most 39 integer digits, a sign and 7 more; the exact decimal
    // expansion of the smallest fractions needs 150 decimals.
    char text[200];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    // 0.5 gives "0.500000" and is kept. 1e-7 gives "0.000000", which reads back as 0, so a longer
    // text is needed. Infinities and NaN keep their "%f" text, as more digits cannot help them.
    if (!ReadsBackAs(text, value) && std::isfinite(value))
    {
        // to_chars writes no terminator, so one byte is held back for it.
        const std::to_chars_result shortest = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::fixed);
        *shortest.ptr = 0;
        // The shortest text identifies the float when rounded to it directly, but strtod rounds to
        // double first and the narrowing rounds again, which can land on a neighbour. Decimals are
        // then added until the text reads back.
        for (int decimals = 7; !ReadsBackAs(text, value) && decimals <= 150; ++decimals)
            std::snprintf(text, sizeof(text), "%.*f", decimals, static_cast<double>(value));
    }
    return Token(kToken_Real, text);
}

// The overloads differ only in the token they make. When FindValuePath returns null the result is
// E_FAIL and nothing is written.
HRESULT SetNumber(Datum* datum, const char* path, uint32_t value)
{
    Datum* found = FindValuePath(datum, path, "HuxScript::SetNumber");
    if (found == nullptr)
        return E_FAIL;
    found->SetValue(MakeNumberToken(value));
    return S_OK;
}

HRESULT SetNumber(Datum* datum, const char* path, int32_t value)
{
    Datum* found = FindValuePath(datum, path, "HuxScript::SetNumber");
    if (found == nullptr)
        return E_FAIL;
    found->SetValue(MakeNumberToken(value));
    return S_OK;
}

HRESULT SetNumber(Datum* datum, const char* path, float value)
{
    Datum* found = FindValuePath(datum, path, "HuxScript::SetNumber");
    if (found == nullptr)
        return E_FAIL;
    found->SetValue(MakeNumberToken(value));
    return S_OK;
}

HRESULT SetText(Datum* datum, const char* path, const char* text)
{
    Datum* found = FindValuePath(datum, path, "HuxScript::SetText");
    if (found == nullptr)
        return E_FAIL;
    found->SetValue(text);
    return S_OK;
}

HRESULT SetBool(Datum* datum, const char* path, bool value)
{
    Datum* found = FindValuePath(datum, path, "HuxScript::SetBool");
    if (found == nullptr)
        return E_FAIL;
    // Stored as a word, not as 1 or 0; AddBool uses the same two words.
    found->SetValue(value ? "true" : "false");
    return S_OK;
}

// Returns the new child, or null for a null datum, so the result of one add can serve as the
// parent of the next and be tested once at the end.
Datum* AddNumber(Datum* datum, const char* name, uint32_t value)
{
    return datum ? datum->AddChild(name, MakeNumberToken(value)) : nullptr;
}

Datum* AddNumber(Datum* datum, const char* name, int32_t value)
{
    return datum ? datum->AddChild(name, MakeNumberToken(value)) : nullptr;
}

Datum* AddNumber(Datum* datum, const char* name, float value)
{
    return datum ? datum->AddChild(name, MakeNumberToken(value)) : nullptr;
}

Datum* AddText(Datum* datum, const char* name, const char* text)
{
    return datum ? datum->AddChild(name, Token(kToken_String, text)) : nullptr;
}

// The JSON import uses this form: its strings come as a begin and an end and may contain zero
// bytes, which a terminated text cannot carry.
Datum* AddText(Datum* datum, const char* name, const char* text, size_t length)
{
    return datum ? datum->AddChild(name, Token(kToken_String, text, length)) : nullptr;
}

Datum* AddBool(Datum* datum, const char* name, bool value)
{
    return datum ? datum->AddChild(name, Token(kToken_String, value ? "true" : "false")) : nullptr;
}
} // namespace HuxScript
