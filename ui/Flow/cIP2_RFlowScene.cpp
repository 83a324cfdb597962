/*
 * Shows one 2D scene as an item of the UI flow and carries it from file to screen and away again.
 * An active Step with nothing loaded calls Load; later steps route pointer input, send callback
 * messages and update the scene, and Render draws it. The callback state tells which messages are
 * due: Load sets 1, Step moves it to 2 after the enter message, and Render moves it to 5 after the
 * first drawing, from where both send one message a call. Reset and the destructor both end in
 * Close, which says goodbye to the callback and destroys the 2D scene.
 */
#include "ui/Flow/cIP2_RFlowScene.h"

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An ID holds its type in the high half and an index in the low half, so a type of 3 would give
// 0x00030001.
uint32_t SceneEventSource()
{
    return uint32_t(g_XIDTypeNumbers.IP2UI_TYPE_USER) << 16 | 1u;
}

uint32_t SceneEventTarget()
{
    return uint32_t(g_XIDTypeNumbers.IPE2D_TYPE_GLOBAL) << 16 | 1u;
}

// The 2D system's current scene becomes this one, unless the system owns a scene of its own
// there (the match's), which it deletes itself.
void MakeCurrent(cIP2_2DSystem* ui, cIP2_2DScene* scene)
{
    if (!ui->OwnsActiveScene())
        ui->SetActiveScene(scene);
}
} // namespace

cIP2_RFlowScene::cIP2_RFlowScene() = default;

cIP2_RFlowScene::~cIP2_RFlowScene()
{
    // A shown scene that goes (left and removed, parked and purged, replaced behind another, or
    // the flow reset) is closed as a reset closes it: its callback's exit is where the screen lets
    // go of what it took.
    Close();
}

uint32_t cIP2_RFlowScene::GetType() const
{
    return g_XIDTypeNumbers.FLOW_TYPE_SCENE;
}

cIP2_RFlowBase* cIP2_RFlowScene::Clone() const
{
    // The copy starts unloaded: the 2D scene, loaded flag, callback state and music slot keep
    // their defaults, so its own Load builds them. The exception and previous scene are plain
    // pointers that both items then share. A new field read by GameLoad must be added here too, or
    // clones lose it.
    cIP2_RFlowScene* copy = new cIP2_RFlowScene();
    CopyBaseTo(copy);
    copy->m_MenuFilename = m_MenuFilename;
    copy->m_MusicName = m_MusicName;
    copy->m_MusicSlot = m_MusicSlot;
    copy->m_BGSceneID = m_BGSceneID;
    copy->m_GlobalCallbackID = m_GlobalCallbackID;
    copy->m_bIsLoadingScreen = m_bIsLoadingScreen;
    copy->m_bImmediatePreload = m_bImmediatePreload;
    copy->m_bAllowPreviousSceneUpdate = m_bAllowPreviousSceneUpdate;
    copy->m_bFocusDisabled = m_bFocusDisabled;
    copy->m_pException = m_pException;
    copy->m_pPreviousScene = m_pPreviousScene;
    return copy;
}

void cIP2_RFlowScene::ForgetScene(const cIP2_2DScene* scene)
{
    cIP2_RFlowBase::ForgetScene(scene);
    // The previous scene is not owned here. Clearing it on a match keeps GetPreviousScene from
    // following a pointer to a destroyed scene.
    if (scene != nullptr && m_pPreviousScene == scene)
        m_pPreviousScene = nullptr;
}

void cIP2_RFlowScene::DestroyScene()
{
    // With no scene this does nothing, so Close and Load can call it whether or not one is shown.
    if (m_pScene == nullptr)
        return;
    // Flow items that hold an item of this scene, or the scene, let go of it first.
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->ForgetScene(m_pScene.get());
    // The 2D system must not be left pointing at a scene that is gone.
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished(); ui != nullptr && ui->GetActiveScene() == m_pScene.get())
        ui->SetActiveScene(nullptr);
    // The unique_ptr is reset last, so the scene is still whole while the others let go of it and
    // its primitives are released.
    m_pScene->ReleaseAllPrimitives();
    m_pScene.reset();
}

