// A read cache in front of another stream: serves reads from 64 KiB blocks of its source,
// so that the object archive reader's many small reads cost one source read per block.
// HuxReadObjectFromFile and HuxReadObjectFromMemory put one between a file (or a memory copy)
// and the reader. Created by class id (or Create), it takes its source from its creator.
// Writes go straight to the source. Seeking past the source's end is allowed and reads nothing.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

extern const CLSID CLSID_XBufferedStream;

class XBufferedStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    static constexpr uint32_t kDefaultBlockSize = 65536;

    static IXUnknown* Factory();
    static HuxClass* GetStaticClass();
    // A new stream made by class id through the object manager, reading from source (which
    // may be null and set later); null when the class cannot be made. The caller adds the
    // first reference.
    static XBufferedStream* Create(IXStream* source);

    // Takes a reference on the source and drops the loaded block.
    void SetSource(IXStream* source);
    IXStream* GetSource() const { return m_source.Get(); }

    // Copies from the block holding the position, loading blocks as it goes; answers 0 also
    // when the source ran out (count tells how much came), a source failure otherwise.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Drops the block and forwards to the source as it stands; the buffered position stays.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Moves the buffered position only; a target below 0 or past 32 bits answers
    // E_STREAM_SEEKRANGE and leaves it.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    HRESULT Stat(XStreamStat* out) override;
    uint32_t IsWadEntry() override { return 0; }
    virtual HuxClass* GetClass();

    uint32_t GetPosition() const { return m_position; }
    uint32_t GetBlockSize() const { return m_blockSize; }

    HUX_BEGIN_INTERFACE_TABLE(XBufferedStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    XBufferedStream() = default;
    ~XBufferedStream() override;

    // Makes the block holding the position the loaded one.
    HRESULT LoadBlock();
    // Moves the source to an absolute position with 32-bit signed steps.
    HRESULT SeekSource(uint32_t target);

    HuxPtr<IXStream> m_source;
    uint32_t m_blockSize = kDefaultBlockSize; // a power of two
    uint8_t* m_pBlock = nullptr;              // allocated on the first read
    uint32_t m_blockStart = 0;
    uint32_t m_blockLength = 0; // 0: nothing loaded
    uint32_t m_position = 0;
};
