/*
 * Records the boot as its display frames pass. Each frame notes the legal scene's backdrop and the
 * boot's loading step; the first frame with the UI ready also resolves the paths, notes the shown
 * scene and registers the legal callback. That callback is a plain function without an object, so
 * it finds the probe's message list through a file-level pointer, set at registration and cleared
 * by the destructor.
 */
#include "UiFrameProbe.h"

#include <cstring>

#include "Skurls/App/GameShell.h"
#include "Skurls/Flow/GameFlow.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
std::vector<uint32_t>* s_legalMessages = nullptr;
// The legal screen's own callback, which the probe's registration stands in front of: every
// message goes on to it, so the screen still releases the boot and fades out to the title.
cIP2_SceneCallbackFunc s_legalShipped = nullptr;

uint32_t LegalScreen(cIP2_2DP* root, uint32_t message)
{
    // Message 0 is passed on but not recorded.
    if (s_legalMessages != nullptr && message != 0)
        s_legalMessages->push_back(message);
    return s_legalShipped != nullptr ? s_legalShipped(root, message) : 1u;
}

// A missing storage, a null path and a failed lookup all give the same marker text, so a failure
// shows up in the result string.
std::string Resolved(const char* path)
{
    IXStorage* storage = GetDefaultStorage();
    XString out;
    if (storage == nullptr || path == nullptr || FAILED(storage->ResolvePath(path, &out, nullptr)))
        return "<unresolved>";
    return static_cast<const char*>(out);
}
} // namespace

void StartupTest::UiFrameProbe::ObserveLegal(uint32_t frame)
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
    cIP2_2DScene* scene = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene2D() : nullptr;
    if (const cIP2_2DP* backdrop = scene != nullptr ? scene->GetItemByName("Fade_Poly") : nullptr)
    {
        if (legalFirstFrame == 0)
            legalFirstFrame = frame;
        legalAlphas.push_back(backdrop->GetColours().c[0][3]);
    }
    const GameFlow* game = GameFlow::GetInstance();
    if (game == nullptr)
        return;
    const bool waiting = std::strcmp(game->GetStep().name, "BootWaitForLoading") == 0;
    if (waiting && waitingSeenAt == 0)
        waitingSeenAt = frame;
    // Steps before the wait are also "not waiting", so leaving counts only once the wait was seen:
    // waiting in frames 40 to 59 gives waitingSeenAt 40 and loadingLeftAt 60.
    if (!waiting && waitingSeenAt != 0 && loadingLeftAt == 0)
        loadingLeftAt = frame;
}

void StartupTest::UiFrameProbe::OnDisplayFrame(uint32_t frame)
{
    ObserveLegal(frame);
    if (!templateOpened)
    {
        // Tried again each frame until one open succeeds, before the UI check so that it does not
        // depend on the UI.
        XFile file;
        templateOpened = file.Open(kTemplate, kXStorage_Read | kXStorage_Silent) == S_OK;
    }
    if (uiSeenReady || !GameShell::Process().IsReady())
        return;
    // Set before the checks, so they run once and a failed one is not retried.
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
    // The earlier callback must be read before the registration below replaces it. Keeping
    // LegalScreen itself as the shipped one would make it call itself without end.
    cIP2_CallbackInterface& callbacks = cIP2_2DSystem::GetInstance()->GetCallbacks();
    // A second run of the program in the process finds the probe's own function there.
    if (const cIP2_CallbackFunc shipped = callbacks.GetCallback(93u);
        shipped != reinterpret_cast<cIP2_CallbackFunc>(&LegalScreen))
        s_legalShipped = reinterpret_cast<cIP2_SceneCallbackFunc>(shipped);
    legalRegistered = callbacks.RegisterCallback(
        reinterpret_cast<cIP2_CallbackFunc>(&LegalScreen), uint32_t(types.IP2CB_RUNTIMECALLBACK) << 16 | 93u,
        uint32_t(types.IP2CB_SCENE) << 16 | 17u);
}

StartupTest::UiFrameProbe::~UiFrameProbe()
{
    // The callback stays registered after the probe is gone, so the pointer must not outlive the
    // list. The comparison leaves a later probe's list in place.
    if (s_legalMessages == &legalMessages)
        s_legalMessages = nullptr;
}
