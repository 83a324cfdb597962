// A sequential stream that puts a prefix in front of every line written through it and hands
// the text on to its target. The base of the engine's log streams; its text layer gives the
// owner printf and the stream operators. Safe from any thread: each write is whole on the
// target. Lives until the process ends: Release never deletes.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

class XPrefixStream : public HuxObject<IXSequentialStream, HUX::OnHeapNoDestroy>, public XTextStream
{
public:
    // Holds a reference to the target (may be null: writes then vanish); empty prefix, at the
    // start of a line.
    explicit XPrefixStream(IXSequentialStream* target);
    ~XPrefixStream() override = default;

    const XString& GetPrefix() const { return m_prefix; }
    // Set by the owner before the stream is shared between threads.
    void SetPrefix(const char* prefix) { m_prefix = prefix; }
    IXSequentialStream* GetTarget() const { return m_pTarget; }

    // Forwards to the target.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // The text with the prefix before each line's first byte, under the log's lock (none for
    // an empty write or a null target); the count out is not set. Answers the first failure
    // of the target, else 0 or the last write's answer.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;

    HUX_BEGIN_INTERFACE_TABLE(XPrefixStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    HuxPtr<IXSequentialStream> m_pTarget;
    XString m_prefix;
    // Read and written under the log's lock.
    uint8_t m_atLineStart = 1;
};
