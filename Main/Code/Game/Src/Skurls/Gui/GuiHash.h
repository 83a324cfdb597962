// Gui::Hash, the 32-bit name every Gui class, item, record and text id goes by.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Gui
{
// 5381, then for each byte (sign-extended from 8 bits) h = h * 33 XOR byte, in 32 bits. The
// bytes are signed so that names above 0x7F hash as the blob writer's tools hash them; ASCII
// names are unaffected. Compared for equality only; 5381 (the empty string) and 0 count as
// empty.
class Hash
{
public:
    static constexpr uint32_t kSeed = 5381;

    constexpr Hash() = default;
    // A null string hashes as the empty one.
    constexpr Hash(const char* text) : m_value(kSeed)
    {
        if (text != nullptr)
            for (; *text != '\0'; ++text)
                m_value = Step(m_value, *text);
    }
    // Names that are not NUL-terminated: exactly length bytes, NULs included.
    constexpr Hash(const char* text, size_t length) : m_value(kSeed)
    {
        for (size_t i = 0; text != nullptr && i < length; ++i)
            m_value = Step(m_value, text[i]);
    }
    // A value as read from a blob or a stored hash.
    static constexpr Hash FromValue(uint32_t value)
    {
        Hash hash;
        hash.m_value = value;
        return hash;
    }

    constexpr operator uint32_t() const { return m_value; }
    constexpr uint32_t Value() const { return m_value; }
    constexpr bool IsEmpty() const { return m_value == kSeed || m_value == 0; }

private:
    static constexpr uint32_t Step(uint32_t h, char c)
    {
        return (h * 33u) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }

    uint32_t m_value = 0;
};
} // namespace Gui
