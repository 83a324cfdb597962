// The small file object most callers use: opens a path through the default storage (the
// virtual file system after start-up) and forwards the stream operations to what it opened.
// Usually a local object: open, read, and let the destructor release the stream. Operations
// on a file that is not open fail with E_FAIL.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/IXStream.h"

class XFile : public HuxObject<IXExtendedStream, HUX::OnHeap>
{
public:
    XFile() = default;
    ~XFile() override = default;

    // Releases any stream held, then opens the path; the failure code, or 0 on any success.
    HRESULT Open(const char* path, uint32_t flags = kXStorage_Read);
    // E_FAIL when nothing is open.
    HRESULT Close();
    // Releases any stream held, then CreateFile on the default storage.
    HRESULT Create(const char* path, uint32_t option);
    bool IsOpen() const { return static_cast<bool>(m_stream); }
    IXStream* GetStream() const { return m_stream.Get(); }

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    HRESULT Stat(XStreamStat* out) override;
    uint32_t IsWadEntry() override;
    // E_NOTIMPL unless the stream held offers the extended interface.
    HRESULT GetExtendedInfo(void* info) override;

    HUX_BEGIN_INTERFACE_TABLE(XFile)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    HuxPtr<IXStream> m_stream;
};
