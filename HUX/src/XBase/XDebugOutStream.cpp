/*
 * Answers each write with success without looking at the bytes, and every other stream operation
 * with E_NOTIMPL; Create is the way to obtain an object.
 */
#include "XBase/XDebugOutStream.h"

#include <new>

XDebugOutStream* XDebugOutStream::Create()
{
    return new (std::nothrow) XDebugOutStream;
}

HRESULT XDebugOutStream::Read(void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XDebugOutStream::Write(const void*, uint32_t, uint32_t*)
{
    return S_OK;
}

HRESULT XDebugOutStream::Seek(int32_t, int32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XDebugOutStream::SetSize(uint32_t)
{
    return E_NOTIMPL;
}

HRESULT XDebugOutStream::Stat(XStreamStat*)
{
    return E_NOTIMPL;
}
