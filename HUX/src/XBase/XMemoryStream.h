// A growable stream over one owned heap block: the sink for snapshots, archives written to
// memory and anything read whole into memory. Grows in 16 KiB steps so that writers issuing
// many small writes reallocate rarely. Made with Create or CreateCopy, freed by the last Release.
// Bytes between the size and the capacity are always zero, so a write past the end never
// exposes stale memory to what hashes or saves the block.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class XMemoryStream final : public HuxObject<IXMemoryMappedStream, HUX::OnHeap>
{
public:
    // An empty stream with no block; null when out of memory. The caller adds the first reference.
    static XMemoryStream* Create();
    // A stream holding a copy of the bytes, positioned at 0; a null buffer gives an empty stream.
    static XMemoryStream* CreateCopy(const void* buffer, uint32_t length);

    // Copies what is left up to count; answers 0 with a count of 0 at the end.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Grows the stream when the write passes its end; E_OUTOFMEMORY when it cannot.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    // Grows the block when needed; a shrink keeps the block.
    HRESULT SetSize(uint32_t size) override;
    HRESULT Stat(XStreamStat* out) override;
    // The block and its capacity.
    HRESULT GetBuffer(XStreamBuffer* out) override;

    const uint8_t* GetData() const { return m_pData; }
    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }
    uint32_t GetCapacity() const { return m_capacity; }

    // The block size that holds n bytes: strictly larger than n, a multiple of 16 KiB;
    // 0 when no 32-bit capacity can.
    static uint32_t CapacityFor(uint32_t n);

    HUX_BEGIN_INTERFACE_TABLE(XMemoryStream)
    HUX_INTERFACE_ENTRY(IXMemoryMappedStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    XMemoryStream() = default;
    ~XMemoryStream() override;

    // A write that must grow the block first (or is refused); out of line, so the common path
    // stays a leaf.
    __attribute__((noinline)) HRESULT WriteGrowing(const void* buffer, uint32_t count,
                                                   uint32_t* bytesWritten);
    // Makes the block hold at least n bytes, zeroing what it adds.
    HRESULT Reserve(uint32_t n);

    uint8_t* m_pData = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
};
