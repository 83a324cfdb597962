// The ring buffer behind IXDataBuffer: a fixed array used circularly, with a read and a write
// pointer. Made by class id with a capacity of 8,192 bytes; SetCapacity changes it (and
// empties the buffer). One thread at a time; the owner of the last reference frees it.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/IXDataBuffer.h"

extern const CLSID CLSID_XCircularBuffer;

class XCircularBuffer final : public HuxObject<IXDataBuffer, HUX::OnHeap>
{
public:
    static constexpr uint32_t kDefaultCapacity = 8192;

    static IXUnknown* Factory();
    static HuxClass* GetStaticClass();

    HuxClass* GetClass() override;
    HRESULT SetCapacity(uint32_t capacity, uint32_t* previousCapacity) override;
    HRESULT Write(const void* bytes, uint32_t n, uint32_t* written) override;
    HRESULT GetReadRegions(void** first, uint32_t* firstLength, void** second,
                           uint32_t* secondLength) override;
    HRESULT Consume(uint32_t n, uint32_t* consumed) override;
    HRESULT Read(void* bytes, uint32_t n, uint32_t* read, int32_t consume) override;
    uint32_t GetAllocationSize() override { return static_cast<uint32_t>(m_storage.size()); }
    uint32_t GetUsed() override;
    uint32_t GetFree() override { return GetAllocationSize() - 1 - GetUsed(); }

    HUX_BEGIN_INTERFACE_TABLE(XCircularBuffer)
    HUX_INTERFACE_ENTRY(IXDataBuffer)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXDataBuffer)
    HUX_END_INTERFACE_TABLE()

private:
    XCircularBuffer();
    ~XCircularBuffer() override = default;

    std::vector<uint8_t> m_storage; // capacity + 1 bytes
    uint32_t m_read = 0;
    uint32_t m_write = 0;
};
