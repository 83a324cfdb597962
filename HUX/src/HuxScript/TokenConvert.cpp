// Conversions of a token's text: numbers through the C library (strtoul, strtol, strtod in
// the "C" locale), booleans, GUIDs and formatted text. A quoted value (kind 3) is never a
// number, so a number written in quotes fails every number reader.
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "HuxScript/DatumError.h"
#include "HuxScript/Lexer.h"
#include "HuxScript/Token.h"
#include "XBase/HuxStringHelpers.h"

namespace HuxScript
{
namespace
{
void ReportInvalid(const char* what, const Token& token)
{
    ReportError(kErrorLevel_Failure, "HuxScript::Token::ToNumber : *** FAILURE ***\n\t...Invalid %s value in token '%s'\n",
                what, token.GetText());
}

bool IsHexDigit(char c)
{
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    return Lexer::IsHexDigit(static_cast<uint8_t>(c));
}

int HexValue(char c)
{
    // The caller has checked the digit, so whatever passes both ranges is a lower-case a to f.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c - 'a' + 10;
}

// One '-'-terminated hexadecimal group of the GUID form starting at p.
bool ReadGuidGroup(const char*& p, unsigned long limit, unsigned long* out)
{
    // strtoul would skip leading spaces and accept a sign, so the first character must already be
    // a digit.
    if (!IsHexDigit(*p))
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(p, &end, 16);
    // The limit stops a 16-bit group such as 12345 from being cut down to 2345 by the caller's
    // cast.
    if (errno != 0 || *end != '-' || value > limit)
        return false;
    *out = value;
    p = end + 1;
    return true;
}
} // namespace

HRESULT Token::ToNumber(uint32_t* out) const
{
    const int32_t kind = GetKind();
    // strtoull accepts a minus sign and negates the result as unsigned, so "-1" has to be refused
    // here; "+1" passes.
    if (!(kind == kToken_Unsigned || (kind == kToken_Signed && m_text[0] != '-')))
    {
        ReportInvalid("unsigned", *this);
        return E_FAIL;
    }
    // The conversion sets errno on overflow but does not reset it on success, so an old ERANGE
    // would fail a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(m_text, nullptr, 0);
    *out = static_cast<uint32_t>(value);
    // ERANGE covers only values beyond the 64-bit type; the comparison catches the rest.
    // "4294967296" stores 0 and then fails.
    if (value > 0xFFFFFFFFull || errno == ERANGE)
    {
        ReportInvalid("unsigned", *this);
        return E_FAIL;
    }
    return S_OK;
}

// The whole int32 range reads back, including its two ends; only values that need more
// than 32 bits (or overflow the conversion) fail.
HRESULT Token::ToNumber(int32_t* out) const
{
    const int32_t kind = GetKind();
    if (kind != kToken_Signed && kind != kToken_Unsigned)
    {
        ReportInvalid("signed", *this);
        return E_FAIL;
    }
    errno = 0;
    // The wider type holds values just outside the range exactly: "2147483648" is stored as
    // -2147483648 and then fails, while "-2147483648" is accepted.
    const long long value = std::strtoll(m_text, nullptr, 10);
    *out = static_cast<int32_t>(static_cast<uint32_t>(value));
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
    {
        ReportInvalid("signed", *this);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT Token::ToNumber(float* out) const
{
    const int32_t kind = GetKind();
    // Whole numbers are accepted too, so a float can be written as "3" as well as "3.0".
    if (kind != kToken_Signed && kind != kToken_Unsigned && kind != kToken_Real)
    {
        ReportInvalid("float", *this);
        return E_FAIL;
    }
    const double value = std::strtod(m_text, nullptr);
    *out = static_cast<float>(value);
    if (std::isinf(value))
    {
        ReportInvalid("float", *this);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT Token::ToBool(bool* out) const
{
    // The comparison looks at the text alone, so a quoted "TRUE" is accepted as well. Other texts,
    // "1" and the empty token among them, fail and leave out unchanged.
    if (*this == "true")
    {
        *out = true;
        return S_OK;
    }
    if (*this == "false")
    {
        *out = false;
        return S_OK;
    }
    ReportError(kErrorLevel_Failure, "HuxScript::Token::ToBool : *** FAILURE ***\n\t...Invalid boolean value in token '%s'\n",
                m_text);
    return E_FAIL;
}

HRESULT Token::ToString(XString* out) const
{
    *out = m_text;
    return S_OK;
}

HRESULT Token::ToGuid(GUID* out) const
{
    const size_t length = GetLength();
    // The length is tested first, so index 36 is read only when the text reaches that far.
    bool ok = length == 37 && m_text[0] == '{' && m_text[36] == '}';
    if (ok)
    {
        const char* p = m_text + 1;
        unsigned long value = 0;
        // Each group moves p past its dash and is stored before the next is read, so a failure
        // further on leaves out partly written.
        ok = ReadGuidGroup(p, 0xFFFFFFFFul, &value);
        if (ok)
        {
            out->Data1 = static_cast<uint32_t>(value);
            ok = ReadGuidGroup(p, 0xFFFFul, &value);
        }
        if (ok)
        {
            out->Data2 = static_cast<uint16_t>(value);
            ok = ReadGuidGroup(p, 0xFFFFul, &value);
        }
        if (ok)
        {
            out->Data3 = static_cast<uint16_t>(value);
            // The brace, 16 digits and 3 dashes take 20 characters, so p must stand at offset 20,
            // with 16 digits left before the closing brace at 36.
            ok = (m_text + 36) - p == 16;
        }
        for (int i = 0; ok && i < 8; ++i)
        {
            // Both digits of a pair are checked before HexValue sees them; "A7" gives 10 * 16 + 7
            // = 167.
            ok = IsHexDigit(p[2 * i]) && IsHexDigit(p[2 * i + 1]);
            if (ok)
                out->Data4[i] = static_cast<uint8_t>(HexValue(p[2 * i]) * 16 + HexValue(p[2 * i + 1]));
        }
    }
    if (!ok)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Token::ToGuid: *** FAILURE ***\n\t...Invalid GUID value in token '%s'\n",
                    m_text);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT Token::PrintF(int32_t kind, const char* format, ...)
{
    // The old text is released before formatting, so no argument may point into it; a failure
    // below then leaves the empty token.
    Clear();
    char buffer[2048];
    va_list args;
    va_start(args, format);
    const int length = HuxVsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (length < 0)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Token::PrintF : *** FAILURE ***\n\t...token buffer overflow\n");
        return E_FAIL;
    }
    // A result of length 0 gives the empty token, whose kind is 0 whatever kind was asked for.
    Set(kind, buffer, static_cast<size_t>(length));
    return S_OK;
}
} // namespace HuxScript
