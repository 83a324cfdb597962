#include "XBase/XNullStream.h"

#include <new>

#include "XBase/XStreamCursor.h"

XNullStream* XNullStream::Create()
{
    return new (std::nothrow) XNullStream;
}

HRESULT XNullStream::Read(void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XNullStream::Write(const void*, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    return S_OK;
}

HRESULT XNullStream::Seek(int32_t, int32_t, uint32_t* previousPosition)
{
    if (previousPosition != nullptr)
        *previousPosition = 0;
    return S_OK;
}

HRESULT XNullStream::SetSize(uint32_t)
{
    return S_OK;
}

HRESULT XNullStream::Stat(XStreamStat* out)
{
    XStreamCursor::FillStat(out, 0, "null");
    return S_OK;
}

HuxClass* XNullStream::GetClass()
{
    return nullptr;
}
