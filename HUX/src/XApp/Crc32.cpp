#include "XApp/Crc32.h"

#include <array>

namespace
{
constexpr uint32_t kPolynomial = 0xEDB88320u;

// Built on first use; a function-local static is thread-safe to initialise, so checksum
// objects made on two threads at once agree on one table.
const std::array<uint32_t, 256>& Table()
{
    static const std::array<uint32_t, 256> table = []
    {
        std::array<uint32_t, 256> entries{};
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1u) != 0 ? (value >> 1) ^ kPolynomial : value >> 1;
            entries[i] = value;
        }
        return entries;
    }();
    return table;
}
} // namespace

Crc32::Crc32()
{
    Table();
}

uint32_t Crc32::Update(uint32_t& state, const void* bytes, size_t length) const
{
    const std::array<uint32_t, 256>& table = Table();
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t value = state;
    for (size_t i = 0; i < length && p != nullptr; ++i)
        value = table[(value ^ p[i]) & 0xFFu] ^ (value >> 8);
    state = value;
    return value;
}

uint32_t Crc32::GetTableEntry(uint8_t index)
{
    return Table()[index];
}
