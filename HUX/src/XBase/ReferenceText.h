// The text form shared by the reference type infos (containers, interfaces, pointers): the
// low 32 bits of the address in hexadecimal. It identifies nothing beyond the current run.
#pragma once

#include <cstdint>
#include <cstring>

class XTextStream;

namespace XBase
{
// The low 32 bits of the pointer stored at `value`.
inline uint32_t LowAddressBits(const void* value)
{
    uintptr_t address = 0;
    std::memcpy(&address, value, sizeof(address));
    return static_cast<uint32_t>(address);
}

// "0x%08x" of the stored pointer, written to the text stream's sink.
void WriteAddressText(XTextStream& text, const void* value);
} // namespace XBase
