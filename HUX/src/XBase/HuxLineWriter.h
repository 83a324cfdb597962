// The line rule shared by the log streams: text goes to the target unchanged, and each line
// that begins in it is led by a lead (a prefix, a time stamp) written just before its first
// byte. A write that ends inside a line leaves it open for the next write; an empty write
// leads nothing. The caller keeps the at-line-start flag; it is the only state that changes,
// and the caller holds the log's lock (HuxLogLineGuard) over the call.
#pragma once

#include <cstdint>

#include "XBase/IXStream.h"

// writeLead() writes the lead to the target and answers its status. Answers the first failure
// at once, else 0 when the text ended in a newline, else the last write's answer.
template <class WriteLead>
HRESULT HuxWriteLines(IXSequentialStream* target, const char* text, uint32_t n, uint8_t& atLineStart,
                      WriteLead&& writeLead)
{
    auto leadIfNeeded = [&]() -> HRESULT {
        if (atLineStart == 0)
            return S_OK;
        const HRESULT hr = writeLead();
        if (FAILED(hr))
            return hr;
        atLineStart = 0;
        return S_OK;
    };

    uint32_t segmentStart = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (text[i] != '\n')
            continue;
        HRESULT hr = leadIfNeeded();
        if (FAILED(hr))
            return hr;
        hr = target->Write(text + segmentStart, i + 1 - segmentStart, nullptr);
        if (FAILED(hr))
            return hr;
        atLineStart = 1;
        segmentStart = i + 1;
    }
    if (segmentStart == n)
        return S_OK;
    const HRESULT hr = leadIfNeeded();
    if (FAILED(hr))
        return hr;
    return target->Write(text + segmentStart, n - segmentStart, nullptr);
}
