/*
 * Reads a stream in steps of at most 1 MiB, stopping at the first short read.
 */
#include "HuxScript/DatumStreamText.h"

namespace HuxScript
{
namespace
{
constexpr uint32_t kReadChunk = 1u << 20;
}

HRESULT ReadStreamText(IXStream* stream, std::vector<char>& text, HRESULT* statResult)
{
    text.clear();
    XStreamStat stat;
    const HRESULT hr = stream->Stat(&stat);
    // Lets the caller tell a Stat failure from a Read failure.
    if (statResult)
        *statResult = hr;
    if (FAILED(hr))
        return hr;
    uint32_t total = 0;
    while (total < stat.size)
    {
        const uint32_t left = stat.size - total;
        const uint32_t want = left < kReadChunk ? left : kReadChunk;
        text.resize(static_cast<size_t>(total) + want);
        uint32_t got = 0;
        const HRESULT read = stream->Read(text.data() + total, want, &got);
        if (FAILED(read))
            return read;
        // Clamped so an overstated count cannot carry total past the buffer.
        total += got < want ? got : want;
        if (got < want)
            break;
    }
    // Cuts the tail a short read left unfilled, so the NUL directly follows the data.
    text.resize(total);
    text.push_back(0);
    return S_OK;
}
} // namespace HuxScript
