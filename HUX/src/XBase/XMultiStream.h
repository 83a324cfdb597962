// The fan-out stream: each write goes to every held stream in order, so one writer can feed
// several sinks (a log to the console and a file). Created by class id through the object
// manager, or by Create where the log channels need one before the manager knows the class;
// linked into its class record's live list. Its destructor releases the held streams one by
// one in order.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

extern const CLSID CLSID_XMultiStream;

class XMultiStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // An empty fan-out; null when out of memory. The caller adds the first reference. The
    // class record's factory makes them the same way.
    static XMultiStream* Create();
    static HuxClass* GetStaticClass();

    // Holds one more reference to the stream, written after those already held.
    HRESULT AddStream(IXSequentialStream* stream);
    size_t GetStreamCount() const { return m_streams.size(); }

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Writes every held stream with the same arguments; the first failure is answered at once
    // and the streams after it are skipped. The count out is the last stream's.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    HRESULT Stat(XStreamStat* out) override;
    virtual HuxClass* GetClass();

    HUX_BEGIN_INTERFACE_TABLE(XMultiStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    XMultiStream();
    ~XMultiStream() override;

    std::vector<HuxPtr<IXSequentialStream>> m_streams;
};
