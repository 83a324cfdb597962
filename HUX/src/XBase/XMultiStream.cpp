/*
 * Passes each write to the held streams one after another and answers E_NOTIMPL to reads, seeks,
 * resizing and statistics. AddStream builds the list that Write walks and the destructor empties,
 * so the order of adding decides both. Objects come from Create, directly or through the class
 * record's factory, and the constructor enters them in that record.
 */
#include "XBase/XMultiStream.h"

#include <new>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseModule.h"

const CLSID CLSID_XMultiStream = {
    0xD27B4E85, 0x6F13, 0x4A0C, {0x9E, 0x58, 0x3C, 0x81, 0xA6, 0xF0, 0xB7, 0x42}};

namespace
{
IXUnknown* Factory()
{
    // A failed allocation comes out as null, since casting a null pointer keeps it null.
    return static_cast<IXStream*>(XMultiStream::Create());
}

constexpr HuxClassDescriptor kDescriptor = {
    "XMultiStream", 0, sizeof(XMultiStream), &CLSID_XMultiStream, &g_XBaseModule, 0, 0, 0, nullptr};
// The record is its own parent. It stands above g_registrar because objects in one file are
// constructed in the order written.
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XMultiStream::XMultiStream()
{
    HuxClass::AddInstance(&g_record, this);
}

XMultiStream* XMultiStream::Create()
{
    return new (std::nothrow) XMultiStream;
}

HuxClass* XMultiStream::GetStaticClass()
{
    return &g_record;
}

XMultiStream::~XMultiStream()
{
    // In order, first held first released; the vector's own order of destruction is unspecified.
    for (HuxPtr<IXSequentialStream>& stream : m_streams)
        stream.Reset();
}

HRESULT XMultiStream::AddStream(IXSequentialStream* stream)
{
    if (stream == nullptr)
        return E_INVALIDARG;
    try
    {
        // Growing the vector can throw; the catch turns that into an HRESULT, and the list stays
        // as it was.
        m_streams.emplace_back(stream);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT XMultiStream::Read(void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XMultiStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    for (HuxPtr<IXSequentialStream>& stream : m_streams)
    {
        // Nothing is rolled back: if the second of three streams fails, the first keeps its data.
        const HRESULT hr = stream->Write(buffer, count, bytesWritten);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XMultiStream::Seek(int32_t, int32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XMultiStream::SetSize(uint32_t)
{
    return E_NOTIMPL;
}

HRESULT XMultiStream::Stat(XStreamStat*)
{
    return E_NOTIMPL;
}

HuxClass* XMultiStream::GetClass()
{
    return &g_record;
}
