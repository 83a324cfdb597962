// The stream every engine log line is written to: a log stream whose text layer writes into
// the stream itself, so text given to its operators and Printf passes through the line prefix.
// Made by the start-up (the base streams) and by each module's log context; never released to
// destruction, only deleted by its owner. Any thread may write: each write is whole on the
// target, and a line of several writes is whole when its writer holds HuxLogLineGuard
// (XLogLine does).
#pragma once

#include "XBase/XLogStream.h"

class XEventLogStream : public XLogStream
{
public:
    // Holds a reference to the target (may be null) and one to itself through its text layer;
    // radix 10, width 0, precision 6, no markup escaping, at the start of a line.
    explicit XEventLogStream(IXSequentialStream* target);
    ~XEventLogStream() override = default;

    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
};
