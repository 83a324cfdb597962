// A module's four log streams, in order: log, debug output, warning, error. Null until the
// module's context is started; a module's code writes its lines through them.
#pragma once

class XEventLogStream;

class XLogContext
{
public:
    static constexpr int kStreamCount = 4;
    static constexpr int kStream_Log = 0;
    static constexpr int kStream_Debug = 1;
    static constexpr int kStream_Warning = 2;
    static constexpr int kStream_Error = 3;

    constexpr XLogContext() = default;

    XEventLogStream* GetLog() const { return m_pStreams[kStream_Log]; }
    XEventLogStream* GetDebug() const { return m_pStreams[kStream_Debug]; }
    XEventLogStream* GetWarning() const { return m_pStreams[kStream_Warning]; }
    XEventLogStream* GetError() const { return m_pStreams[kStream_Error]; }
    XEventLogStream* GetStream(int which) const { return m_pStreams[which]; }

protected:
    XEventLogStream* m_pStreams[kStreamCount] = {};
};