void cIP2_RFlowScene::Close()
{
    // Once a scene: the messages go only while the 2D scene lives, and it goes right after. A UI
    // already gone has no callbacks to send them to.
    if (m_pScene != nullptr && cIP2_2DSystem::GetPublished() != nullptr && GetSceneCallback() != nullptr)
    {
        // SendMessage passes the scene's root, so both messages must go before DestroyScene.
        SendMessage(kMsg_Reset);
        SendMessage(kMsg_Exit);
    }
    DestroyScene();
}

void cIP2_RFlowScene::Reset()
{
    // Comes first because the exit messages still need the 2D scene, which the rest of the reset
    // takes for gone.
    Close();
    m_bLoaded = 0;
    m_MenuFilename.clear();
    m_MusicName.clear();
    m_callbackState = 0;
    m_pPreviousScene = nullptr;
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->GetMusic().StopMusic(m_pMusic, 1);
    // The slot belongs to the music player; only the pointer kept by Load is dropped here.
    m_pMusic = nullptr;
    cIP2_RFlowBase::Reset();
}

bool cIP2_RFlowScene::GameLoad(const rapidjson::Value& record)
{
    using namespace cIP2_FlowRead;
    // A failed base load is only logged: the scene's own fields are still read and the answer is
    // still true.
    if (!EditorLoad(record))
        cIPB_LogWarning("cIP2_RFlowScene::GameLoad --> problem loading base information");
    Text(record, "m_MenuFilename", &m_MenuFilename);
    Text(record, "m_MusicName", &m_MusicName);
    m_BGSceneID = Unsigned(record, "m_BGSceneID");
    m_GlobalCallbackID = Unsigned(record, "m_GlobalCallbackID");
    // Makes the next active Step call Load with the fields read here.
    m_bLoaded = 0;
    m_MusicSlot = Unsigned(record, "m_MusicSlot");
    m_bIsLoadingScreen = Bool(record, "m_bIsLoadingScreen");
    m_bImmediatePreload = Bool(record, "m_bImmediatePreload");
    m_bAllowPreviousSceneUpdate = Bool(record, "m_bAllowPreviousSceneUpdate");
    m_bFocusDisabled = Bool(record, "m_bFocusDisabled");
    return true;
}

const cIP2_RFlowBase* cIP2_RFlowScene::GetPreviousScene() const
{
    return m_pPreviousScene != nullptr ? m_pPreviousScene->GetFlowScene() : nullptr;
}

cIP2_SceneCallbackFunc cIP2_RFlowScene::GetSceneCallback() const
{
    // Both halves must be set, and the low half alone is the lookup key: 0x00040012 looks up 0x12,
    // while 0x00000012 and 0x00040000 give null without a lookup.
    if ((m_GlobalCallbackID >> 16) == 0 || (m_GlobalCallbackID & 0xFFFFu) == 0)
        return nullptr;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    return reinterpret_cast<cIP2_SceneCallbackFunc>(ui->GetCallbacks().GetCallback(m_GlobalCallbackID & 0xFFFFu));
}

void cIP2_RFlowScene::SendMessage(uint32_t message)
{
    const cIP2_SceneCallbackFunc callback = GetSceneCallback();
    if (callback != nullptr && m_pScene != nullptr)
        callback(m_pScene->GetRoot(), message);
}

