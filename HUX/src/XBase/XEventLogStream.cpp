/*
 * Points the stream's text layer at the stream itself and sends Write straight to the prefix
 * layer.
 */
#include "XBase/XEventLogStream.h"

XEventLogStream::XEventLogStream(IXSequentialStream* target) : XLogStream(target)
{
    SetSink(this);
    AddRef();
    SetRadix(10);
    SetWidth(0);
    SetOptions(6);
}

HRESULT XEventLogStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    return XPrefixStream::Write(buffer, count, bytesWritten);
}
