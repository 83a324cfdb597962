#include "UiFrameProbe.h"

#include "Skurls/App/GameShell.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
std::string Resolved(const char* path)
{
    IXStorage* storage = GetDefaultStorage();
    XString out;
    if (storage == nullptr || path == nullptr || FAILED(storage->ResolvePath(path, &out, nullptr)))
        return "<unresolved>";
    return static_cast<const char*>(out);
}
} // namespace

void StartupTest::UiFrameProbe::OnDisplayFrame(uint32_t)
{
    if (!templateOpened)
    {
        XFile file;
        templateOpened = file.Open(kTemplate, kXStorage_Read | kXStorage_Silent) == S_OK;
    }
    if (uiSeenReady || !GameShell::Process().IsReady())
        return;
    uiSeenReady = true;
    XString flow;
    if (SUCCEEDED(GetUiSystemFlowPath(&flow)))
        flowPath = static_cast<const char*>(flow);
    flowResolved = Resolved(flowPath.c_str());
    oldFlowResolved = Resolved("uidata:/system/ui_system_mobile.flw");
    cIPB_String list;
    if (cIPB_PathSystem::GetInstance()->GetPath("[SYSTEM]", "<SYSTEM>", &list))
    {
        list.Append("ui_reslist_mobile.txt");
        listResolved = Resolved(list.GetString());
    }
    oldListResolved = Resolved("uidata:/system/ui_reslist_mobile.txt");
}