// Keeps just the part after the last slash of either kind, trims blanks at both ends and puts it
// under the menu folder. A name such as "old/sub/ shop.json " ends as "shop.json" there. *path is
// written only on success.
bool cIP2_RFlowScene::BuildPath(std::string* path, bool log) const
{
    const size_t cut = m_MenuFilename.find_last_of("/\\");
    std::string name = cut == std::string::npos ? m_MenuFilename : m_MenuFilename.substr(cut + 1);
    size_t first = 0;
    size_t last = name.size();
    while (first < last && IsBlank(name[first]))
        ++first;
    while (last > first && IsBlank(name[last - 1]))
        --last;
    name = name.substr(first, last - first);
    // Only a plain file name may follow the menu folder: nothing may step out of it.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    {
        if (log)
            cIPB_LogWarning("UISystem --> Bad filename for loading a scene [%s]", m_MenuFilename.c_str());
        return false;
    }
    cIPB_String folder;
    cIPB_PathSystem* paths = cIPB_PathSystem::GetInstance();
    // Without a "[MENU]" entry the folder falls back to "/menus" under the base path.
    if (!paths->GetPath("[MENU]", "<MENU>", &folder))
    {
        folder = paths->m_BasePath;
        folder.Append("/menus");
    }
    folder.Append("/");
    folder.Append(name.c_str());
    // The finished path is also the key of the flow system's preload map. Registration and Load
    // both come through here, so the two spell it alike and the lookup can match.
    folder.NormalisePath();
    *path = folder.GetString() != nullptr ? folder.GetString() : "";
    return true;
}

bool cIP2_RFlowScene::Load()
{
    if (m_bLoaded != 0)
        return true;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    // An empty name or the idle name starts no music. Otherwise the slot is kept so that Reset can
    // stop it.
    if (flow != nullptr && !m_MusicName.empty() && m_MusicName != cIP2_FrontEndMusic::kIdle)
        m_pMusic = flow->GetMusic().PlayMusic(static_cast<int32_t>(m_MusicSlot), m_MusicName.c_str(), this, 1.0f);
    DestroyScene();
    m_pScene = std::make_unique<cIP2_2DScene>();
    // The number of slots already drawing picks the draw pass: with 2 in use the scene takes entry
    // 2 of the table. Past the end of the table the base is 0.
    const uint32_t slot = flow != nullptr ? flow->GetNavigation().CountDrawingSlots() : 0u;
    const int32_t base = slot < cIP2_2DSystem::kDrawPassCount ? ui->GetDrawPasses()[slot] : 0;
    m_pScene->Initialise(static_cast<uint32_t>(base));
    MakeCurrent(ui, m_pScene.get());

    std::string path;
    bool loaded = false;
    if (BuildPath(&path))
    {
        // A document parsed ahead spares reading the file. None yet, or none at all, falls back to
        // loading from disk.
        const rapidjson::Document* document = flow != nullptr ? flow->GetPreloadedDocument(path) : nullptr;
        loaded = document != nullptr ? ui->LoadSceneDocument(*document, m_pScene.get())
                                     : ui->LoadSceneFile(path.c_str(), m_pScene.get());
    }
    // m_bLoaded stays 0, so Render draws nothing and the next active Step tries again.
    if (!loaded)
        return false;
    // The link back to this item is how GetPreviousScene, questions and dialog requests get from a
    // 2D scene to its flow item.
    m_pScene->SetFlowScene(this);
    m_pScene->SetStartTime(ui->GetClock().m_TotalTime);
    OnShow(true);
    // State 1 makes the next unsuspended Step that gets past loading send the enter message.
    m_callbackState = 1;
    ShowDialogRequest();
    m_bLoaded = 1;
    return true;
}

