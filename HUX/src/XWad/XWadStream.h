// The stream over one wad entry, handed out by the wad system and holding it alive. A stored
// entry reads as a window on the wad file. A compressed one (u32 size, zlib stream) counts its
// positions in inflated bytes: a read of the whole entry from its start inflates straight into
// the caller's buffer, any other read or seek is served from the entry inflated once into a
// buffer of the stream's own. Each thread inflates with its own scratch buffer and the wad file
// is read under its wad's lock, so streams may be read on several threads at once (the UI
// preloads on a background thread).
#pragma once

#include <cstdint>
#include <memory>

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

    // min(count, bytes left) bytes of the entry (inflated bytes for a compressed one);
    // E_STREAM_END when fewer than count were left. E_FAIL when the wad file cannot be read or
    // compressed data does not inflate to its stated size (nothing is delivered then, and
    // every later read fails the same way); E_OUTOFMEMORY without room to inflate.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Positions count from the entry's start and stay inside the entry (clamped to its ends).
    // A target outside answers E_STREAM_SEEKRANGE from the end origin and 0 from the others.
    // E_FAIL when a compressed entry's size field cannot be read.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // The node's name; the stored size, or a compressed entry's inflated size, wherever the
    // stream stands.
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
    // The entry's size in the bytes its positions count: stored, or read from the size field.
    HRESULT GetSize(uint32_t* size);
    // The whole entry inflated into out, which holds exactly its stated size.
    HRESULT InflateInto(uint8_t* out, uint32_t size);

    HuxPtr<XWadSystem> m_system;
    XWadNode* m_node;
    WadArchive* m_wad;
    uint32_t m_position = 0;     // from the entry's start
    uint32_t m_inflatedSize = 0; // a compressed entry's size field, once read
    bool m_knowsInflatedSize = false;
    HRESULT m_inflateFailure = S_OK;       // sticks: damaged data stays damaged
    std::unique_ptr<uint8_t[]> m_inflated; // the whole entry, for reads that do not take it at once
};
