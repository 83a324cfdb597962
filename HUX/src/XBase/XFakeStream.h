// The counting stream: stores nothing, only tracks the position and the highest position
// written, so a writer can measure its output in a first pass at no memory cost and then
// write into a buffer of exactly that size (the game's snapshots do so).
// Created by class id through the object manager (or Create), linked into its class record's
// live list; the caller adds the first reference.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

extern const CLSID CLSID_XFakeStream;

class XFakeStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // A stream with size and position 0, linked into the class's live list; null when out of
    // memory. The class record's factory makes them the same way.
    static XFakeStream* Create();
    static HuxClass* GetStaticClass();

    // Nothing to read: a count of 0 and E_NOTIMPL.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Advances the position and raises the size to it; E_OUTOFMEMORY past 4 GiB.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // No range check: the counter may be placed anywhere.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    HRESULT SetSize(uint32_t size) override;
    // Size, and the name "fake".
    HRESULT Stat(XStreamStat* out) override;
    virtual HuxClass* GetClass();

    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }

    HUX_BEGIN_INTERFACE_TABLE(XFakeStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    XFakeStream();
    ~XFakeStream() override = default;

    uint32_t m_size = 0; // the highest position written
    uint32_t m_position = 0;
};
