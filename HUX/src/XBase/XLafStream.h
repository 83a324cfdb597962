// The window stream: reads one window [start, end) of a source stream, never past its end.
// The multi-storage's LAF playback owns one over the recorded file and moves its window to
// the next chunk on every open; positions are absolute positions in the source, which stays
// in step as long as every read goes through the window.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

class XLafStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // A window of 0 bytes at 0 over the source, which it holds a reference to; null when out of memory.
    static XLafStream* Create(IXStream* source);

    // Reads at most up to the window end; at the end it forwards a zero-byte read and answers
    // what the source answers for it.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Does not move: reports the position and answers 0.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // Size = window end - window start, name null.
    HRESULT Stat(XStreamStat* out) override;

    IXStream* GetSource() const { return m_source.Get(); }
    uint32_t GetWindowStart() const { return m_windowStart; }
    uint32_t GetWindowEnd() const { return m_windowEnd; }
    uint32_t GetPosition() const { return m_position; }
    // Places the window; the position moves to its start.
    void SetWindow(uint32_t start, uint32_t end);

    HUX_BEGIN_INTERFACE_TABLE(XLafStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    explicit XLafStream(IXStream* source) : m_source(source) {}
    ~XLafStream() override = default;

    HuxPtr<IXStream> m_source;
    uint32_t m_windowEnd = 0;
    uint32_t m_windowStart = 0;
    uint32_t m_position = 0;
};
