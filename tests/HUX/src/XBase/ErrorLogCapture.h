// Test helper: opens the XBase module's log streams over capture sinks for the life of the
// object, so a test can read what the module reported; closes them again on destruction.
#pragma once

#include <string>

#include "LogCaptureStream.h"
#include "XBase/XBaseModule.h"
#include "XBase/XEventLogStream.h"

class ErrorLogCapture
{
public:
    ErrorLogCapture()
    {
        g_XBaseUnitContext.Stop();
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
            m_streams[which] = new XEventLogStream(&m_sinks[which]);
        g_XBaseUnitContext.StartOver("XBase", m_streams);
    }
    ~ErrorLogCapture()
    {
        g_XBaseUnitContext.Stop();
        for (XEventLogStream* stream : m_streams)
            delete stream;
    }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::string Errors() { return m_sinks[XLogContext::kStream_Error].Text(); }
    void Clear() { m_sinks[XLogContext::kStream_Error].Clear(); }

private:
    LogCaptureStream m_sinks[XLogContext::kStreamCount];
    XEventLogStream* m_streams[XLogContext::kStreamCount];
};
