// A stream over one C library buffered file, opened by an XIOSStorage and keeping it
// referenced. The position is tracked in the object so sequential reads, writes and seeks to
// the current place make no extra library calls; a switch between reading and writing
// repositions the file first, as the C library requires. The last Release closes the file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"
#include "XBase/XString.h"
#include "ios/XIOSStorage.h"

class XIOSStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // Opens path with the C library mode; on success *out holds the stream (one reference),
    // the open callback has heard the path and the answer is 0; else E_STREAM_OPENFAILED (also
    // for appending to a file already past 4 GiB - 1).
    static HRESULT Open(XIOSStorage* owner, const char* path, const char* mode, XIOSFileCallback onOpen,
                        XIOSFileCallback onClose, IXStream** out);

    // E_STREAM_END when one or more bytes were asked and none came. The position never passes
    // 4 GiB - 1: a file that goes on beyond it reads up to there and then answers E_FAIL.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // A write that would carry the position past 4 GiB - 1 writes nothing and answers E_FAIL.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Reports the position before the seek; E_STREAM_SEEKRANGE, the position kept, when the
    // library's seek fails or the target lies past 4 GiB - 1.
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) override;
    // Changes nothing; answers 0.
    HRESULT SetSize(uint32_t size) override;
    // The file's size, the path it was opened with, type 2. A folder, or a file larger than
    // 4 GiB - 1, answers E_FAIL with size 0.
    HRESULT Stat(XStreamStat* out) override;

    const XString& GetPath() const { return m_path; }
    uint32_t GetPosition() const { return m_position; }

    HUX_BEGIN_INTERFACE_TABLE(XIOSStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    enum LastOperation : int8_t
    {
        kLast_Read = -1,
        kLast_None = 0,
        kLast_Write = 1,
    };

    // The open callback is told by Open, once; only the close callback is kept for later.
    XIOSStream(XIOSStorage* owner, XIOSFileCallback onClose) : m_onClose(onClose), m_owner(owner)
    {
    }
    ~XIOSStream() override;

    // Repositions in place when the other direction ran last; false when that fails.
    bool SwitchTo(LastOperation next);
    // The position as the library has it; false, position untouched, when it cannot tell or the
    // place lies past what 32 bits hold.
    bool TellPosition(uint32_t* position) const;

    XString m_path;
    XIOSFileCallback m_onClose;
    HuxPtr<XIOSStorage> m_owner;
    FILE* m_file = nullptr;
    uint32_t m_position = 0;
    LastOperation m_last = kLast_None;
};
