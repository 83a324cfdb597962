// A sequential stream that stamps every line with the milliseconds since the second of the
// process's first stamp, then hands the text on to its target. The start-up puts one in front
// of the debug output with the format "%7d | "; all time streams share the one start time.
// Lives until the process ends: Release never deletes.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"
#include "XBase/XString.h"

class XTimeStream : public HuxObject<IXSequentialStream, HUX::OnHeapNoDestroy>
{
public:
    // The stamp format is a printf format taking one int; a stamp is at most 127 characters.
    static constexpr uint32_t kStampMax = 127;

    // Holds a reference to the target (may be null: writes then vanish).
    XTimeStream(IXSequentialStream* target, const char* format);
    ~XTimeStream() override = default;

    IXSequentialStream* GetTarget() const { return m_pTarget; }
    const XString& GetFormat() const { return m_format; }

    // Forwards to the target.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // The text with a fresh stamp before each line's first byte, under the log's lock (none
    // for an empty write or a null target); the count out is not set.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;

    // The stamp value now: milliseconds since the second of the first stamp of the process
    // (the first stamp itself answers the milliseconds within its second).
    static int32_t StampValue();

    HUX_BEGIN_INTERFACE_TABLE(XTimeStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    HRESULT WriteStamp(IXSequentialStream* target);

    HuxPtr<IXSequentialStream> m_pTarget;
    XString m_format;
    // Read and written under the log's lock.
    uint8_t m_atLineStart = 1;
};