void cIP2_RFlowScene::ShowDialogRequest()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (m_pException == nullptr || m_pScene == nullptr || flow == nullptr)
        return;
    // The whole index names the record: 65537 is none, not the low half's 1.
    const int32_t index = m_pException->m_DialogIndex;
    if (index < 1 || index > static_cast<int32_t>(cIP2_RFlowSystem::kDialogCount))
        return;
    // The request ID is rebuilt from the type and the index: index 2 gives GAME_DIALOG in the high
    // half and 2 in the low one.
    if (cIP2_DialogRequest* request = flow->GetDialogRequest(uint32_t(g_XIDTypeNumbers.GAME_DIALOG) << 16 |
                                                              static_cast<uint32_t>(index)))
    {
        SetContextID(request->id);
        m_pScene->SetContextID(request->id);
        // The request only borrows the scene. DestroyScene has the flow system clear this pointer,
        // and the system's next update frees a request that is shown but has no scene.
        request->scene = m_pScene.get();
        request->shown = 1;
    }
}

// Without the flag only the 2D system's current scene changes; items, events and focus stay as
// they are.
bool cIP2_RFlowScene::OnShow(bool show)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (m_pScene == nullptr)
        return false;
    if (show)
    {
        m_pScene->ActivateAll(0.0f);
        m_pScene->CancelAllEvents();
        m_pScene->FinishEventOnAll(2);
        m_pScene->SendSceneEvent(0, 2, 1, SceneEventSource(), SceneEventTarget());
        // A scene with focus disabled keeps its focus system untouched, and HandlePointerInput
        // refuses it as well.
        if (m_bFocusDisabled == 0)
        {
            cIP2_FocusSystem& focus = m_pScene->GetFocusSystem();
            focus.Reset();
            focus.ResetToDefault();
            focus.ResetTabs(m_pScene->GetRoot());
        }
        // A request to exit left from an earlier showing must not carry over into this one.
        m_pScene->SetFlagBits(cIP2_2DScene::kFlag_ExitRequested, false);
    }
    MakeCurrent(ui, m_pScene.get());
    return true;
}

void cIP2_RFlowScene::HandlePointerInput()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (m_pScene == nullptr || m_bFocusDisabled != 0 || flow == nullptr || ui == nullptr)
        return;
    // With no current display the points go through with no offset and a zoom of 1.
    float offsetX = 0.0f, offsetY = 0.0f, zoom = 1.0f;
    if (const XDisplayBase* display = XDisplayManager::GetInstance()->GetCurrent())
    {
        const XPointerDevice& pointer = display->GetPointerDevice();
        offsetX = pointer.offset[0], offsetY = pointer.offset[1], zoom = pointer.zoom;
    }
    // The tracker keeps screen points; the scene routes UI points. The scene may leave the
    // screen while it routes one (a click's way out): what follows is routed all the same, as
    // the frame's events were taken before.
    cIP2_2DScene* scene = m_pScene.get();
    // The coordinates are copied before conversion, so the frame's own points stay in screen
    // space.
    auto route = [&](int32_t kind, const cIP2_TrackerPoint& at) {
        float x = at.x, y = at.y;
        ui->ScreenToCentred(&x, &y);
        scene->HandlePointer(kind, x, y, offsetX, offsetY, zoom);
    };
    // This is a copy: routing a click may change the flow system's tracker, and the remaining
    // tests must still see the frame as it began.
    const cIP2_RFlowTracker frame = flow->GetTracker();
    // A press wins over a release in the same frame, so at most one of the two is routed. A move
    // is tested by itself and can follow either.
    if (frame.m_pressed != 0)
        route(frame.m_stillHeld != 0 ? cIP2_2DScene::kPointer_PressVariant : cIP2_2DScene::kPointer_Press, frame.m_start);
    else if (frame.m_released != 0)
        route(cIP2_2DScene::kPointer_Release, frame.m_release);
    if (frame.m_moved != 0)
        route(cIP2_2DScene::kPointer_Move, frame.m_current);
    if (frame.m_secondaryPressed != 0)
        route(frame.m_secondaryStillHeld != 0 ? cIP2_2DScene::kPointer_SecondaryVariant
                                              : cIP2_2DScene::kPointer_SecondaryPress,
              frame.m_secondaryPress);
    else if (frame.m_secondaryReleased != 0)
        route(cIP2_2DScene::kPointer_SecondaryRelease, frame.m_secondaryRelease);
}

