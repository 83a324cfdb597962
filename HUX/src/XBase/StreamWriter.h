// Writes raw fixed-width values to a stream behind a two-byte byte-order mark, for
// StreamReader to read back on any machine: snapshots, network buffers, compiled script
// chunks. With swapping on, every value is stored byte-reversed (and the mark says so).
// A plain helper object owned by its user; it holds a reference on its stream.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

// The mark as a 16-bit value in the writer's own order: FF 00 on a little-endian machine.
constexpr uint16_t kStreamByteOrderMark = 0x00FF;
constexpr uint16_t kStreamByteOrderMarkSwapped = 0xFF00;

class StreamWriter
{
public:
    static constexpr uint32_t kMaxValueBytes = 8;

    StreamWriter() = default;
    virtual ~StreamWriter() = default;
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    // Holds the stream, sets the swap flag (nonzero: swap) and writes the mark; a failed
    // write answers its code with the stream still attached.
    HRESULT Attach(IXStream* stream, int swap);
    HRESULT Detach();
    // n bytes: the stream's answer, E_FAIL when it took fewer.
    virtual HRESULT Write(const void* buffer, uint32_t n);
    // One value of 1 to 8 bytes (E_INVALIDARG otherwise), reversed when swapping.
    HRESULT WriteValue(const void* src, uint32_t n);

    template <class T> HRESULT WriteValue(const T& value) { return WriteValue(&value, sizeof(T)); }
    bool IsSwapping() const { return m_swap != 0; }
    IXStream* GetStream() const { return m_stream.Get(); }

private:
    uint8_t m_swap = 0;
    HuxPtr<IXStream> m_stream;
};
