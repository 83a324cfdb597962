// Test helper: opens a module's log streams (the XBase module's unless another is named) over
// capture sinks for the life of the object, so a test can read what the module reported.
// At its end the context is put back as the capture found it, so later tests of the same
// process still log: over the streams of a capture still open on it (captures may nest), else
// over its module's base log streams when it was started, else left stopped.
#pragma once

#include <string>

#include "LogCaptureStream.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxModule.h"
#include "XBase/XBaseModule.h"
#include "XBase/XEventLogStream.h"

class ErrorLogCapture
{
public:
    explicit ErrorLogCapture(XUnitContext& context = g_XBaseUnitContext, const char* name = "XBase")
        : m_context(context), m_name(name != nullptr ? name : ""), m_wasStarted(context.IsStarted()),
          m_pOlder(Newest())
    {
        Newest() = this;
        m_context.Stop();
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
            m_streams[which] = new XEventLogStream(&m_sinks[which]);
        m_context.StartOver(m_name.c_str(), m_streams);
    }
    ~ErrorLogCapture()
    {
        m_context.Stop();
        for (XEventLogStream* stream : m_streams)
            delete stream;
        Unlink();
        Restore();
    }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::string Errors() { return m_sinks[XLogContext::kStream_Error].Text(); }
    std::string Warnings() { return m_sinks[XLogContext::kStream_Warning].Text(); }
    std::string Logged() { return m_sinks[XLogContext::kStream_Log].Text(); }
    void Clear() { m_sinks[XLogContext::kStream_Error].Clear(); }

private:
    // The captures open now, newest first, through m_pOlder.
    static ErrorLogCapture*& Newest()
    {
        static ErrorLogCapture* s_newest = nullptr;
        return s_newest;
    }
    void Unlink()
    {
        for (ErrorLogCapture** link = &Newest(); *link != nullptr; link = &(*link)->m_pOlder)
            if (*link == this)
            {
                *link = m_pOlder;
                return;
            }
    }
    void Restore()
    {
        for (ErrorLogCapture* open = Newest(); open != nullptr; open = open->m_pOlder)
            if (&open->m_context == &m_context)
            {
                m_context.StartOver(open->m_name.c_str(), open->m_streams);
                return;
            }
        if (!m_wasStarted)
            return;
        for (HuxModule* module = HuxGetFirstModule(); module != nullptr; module = module->next)
            if (module->unitContext == &m_context)
            {
                m_context.Start(module);
                return;
            }
        // A context no module record owns: the first set's base streams under the name given.
        XEventLogStream* base[XLogContext::kStreamCount];
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
            base[which] = HuxGetBaseLogStream(0, which);
        m_context.StartOver(m_name.c_str(), base);
    }

    XUnitContext& m_context;
    std::string m_name;
    bool m_wasStarted;
    ErrorLogCapture* m_pOlder;
    LogCaptureStream m_sinks[XLogContext::kStreamCount];
    XEventLogStream* m_streams[XLogContext::kStreamCount];
};
