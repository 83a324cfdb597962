// A module's hook and log context: started by the module start pass, it opens four log
// streams (log, debug output, warning, error) over the base log streams of the set the
// module's record chooses, each line led by the module name padded to ten characters and
// " | ". Static, one per module, built by the module's file before the record is registered.
#pragma once

#include "XBase/IXUnitHook.h"
#include "XBase/XLogContext.h"

class XEventLogStream;

class XUnitContext : public IXUnitHook, public XLogContext
{
public:
    constexpr XUnitContext() = default;
    ~XUnitContext() override = default;
    XUnitContext(const XUnitContext&) = delete;
    XUnitContext& operator=(const XUnitContext&) = delete;

    // Over the base log streams of the module's log set; answers 0. A context already started
    // keeps the streams it has (other threads may hold them).
    HRESULT Start(HuxModule* module) override;
    // Deletes the four streams and clears them; answers 0. Nothing calls it during a run.
    HRESULT Stop() override;

    // Start over the given base streams (log, debug output, warning, error; any may be null).
    HRESULT StartOver(const char* moduleName, XEventLogStream* const base[kStreamCount]);
    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted = false;
};
