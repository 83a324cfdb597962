// The discarding stream: every write succeeds and vanishes, nothing can be read. A sink for
// output nobody wants (a disabled log channel, a dry run). Created by class id through the
// object manager, or by Create where the start-up needs one before the manager knows the
// class; linked into its class record's live list and freed by its last Release.
// StaticNullStream is its uncounted twin.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

extern const CLSID CLSID_XNullStream;

class XNullStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // Null when out of memory; the caller adds the first reference. The class record's
    // factory makes them the same way.
    static XNullStream* Create();
    static HuxClass* GetStaticClass();

    // E_NOTIMPL, count untouched.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Reports every byte written.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Always at 0.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // Size 0, the name "null".
    HRESULT Stat(XStreamStat* out) override;
    virtual HuxClass* GetClass();

    HUX_BEGIN_INTERFACE_TABLE(XNullStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    XNullStream();
    ~XNullStream() override = default;
};
