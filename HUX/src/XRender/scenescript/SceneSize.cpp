/*
 * Evaluates size expressions in one pass over the text, reading each number's value and then
 * stepping over its characters separately.
 */
#include "XRender/scenescript/SceneSize.h"

#include <cstring>

// Text without digits gives 0, and reading stops at the first other character.
int32_t ReadSceneNumber(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

uint32_t SceneNumberExtent(const char* text)
{
    return static_cast<uint32_t>(std::strspn(text, "1234567890-"));
}

// With a dimension of 1080, "1/2" gives 1080 / 2 = 540 and length 3; "%50" gives 54000 / 100 =
// 540. A slash takes precedence over a leading "%", so "%1/2" is also 540.
SceneSize EvaluateSize(const char* text, int32_t dimension)
{
    SceneSize result;
    const char* p = text;
    const bool percent = *p == '%';
    if (percent)
        ++p;
    const int32_t first = ReadSceneNumber(p);
    p += SceneNumberExtent(p);
    // The product wraps in 32 bits; the quotient is taken in 64 so that INT_MIN / -1 is defined.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(first) * static_cast<uint32_t>(dimension));
    int32_t size = first;
    if (*p == '/')
    {
        ++p;
        const int32_t divisor = ReadSceneNumber(p);
        p += SceneNumberExtent(p);
        size = divisor == 0 ? 0 : static_cast<int32_t>(int64_t{product} / divisor);
        result.Relative = true;
    }
    else if (percent)
    {
        size = product / 100;
        result.Relative = true;
    }
    // Only 16 bits are kept: 70000 becomes 4464.
    result.Size = static_cast<int16_t>(size);
    result.Length = static_cast<uint32_t>(p - text);
    return result;
}
