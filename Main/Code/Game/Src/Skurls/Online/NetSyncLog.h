// NetSyncLog: the desync debug log of a network match. None records in this build, so
// GetInstance answers null and its callers skip their reports.
#pragma once

class NetSyncLog
{
public:
    static NetSyncLog* GetInstance() { return s_instance; }
    // Installs the log (null: none); the caller keeps it alive while installed.
    static void SetInstance(NetSyncLog* log) { s_instance = log; }

    virtual ~NetSyncLog() = default;
    virtual bool IsRecording() const = 0;
    // One report line, already formatted.
    virtual void Report(const char* text) = 0;

private:
    static inline NetSyncLog* s_instance = nullptr;
};
