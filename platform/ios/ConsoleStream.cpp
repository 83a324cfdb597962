/*
 * Passes written bytes to the C library's stdout, whose own buffering decides when they appear,
 * and refuses every read.
 */
#include "ios/ConsoleStream.h"

#include <cstdio>
#include <new>

ConsoleStream* ConsoleStream::Create()
{
    return new (std::nothrow) ConsoleStream;
}

HRESULT ConsoleStream::Read(void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT ConsoleStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    // A zero count never touches buffer and ends as S_OK.
    const size_t written = count != 0 ? std::fwrite(buffer, 1, count, stdout) : 0;
    if (bytesWritten != nullptr)
        *bytesWritten = static_cast<uint32_t>(written);
    return written == count ? S_OK : E_FAIL;
}
