// Test helper: opens a module's log streams (the XBase module's unless another is named) over
// capture sinks for the life of the object, so a test can read what the module reported;
// closes them again on destruction.
#pragma once

#include <string>

#include "LogCaptureStream.h"
#include "XBase/XBaseModule.h"
#include "XBase/XEventLogStream.h"

class ErrorLogCapture
{
public:
    explicit ErrorLogCapture(XUnitContext& context = g_XBaseUnitContext, const char* name = "XBase")
        : m_context(context)
    {
        m_context.Stop();
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
            m_streams[which] = new XEventLogStream(&m_sinks[which]);
        m_context.StartOver(name, m_streams);
    }
    ~ErrorLogCapture()
    {
        m_context.Stop();
        for (XEventLogStream* stream : m_streams)
            delete stream;
    }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::string Errors() { return m_sinks[XLogContext::kStream_Error].Text(); }
    std::string Logged() { return m_sinks[XLogContext::kStream_Log].Text(); }
    void Clear() { m_sinks[XLogContext::kStream_Error].Clear(); }

private:
    XUnitContext& m_context;
    LogCaptureStream m_sinks[XLogContext::kStreamCount];
    XEventLogStream* m_streams[XLogContext::kStreamCount];
};
