/*
 * Accepts output without looking at the bytes and keeps no position or size, so its answers are
 * constants or the caller's own count. Create serves both direct callers and the record's factory,
 * and the constructor enters the new object in the record.
 */
#include "XBase/XNullStream.h"

#include <new>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseModule.h"
#include "XBase/XStreamCursor.h"

const CLSID CLSID_XNullStream = {
    0x8A3F61D0, 0x2C47, 0x4E9B, {0xA1, 0xD3, 0x5F, 0x0E, 0x7B, 0x24, 0xC9, 0x61}};

namespace
{
IXUnknown* Factory()
{
    return static_cast<IXStream*>(XNullStream::Create());
}

constexpr HuxClassDescriptor kDescriptor = {
    "XNullStream", 0, sizeof(XNullStream), &CLSID_XNullStream, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XNullStream::XNullStream()
{
    HuxClass::AddInstance(&g_record, this);
}

XNullStream* XNullStream::Create()
{
    return new (std::nothrow) XNullStream;
}

HuxClass* XNullStream::GetStaticClass()
{
    return &g_record;
}

HRESULT XNullStream::Read(void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XNullStream::Write(const void*, uint32_t count, uint32_t* bytesWritten)
{
    // The full count tells a caller that loops until all bytes are taken that it is done: 100
    // asked, 100 reported.
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    return S_OK;
}

HRESULT XNullStream::Seek(int32_t, int32_t, uint32_t* previousPosition)
{
    // Offset and origin are not checked, and a seek to 500 still leaves the next one reporting 0.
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
    // FillStat returns early on a null out, so that case also gets S_OK.
    XStreamCursor::FillStat(out, 0, "null");
    return S_OK;
}

HuxClass* XNullStream::GetClass()
{
    return &g_record;
}
