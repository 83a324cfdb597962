// The stream over one entry of a zip archive: a stored entry is read straight from the
// archive's file, a deflated one is inflated (raw deflate, 32 KiB window) in 32 KiB input
// steps directly into the caller's buffer. Entry streams of one archive share its file and
// re-seek it before each read, so they may be read interleaved on one thread. Read front to
// back only.
#pragma once

#include <cstdint>

#include <zlib.h>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

class XZipArchive;
struct XZipEntry;

class XZipStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    static constexpr uint32_t kInputSize = 32768;

    // A stream at the entry's start holding the archive and its file; E_FAIL when the
    // inflater cannot start, E_OUTOFMEMORY without memory.
    static HRESULT Create(XZipArchive* archive, IXStream* file, const XZipEntry& entry, IXStream** out);

    // E_STREAM_END with a count of 0 at the end. E_FAIL for corrupt or truncated data and a
    // failed read of the file; after that every read fails the same way.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Only in place: origin 0 to the position, or origin 1 by 0.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // The uncompressed size, no name.
    HRESULT Stat(XStreamStat* out) override;

    uint32_t GetPosition() const { return m_position; }

    HUX_BEGIN_INTERFACE_TABLE(XZipStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    XZipStream(XZipArchive* archive, IXStream* file, const XZipEntry& entry);
    ~XZipStream() override;

    HRESULT ReadStored(uint8_t* buffer, uint32_t count, uint32_t* produced);
    HRESULT ReadDeflated(uint8_t* buffer, uint32_t count, uint32_t* produced);
    // The next input block, from the file at the compressed bytes consumed so far.
    bool Refill();
    // Moves the shared file to offset unless it stands there already.
    bool PlaceFile(uint32_t offset);
    // Frees the inflater; every later read answers E_FAIL.
    void Fail();

    HuxPtr<XZipArchive> m_archive;
    HuxPtr<IXStream> m_file;
    uint32_t m_dataOffset;
    uint32_t m_compressedSize;
    uint32_t m_uncompressedSize;
    uint32_t m_position = 0; // bytes delivered
    uint32_t m_consumed = 0; // compressed bytes taken from the file
    bool m_stored;
    bool m_inflating = false; // the inflate state is live
    bool m_failed = false;
    z_stream m_inflater;
    uint8_t m_input[kInputSize];
};
