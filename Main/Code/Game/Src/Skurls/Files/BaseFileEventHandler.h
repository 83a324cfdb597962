// BaseFileEventHandler: the game's side of the storage layer's file reports. The storage
// reports each file it could not open (and, once its integrity check exists, each corrupt
// one) to the one handler installed on the default storage; the handler decides whether the
// file matters and, when it does, logs it, remembers its path and has the derived handler
// report the failure. Reports come on whatever thread the storage served, so they are taken one
// at a time. The count is atomic: the application installs and removes the handler on the main
// thread, while the storage holds a reference for each report on the thread that reports.
#pragma once

#include <atomic>
#include <cstdint>

#include "XBase/IXStorage.h"
#include "XBase/XString.h"

class BaseFileEventHandler : public IXFileEventHandler
{
public:
    // E_NOTIMPL: the handler answers no interface.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    // None.
    HuxClass* GetClass() override;
    // The storage's missing-file report.
    bool OnFileNotFound(const char* path) override;

    // A checked path: "Missing file: " and the path on the game's log, the path remembered and
    // the failure reported. Answers whether it was checked.
    bool OnMissingFile(const char* path);
    // A checked path: remembered and the failure reported (no log line).
    bool OnCorruptFile(const char* path);
    IXFileEventHandler* GetHandlerObject() { return this; }

    // The path of the last report; empty before the first.
    static XString GetLastReportedPath();

protected:
    BaseFileEventHandler() = default;
    virtual ~BaseFileEventHandler() = default;

    // Whether a missing or corrupt file at the path is worth reporting.
    virtual bool IsChecked(const char* path) = 0;
    // Reports the remembered path.
    virtual void ReportFailure() = 0;

private:
    void Remember(const char* path);

    std::atomic<uint32_t> m_count{0};
};

// Gives the handler to the storage, which takes its own reference and lets go of the one it
// held before; null removes it.
HRESULT InstallFileEventHandler(IXStorage* storage, IXFileEventHandler* handler);
