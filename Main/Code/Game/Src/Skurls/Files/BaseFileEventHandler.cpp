#include "Skurls/Files/BaseFileEventHandler.h"

#include <mutex>

#include "Skurls/App/SkurlsModule.h"
#include "XBase/XEventLogStream.h"

namespace
{
// Reports from several threads one after the other: the text reported names the path
// remembered with it.
std::mutex s_reportLock;
std::mutex s_pathLock;
XString s_lastPath;
} // namespace

HRESULT BaseFileEventHandler::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

uint32_t BaseFileEventHandler::AddRef()
{
    return m_count.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t BaseFileEventHandler::Release()
{
    // The last release sees every write the other holders made before theirs.
    const uint32_t count = m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return count;
}

HuxClass* BaseFileEventHandler::GetClass()
{
    return nullptr;
}

bool BaseFileEventHandler::OnFileNotFound(const char* path)
{
    return OnMissingFile(path);
}

bool BaseFileEventHandler::OnMissingFile(const char* path)
{
    if (path == nullptr)
        path = "";
    if (!IsChecked(path))
        return false;
    std::lock_guard<std::mutex> guard(s_reportLock);
    if (XEventLogStream* log = g_GameUnitContext.GetLog())
        log->Printf("Missing file: %s\r\n", path);
    Remember(path);
    ReportFailure();
    return true;
}

bool BaseFileEventHandler::OnCorruptFile(const char* path)
{
    if (path == nullptr)
        path = "";
    if (!IsChecked(path))
        return false;
    std::lock_guard<std::mutex> guard(s_reportLock);
    Remember(path);
    ReportFailure();
    return true;
}

void BaseFileEventHandler::Remember(const char* path)
{
    std::lock_guard<std::mutex> guard(s_pathLock);
    s_lastPath = path;
}

XString BaseFileEventHandler::GetLastReportedPath()
{
    std::lock_guard<std::mutex> guard(s_pathLock);
    // A copy of its own: the global's text may be replaced by the next report at once.
    return XString(static_cast<const char*>(s_lastPath));
}

HRESULT InstallFileEventHandler(IXStorage* storage, IXFileEventHandler* handler)
{
    if (storage == nullptr)
        return E_POINTER;
    return storage->SetFileEventHandler(handler);
}
