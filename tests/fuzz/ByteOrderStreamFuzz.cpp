// Streams that begin with a byte-order mark (snapshots, match descriptions, network buffers)
// read through StreamReader: the mark, then values and raw blocks whose widths the input
// itself picks, in either byte order. A read that fails leaves its destination untouched, and
// a value read in the swapped order is the plain one reversed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/XStaticStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    HuxPtr<XStaticStream> stream(XStaticStream::Create(bytes.data(), static_cast<uint32_t>(bytes.size())));
    StreamReader reader;
    if (FAILED(reader.Attach(stream)))
        return 0;
    const bool swapped = reader.IsSwapping();
    for (int step = 0; step < 4096; ++step)
    {
        uint8_t plan = 0;
        if (FAILED(reader.ReadValue(&plan)))
            break;
        const uint32_t width = plan & 0x0F; // 0 and 9..15 are refused as values
        uint8_t value[16];
        std::memset(value, 0xA5, sizeof(value));
        const uint32_t before = stream->GetPosition();
        HRESULT hr;
        if (plan & 0x80)
        {
            // A raw block: copied as it is, never reversed.
            hr = reader.Read(value, width);
            if (SUCCEEDED(hr) && std::memcmp(value, bytes.data() + before, width) != 0)
                __builtin_trap();
        }
        else
        {
            hr = reader.ReadValue(value, width);
            if (SUCCEEDED(hr))
            {
                for (uint32_t i = 0; i < width; ++i)
                {
                    const uint8_t expected = bytes[before + (swapped ? width - 1 - i : i)];
                    if (value[i] != expected)
                        __builtin_trap();
                }
            }
            else
            {
                for (uint8_t b : value)
                {
                    if (b != 0xA5)
                        __builtin_trap(); // a failed read wrote into its destination
                }
            }
        }
        if (FAILED(hr) && stream->GetPosition() >= stream->GetSize())
            break;
    }
    return 0;
}
