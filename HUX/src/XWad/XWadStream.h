// The stream over one wad entry, handed out by the wad system and holding it alive. A stored
// entry reads as a window on the wad file; a compressed one (u32 size, zlib stream) inflates in
// one read from its start into a buffer of the size Stat answers. Each thread inflates with its
// own scratch buffer and the wad file is read under its wad's lock, so streams may be read on
// several threads at once (the UI preloads on a background thread).
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

class WadArchive;
class XWadNode;
class XWadSystem;

class XWadStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // The thread's scratch buffer starts this large and doubles when an entry needs more.
    static constexpr uint32_t kScratchInitialSize = 2097152;

    // A stream at the entry's start, no reference yet; null when out of memory.
    static XWadStream* Create(XWadSystem* system, WadArchive* wad, XWadNode* node);

    // Stored: min(count, bytes left) bytes; E_STREAM_END when fewer than count were left.
    // Compressed, from the entry's start: the inflated bytes in *bytesRead, E_STREAM_END when
    // the entry holds fewer than count, E_OUTOFMEMORY (what fits written) when the buffer is
    // smaller than the entry, E_FAIL for data that does not inflate to its stated size or a
    // read from the middle. E_FAIL when the wad file cannot be read.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Positions count from the entry's start and stay inside the entry (clamped to its ends).
    // A target outside answers E_STREAM_SEEKRANGE from the end origin and 0 from the others.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // The node's name; the stored size, or a compressed entry's inflated size.
    HRESULT Stat(XStreamStat* out) override;
    uint32_t IsWadEntry() override { return 1; }

    XWadNode* GetNode() const { return m_node; }
    WadArchive* GetWad() const { return m_wad; }
    // Relative to the entry's start.
    uint32_t GetPosition() const;

    HUX_BEGIN_INTERFACE_TABLE(XWadStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    XWadStream(XWadSystem* system, WadArchive* wad, XWadNode* node);
    ~XWadStream() override;

    HRESULT ReadStored(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);
    HRESULT ReadCompressed(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);
    uint32_t GetEnd() const;

    HuxPtr<XWadSystem> m_system;
    XWadNode* m_node;
    WadArchive* m_wad;
    uint32_t m_position; // absolute in the wad file
};
