#include "XBase/StaticNullStream.h"

HRESULT StaticNullStream::Read(void*, uint32_t, uint32_t*)
{
    return S_OK;
}

HRESULT StaticNullStream::Write(const void*, uint32_t, uint32_t*)
{
    return S_OK;
}

HRESULT StaticNullStream::Seek(int32_t, int32_t, uint32_t*)
{
    return S_OK;
}

HRESULT StaticNullStream::SetSize(uint32_t)
{
    return S_OK;
}

HRESULT StaticNullStream::Stat(XStreamStat*)
{
    return S_OK;
}

HuxClass* StaticNullStream::GetClass()
{
    return nullptr;
}
