// A stream over a fixed buffer the caller owns: reads and writes in place, never grows.
// The caller keeps the buffer alive for the stream's lifetime and frees it afterwards; the
// last Release frees only the stream. A write that would pass the buffer's end stores what
// fits and answers E_OUTOFMEMORY, so the caller's memory is never overrun.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class XStaticStream final : public HuxObject<IXMemoryMappedStream, HUX::OnHeap>
{
public:
    // Wraps size bytes at buffer (a null buffer gives an empty stream); null when out of memory.
    static XStaticStream* Create(void* buffer, uint32_t size);

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Stores up to the end of the buffer; E_OUTOFMEMORY when not every byte fitted.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Origin 2 counts back from the end: a positive offset moves towards the start.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    // The size is fixed at creation; answers 0.
    HRESULT SetSize(uint32_t size) override;
    HRESULT Stat(XStreamStat* out) override;
    // The caller's buffer and the size given at creation.
    HRESULT GetBuffer(XStreamBuffer* out) override;

    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }

    HUX_BEGIN_INTERFACE_TABLE(XStaticStream)
    HUX_INTERFACE_ENTRY(IXMemoryMappedStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    XStaticStream(uint8_t* buffer, uint32_t size) : m_pData(buffer), m_capacity(size), m_size(size) {}
    ~XStaticStream() override = default;

    uint8_t* m_pData;
    uint32_t m_capacity;
    uint32_t m_position = 0;
    uint32_t m_size;
};
