// The uncounted null stream, for static or automatic storage: AddRef and Release answer 1 and
// never destroy, every operation answers 0 and touches no output. Code that must always have
// a sink (the log routing before any stream exists) points at one of these. Its class record
// sits under XNullStream's and has neither class id nor factory: nothing creates one by id,
// and its instances, never counted, join no live list.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class StaticNullStream final : public HuxObject<IXStream, HUX::OnStackNoRefCnt>
{
public:
    StaticNullStream() = default;
    ~StaticNullStream() override = default;

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // Answers 0 and leaves the record untouched.
    HRESULT Stat(XStreamStat* out) override;
    virtual HuxClass* GetClass();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(StaticNullStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()
};
