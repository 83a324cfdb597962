// Base64 text as the XML archive's data blocks and downloaded news articles carry it: the
// decoder never reads past the text it is given, and what it decodes encodes and decodes back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "XXml/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so a read past the text is caught.
    const std::vector<char> text(data, data + size);
    std::vector<uint8_t> decoded;
    Base64DecodeAppend(text.data(), static_cast<uint32_t>(text.size()), decoded);
    std::vector<uint8_t> alsoDecoded{0xAB}; // appends, never clears
    Base64DecodeAppend(text.data(), static_cast<int>(text.size()), alsoDecoded);
    if (alsoDecoded.size() != decoded.size() + 1 || alsoDecoded[0] != 0xAB ||
        !std::equal(decoded.begin(), decoded.end(), alsoDecoded.begin() + 1))
        __builtin_trap();

    std::vector<uint8_t> encoded;
    Base64EncodeAppend(decoded.data(), static_cast<uint32_t>(decoded.size()), encoded);
    if (encoded.size() != (decoded.size() + 2) / 3 * 4)
        __builtin_trap();
    std::vector<uint8_t> again;
    Base64DecodeAppend(reinterpret_cast<const char*>(encoded.data()), static_cast<uint32_t>(encoded.size()), again);
    if (again != decoded)
    {
        std::fprintf(stderr, "%zu bytes came back as %zu\n", decoded.size(), again.size());
        __builtin_trap();
    }
    return 0;
}
