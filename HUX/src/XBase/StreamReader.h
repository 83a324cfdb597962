// Reads raw fixed-width values from a stream written by StreamWriter: snapshots, network
// buffers, compiled script chunks. Attach reads the two-byte byte-order mark and from then on
// every value is reversed when the writer's byte order differs from ours. A plain helper
// object owned by its user (not reference-counted); it holds a reference on its stream.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

class StreamReader
{
public:
    // The widest value the swapping paths take.
    static constexpr uint32_t kMaxValueBytes = 8;

    StreamReader() = default;
    virtual ~StreamReader() = default;
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Holds the stream and reads the mark; a failed read answers its code with the stream
    // still attached and the swap flag as it was.
    HRESULT Attach(IXStream* stream);
    HRESULT Detach();
    // n bytes exactly: the stream's failure, E_FAIL for fewer bytes, else the stream's answer.
    virtual HRESULT Read(void* buffer, uint32_t n);
    // One value of 1 to 8 bytes (E_INVALIDARG otherwise), reversed when the writer's order
    // differs; on failure dest is untouched.
    HRESULT ReadValue(void* dest, uint32_t n);

    template <class T> HRESULT ReadValue(T* dest) { return ReadValue(dest, sizeof(T)); }
    bool IsSwapping() const { return m_swap != 0; }
    IXStream* GetStream() const { return m_stream.Get(); }

private:
    uint8_t m_swap = 0;
    HuxPtr<IXStream> m_stream;
};
