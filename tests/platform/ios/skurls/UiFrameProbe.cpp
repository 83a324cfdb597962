#include "UiFrameProbe.h"

#include "Skurls/App/GameShell.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
std::vector<uint32_t>* s_legalMessages = nullptr;

uint32_t LegalScreen(cIP2_2DP*, uint32_t message)
{
    if (s_legalMessages != nullptr && message != 0)
        s_legalMessages->push_back(message);
    return 1;
}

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

    if (cIP2_RFlowSystem* flows = cIP2_RFlowSystem::GetInstance(); flows != nullptr && flows->IsInitialised())
        if (const cIP2_RFlowScene* shown = flows->GetTopActiveScene(true))
        {
            firstScene = shown->GetName();
            firstSceneLoaded = shown->IsLoaded();
        }
    // The registration a screen's registrar makes, made by the probe: the shipped record at 17.
    s_legalMessages = &legalMessages;
    legalMessages.clear();
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    legalRegistered = cIP2_2DSystem::GetInstance()->GetCallbacks().RegisterCallback(
        reinterpret_cast<cIP2_CallbackFunc>(&LegalScreen), uint32_t(types.IP2CB_RUNTIMECALLBACK) << 16 | 93u,
        uint32_t(types.IP2CB_SCENE) << 16 | 17u);
}

StartupTest::UiFrameProbe::~UiFrameProbe()
{
    if (s_legalMessages == &legalMessages)
        s_legalMessages = nullptr;
}
