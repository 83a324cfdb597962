// The debug-output sink: a log stream's end point where the platform has no debugger channel.
// Writes succeed and are discarded; it cannot be read, sought or sized. Made directly by the
// log set-up and freed by its last Release.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class XDebugOutStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // Null when out of memory; the caller adds the first reference.
    static XDebugOutStream* Create();

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Discards the bytes and answers 0, count untouched.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    HRESULT Stat(XStreamStat* out) override;

    HUX_BEGIN_INTERFACE_TABLE(XDebugOutStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    XDebugOutStream() = default;
    ~XDebugOutStream() override = default;
};