void cIP2_RFlowScene::ReselectFirstTabs()
{
    // Works only after a leave message was noted on the scene, and clears the flag so that it
    // happens once for each leave.
    if (m_pScene == nullptr || (m_pScene->GetFlags() & cIP2_2DScene::kFlag_LeaveSent) == 0)
        return;
    m_pScene->SetFlagBits(cIP2_2DScene::kFlag_LeaveSent, false);
    for (const auto& group : m_pScene->GetFocusSystem().GetTabGroups())
        for (cIP2_2DTabButton* tab : group.second)
            if (tab != nullptr && tab->IsSelected())
            {
                tab->Select();
                // The break ends just the inner loop: the first selected tab of a group is
                // selected again, then the next group is searched.
                break;
            }
}

int32_t cIP2_RFlowScene::Step(bool suspend, float, double)
{
    int32_t r = cIP2_RFlowBase::Step(suspend, 0.0f, 0.0);
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    // While a loading screen is up, only scenes marked as loading screens go further, so others
    // neither load nor update.
    if (flow != nullptr && flow->IsLoadingScreenShown() && m_bIsLoadingScreen == 0)
        return r;
    if (r == kStep_Remove)
    {
        // A dialog or a returnable scene that is on its way out still runs its data monitors,
        // unless suspended.
        if (!suspend && (IsDialog() || IsReturnable()) && m_pScene != nullptr)
            m_pScene->RunDataMonitors();
        return kStep_Remove;
    }
    if (!IsActive())
        return r;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (m_pScene != nullptr)
        MakeCurrent(ui, m_pScene.get());
    if (m_bLoaded == 0)
    {
        // Loading takes up the whole step. Input, callback messages and the update start with the
        // next one, and a failed load also answers kStep_Keep.
        Load();
        return kStep_Keep;
    }
    if (m_pScene == nullptr)
        return kStep_Keep;
    if (m_bFocusDisabled == 0 && m_bIsBackground == 0 && flow != nullptr)
    {
        // While an exception is raised, input goes to system menus; otherwise only the current
        // scene gets it, so a screen underneath does not react to the same click.
        const bool raised = flow->IsExceptionRaised();
        if ((raised && IsSystemMenu()) || (!raised && flow->GetCurrentScene() == this))
            HandlePointerInput();
    }
    if (!suspend && GetSceneCallback() != nullptr)
    {
        // In state 2 no message is sent from here: after the first update the callback hears
        // nothing more from Step until Render has moved the state to 5.
        if (m_callbackState == 1)
        {
            SendMessage(kMsg_Enter);
            ReselectFirstTabs();
            SendMessage(kMsg_Update);
            m_callbackState = 2;
        }
        else if (m_callbackState == 5)
        {
            ReselectFirstTabs();
            SendMessage(kMsg_Update);
        }
    }
    const cIP2_FrameClock& clock = ui->GetClock();
    // The step length comes from the 2D system's clock and not from the arguments: a time scale of
    // 0.5 at speed 2 gives 1.
    m_pScene->Update(static_cast<float>(clock.m_TimeScale * clock.m_Speed), clock.m_TotalTime);
    return kStep_Keep;
}

bool cIP2_RFlowScene::Render(bool suspend)
{
    if (m_pScene == nullptr || m_bLoaded == 0)
        return false;
    // Suspending stops the messages but not the drawing. In state 1 the scene is drawn silently
    // too, so the callback never gets a render message before its enter message.
    if (!suspend && GetSceneCallback() != nullptr)
    {
        if (m_callbackState == 2)
        {
            SendMessage(kMsg_FirstRender);
            SendMessage(kMsg_Render);
            m_callbackState = 5;
        }
        else if (m_callbackState == 5)
            SendMessage(kMsg_Render);
    }
    m_pScene->Draw();
    return true;
}
