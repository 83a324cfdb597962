/*
 * Runs the in-game HUD as one manager task that creates the panels, damage numbers, crate pop-ups
 * and other HUD entities as its children and passes requests on to them. Input events reach
 * OnInputEvent, which only records them in m_latch; Update later turns that latch and the camera
 * zoom into a panel mode, hands it to the panels, and refreshes the fuse timer and replay marker.
 * RenderUpdate finishes with the labels of the world's text nodes. Children are made in Initialise
 * and may be null, so they are tested before use. The latch is also the state given to the
 * snapshot block.
 */
#include "Skurls/Camera/SkurlHUDMan.h"

#include <cstddef>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Camera/CameraView.h"
#include "Skurls/Camera/SkurlHUDActivity.h"
#include "Skurls/Camera/SkurlHUDCrateContents.h"
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"
#include "Skurls/Camera/SkurlHUDDamage.h"
#include "Skurls/Camera/SkurlHUDFuseTimer.h"
#include "Skurls/Camera/SkurlHUDPanel.h"
#include "Skurls/Camera/SkurlHUDReplay.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/SkurlHUDMobileControls.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneNameHash.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_SkurlHUDMan = {
    0xF574CC6E, 0xA8C9, 0x4F4C, {0x99, 0x4E, 0x12, 0xE5, 0xDF, 0x12, 0xBA, 0x98}};

HUX_GAME_CLASS_RECORD(SkurlHUDMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(SkurlHUDMan, BaseManager, &m_latch)

static_assert(sizeof(SkurlHUDMan::Latch) == 12, "the input latch is 12 bytes");
// Two floats fill bytes 0 to 7, state and guard follow at 8 and 9, and two more bytes make 12. The
// snapshot block is defined on this struct, so reordering its fields changes the saved layout.
static_assert(offsetof(SkurlHUDMan::Latch, state) == 8 && offsetof(SkurlHUDMan::Latch, guard) == 9,
              "the latch's offsets");

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kFarZoom = 0.8f;
// Must have the same value in every byte, as InputMap fills the table with it through memset.
constexpr uint8_t kNoSlot = 255;
// Input-lock reasons that keep "SkurlPanelNext" from cycling: the weapon panel and reason 3.
constexpr uint32_t kPanelNextLockReasons = (1u << 0) | (1u << 3);
// Bits 0x80 and 0x20, which OnInputEvent sets for kinds 14 and 16. Kind 15 sets 0x42 and so does
// not count.
constexpr uint8_t kPressEvents = 0xA0;
// Equipment of a crate that names nothing.
constexpr uint32_t kNoEquipment = 0xFFFFFFFFu;
// ShowCrateContents treats this index like kNoEquipment and shows no pop-up for it.
constexpr uint32_t kEmptyCrateEquipment = 64;
// The HUD's passes, known by the scene layers' own ids.
constexpr const char* kNewGuiPass = "UIPass:PPL_NEWGUI_1";
constexpr const char* kGameForegroundPass = "FWDP_Transparent:PPL_GUIGAMEFG";
constexpr const char* kNamePlatePass = "UIPass:PPL_NAME_PLATES";
constexpr const char* kWorldPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";

// A channel of the optional game variable, 0..255 read as 0..1; a missing key keeps it.
void ReadChannel(const char* key, float* channel)
{
    // The result is not clamped: 51 becomes 0.2, and 510 would become 2.0.
    float value = 0.0f;
    if (SUCCEEDED(GameVars::ToFloat(key, &value)))
        *channel = value / 255.0f;
}
} // namespace

IXUnknown* SkurlHUDMan::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDMan);
}

SkurlHUDMan::SkurlHUDMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // The guard starts with all bits set; bit 0 must be set for UpdatePanelMode to accept a press.
    m_latch = Latch{0.0f, 0.0f, 0, 255, {0, 0}};
    for (ActivityKey& key : m_hiddenActivities)
        key = ActivityKey{-1, 0};
}

SkurlHUDMan::~SkurlHUDMan()
{
    Withdraw();
    // The handler was registered with this object as its context, so it has to go before the
    // object does, or OnInput would be called with a dangling pointer.
    LogicalGuiInput::UnregisterHandler(kHandlerName, 0, this);
}

// The cast is unchecked, so classId must name the class T. Callers store the result as it is, null
// included.
template <class T> T* SkurlHUDMan::MakeChild(const CLSID& classId)
{
    return static_cast<T*>(AttachTaskOfKind(this, classId, T::GetStaticClass(), "creature HUD", "HUD entity"));
}

int32_t SkurlHUDMan::GetNamePlateLayer()
{
    // Looked up on each call rather than stored, so it follows the current scene script; -1 means
    // there is no renderer or no script yet.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    const SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    return script != nullptr ? script->GetLayerIndex(kNamePlatePass) : -1;
}

void SkurlHUDMan::Initialise()
{
    BaseManager::Initialise();
    // The children update and draw right after the manager, in this order.
    for (uint32_t i = 0; i < kPanels; ++i)
    {
        m_pPanels[i] = MakeChild<SkurlHUDPanel>(CLSID_SkurlHUDPanel);
        // Panels start paused and stay so until ShowPanel resumes the one for its creature.
        if (m_pPanels[i] != nullptr)
            m_pPanels[i]->Pause();
    }
    for (SkurlHUDDamage*& number : m_pDamage)
        number = MakeChild<SkurlHUDDamage>(CLSID_SkurlHUDDamage);
    m_pPowerBar = MakeChild<SkurlHUDPowerBar>(CLSID_SkurlHUDPowerBar);
    m_pAimReticle = MakeChild<SkurlHUDAimReticle>(CLSID_SkurlHUDAimReticle);
    m_pTargetCursor = MakeChild<TargetCursor>(CLSID_TargetCursor);
    m_pCurrentArrow = MakeChild<SkurlHUDCurrentArrow>(CLSID_SkurlHUDCurrentArrow);
    m_pFuseTimer = MakeChild<SkurlHUDFuseTimer>(CLSID_SkurlHUDFuseTimer);
    m_pSelectMarker = MakeChild<SkurlHUDSelect>(CLSID_SkurlHUDSelect);
    m_pGadgetIcon = MakeChild<SkurlHUDGadgetIcon>(CLSID_SkurlHUDGadgetIcon);
    m_pActivity = MakeChild<SkurlHUDActivity>(CLSID_SkurlHUDActivity);
    m_pReplay = MakeChild<SkurlHUDReplay>(CLSID_SkurlHUDReplay);
    m_pMobileControls = MakeChild<SkurlHUDMobileControls>(CLSID_SkurlHUDMobileControls);
    for (SkurlHUDCrateContents*& popUp : m_pCratePopUps)
        popUp = MakeChild<SkurlHUDCrateContents>(CLSID_SkurlHUDCrateContents);

    ResetHiddenActivities();
    m_newGuiPass = SceneNameHash(kNewGuiPass);
    m_gameForegroundPass = SceneNameHash(kGameForegroundPass);
    m_namePlatePass = SceneNameHash(kNamePlatePass);
    ReadLabelColours();

    // Registered under its name first, because the node below refers to the handler by that name.
    // A simulated manager registers too but is not put on the node, so game input does not reach
    // it that way.
    LogicalGuiInput::RegisterHandler(kHandlerName, 0, &SkurlHUDMan::OnInput, this);
    if (IsHandlerWanted())
        LogicalGuiInput::AddHandlerToNode(kNode_Game, kHandlerName, 0);
}

void SkurlHUDMan::ReadLabelColours()
{
    static constexpr const char* kLabel[3] = {"?WS_UI_Font_Red", "?WS_UI_Font_Green", "?WS_UI_Font_Blue"};
    static constexpr const char* kShadow[3] = {"?WS_UI_Font_DropShadow_Red", "?WS_UI_Font_DropShadow_Green",
                                               "?WS_UI_Font_DropShadow_Blue"};
    // Defaults come first because ReadChannel leaves a channel alone when its key is missing:
    // white text on a black shadow. Alpha has no key, so it stays 1 for both.
    for (uint32_t i = 0; i < 4; ++i)
    {
        m_labelColour[i] = 1.0f;
        m_labelShadowColour[i] = i == 3 ? 1.0f : 0.0f;
    }
    for (uint32_t i = 0; i < 3; ++i)
    {
        ReadChannel(kLabel[i], &m_labelColour[i]);
        ReadChannel(kShadow[i], &m_labelShadowColour[i]);
    }
}

bool SkurlHUDMan::IsHandlerWanted()
{
    return IsSimulated() == 0;
}

// ---- the panels ----

SkurlHUDPanel* SkurlHUDMan::GetPanel(int32_t skurlIndex) const
{
    // Null covers both an index out of range and a panel that could not be created, so callers
    // need a single test. The sign is checked before the array is touched.
    return skurlIndex >= 0 && skurlIndex < int32_t(kPanels) ? m_pPanels[skurlIndex] : nullptr;
}

void SkurlHUDMan::ShowPanel(int32_t skurlIndex, bool vital)
{
    if (SkurlHUDPanel* panel = GetPanel(skurlIndex))
    {
        panel->Resume();
        panel->SetSkurl(skurlIndex, vital);
    }
}

void SkurlHUDMan::HidePanel(int32_t skurlIndex)
{
    if (SkurlHUDPanel* panel = GetPanel(skurlIndex))
        panel->Pause();
}

// ---- numbers and pop-ups ----

void SkurlHUDMan::StartNumber(float x, float y, float z, uint32_t amount, uint32_t kind)
{
    // Nothing is shown for an amount of zero, and a simulated run starts no numbers, so it takes
    // none from the pool.
    if (amount == 0 || IsSimulated() != 0)
        return;
    // The first finished one by index; a busy pool drops the request.
    for (SkurlHUDDamage* number : m_pDamage)
    {
        if (number != nullptr && number->IsFinished())
        {
            number->Start(XVector3f(x, y, z), amount, kind);
            return;
        }
    }
}

void SkurlHUDMan::ShowDamageNumber(float x, float y, float z, uint32_t amount)
{
    StartNumber(x, y, z, amount, SkurlHUDDamage::kKind_Damage);
}

void SkurlHUDMan::ShowHealNumber(float x, float y, float z, uint32_t amount)
{
    StartNumber(x, y, z, amount, SkurlHUDDamage::kKind_Heal);
}

bool SkurlHUDMan::AreDamageNumbersFinished()
{
    // A number that could not be created counts as finished; otherwise anyone waiting on this
    // would wait for ever.
    for (const SkurlHUDDamage* number : m_pDamage)
        if (number != nullptr && !number->IsFinished())
            return false;
    return true;
}

SkurlHUDDamage* SkurlHUDMan::GetDamageNumber(uint32_t index) const
{
    return index < kDamageNumbers ? m_pDamage[index] : nullptr;
}

void SkurlHUDMan::ShowCrateContents(uint32_t equipment, const XVector2f& worldPosition, uint32_t count)
{
    if (equipment == kNoEquipment || equipment == kEmptyCrateEquipment)
        return;
    // Takes the first idle pop-up by index; when all are busy the request is dropped, not queued.
    for (SkurlHUDCrateContents* popUp : m_pCratePopUps)
    {
        if (popUp != nullptr && !popUp->IsActive())
        {
            popUp->Start(equipment, worldPosition, count);
            return;
        }
    }
}

SkurlHUDCrateContents* SkurlHUDMan::GetCratePopUp(uint32_t index) const
{
    return index < kCratePopUps ? m_pCratePopUps[index] : nullptr;
}

// ---- activity arrows ----

void SkurlHUDMan::SetActivityArrowsEnabled(bool on)
{
    if (m_pActivity != nullptr)
        m_pActivity->SetEnabled(on);
}

bool SkurlHUDMan::AreActivityArrowsEnabled() const
{
    return m_pActivity != nullptr && m_pActivity->IsEnabled();
}

bool SkurlHUDMan::IsActivityHidden(int32_t first, int32_t second) const
{
    for (const ActivityKey& key : m_hiddenActivities)
        if (key.first == first && key.second == second)
            return true;
    return false;
}

void SkurlHUDMan::ResetHiddenActivities()
{
    // The pair (-1, 0) marks an empty slot. IsActivityHidden compares plain pairs, so it answers
    // true for (-1, 0) while a slot is empty, and no real activity may use that pair.
    for (ActivityKey& key : m_hiddenActivities)
        key = ActivityKey{-1, 0};
}

// ---- input ----

void SkurlHUDMan::ClearPanelNextInput()
{
    // Forgets the pending press and sets guard bit 0, so the next press is accepted. storedValue
    // is left alone.
    m_latch.value = 0.0f;
    m_latch.state = 0;
    m_latch.guard |= 1;
}

int32_t SkurlHUDMan::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    // Static entry point for the input system: the context is the manager passed to
    // RegisterHandler, and 0 is returned whatever the event.
    if (context != nullptr)
        static_cast<SkurlHUDMan*>(context)->OnInputEvent(kind, action, value);
    return 0;
}

const uint8_t* SkurlHUDMan::InputMap()
{
    // Built on first use: the action table is registered by then, the same in every run.
    if (!m_inputMapBuilt)
    {
        std::memset(m_inputMap, kNoSlot, sizeof(m_inputMap));
        const int32_t action = FindInputAction("SkurlPanelNext");
        if (action >= 0 && action < int32_t(kInputMapSize))
            m_inputMap[action] = 0;
        // Set even when the action was not found, so the lookup runs once and the map then stays
        // without a slot.
        m_inputMapBuilt = true;
    }
    return m_inputMap;
}

// Folds one event into the latch without acting on it; UpdatePanelMode reads the result in the
// next logic step. Kinds -1 and -2 concern the whole latch, so they are handled before the action
// is looked up.
void SkurlHUDMan::OnInputEvent(int32_t kind, int32_t action, float value)
{
    if (kind == -1)
    {
        // Keeps the low three bits and drops the event bits: 0x84 becomes 0x04, so a press already
        // seen does not count again.
        m_latch.state &= 0x07;
        return;
    }
    if (kind == -2)
    {
        // Goes back to the stored value with no events pending and every guard bit set.
        m_latch.value = m_latch.storedValue;
        m_latch.state = 0;
        m_latch.guard = 255;
        return;
    }
    // The map holds 130 entries: any other index names no slot.
    const bool mapped = action >= 0 && action < int32_t(kInputMapSize) && InputMap()[action] != kNoSlot;
    if (!mapped)
        return;
    uint8_t& state = m_latch.state;
    // Kinds 14, 15 and 16 each leave exactly one of the low three bits set, while their high bits
    // add up until kind -1 clears them. From 0, kind 14 gives 0x84 and kind 15 then gives 0xC2:
    // bit 0x80 survives, so a press that ends before the next logic step is still noticed.
    switch (kind)
    {
    case 13:
        m_latch.value = value;
        // Only the value changes here; the state bits stay as they were.
        return;
    case 14:
        state = uint8_t((state & 0x78) | 0x84);
        break;
    case 15:
        state = uint8_t((state & 0xF8) | 0x42);
        break;
    case 16:
        state = uint8_t((state & 0xF9) | 0x21);
        break;
    case 17:
        state = uint8_t(state | 0x10);
        break;
    case 18:
        state = uint8_t(state | 0x08);
        break;
    default:
        // An unknown kind must leave the value untouched too, hence a return and not a break.
        return;
    }
    m_latch.value = value;
}

// ---- the logic step ----

float SkurlHUDMan::GetRenderZoomFraction() const
{
    const CameraMan* camera = CameraMan::GetInstance();
    return camera != nullptr ? camera->GetZoomFraction() : 0.0f;
}

// The far zoom is tested first, so a press made while zoomed out does not change the mode.
// m_chosenPanelMode holds the player's choice and m_panelMode what is shown now.
void SkurlHUDMan::UpdatePanelMode()
{
    if (GetRenderZoomFraction() >= kFarZoom)
    {
        // Zoomed far out the names give way to the bars; the mode chosen before comes back.
        if (!m_zoomOverride)
        {
            // Saved only on the first step of the zoom; later steps would save the forced mode
            // over the choice.
            m_chosenPanelMode = m_panelMode;
            m_zoomOverride = true;
        }
        // Mode 3 is kept, while 0, 1 and 2 all become 2.
        m_panelMode = m_panelMode == 3 ? 3 : 2;
        return;
    }
    // The event bits are not cleared by an accepted press. Kind -1 has to arrive before the next
    // step, or the same press would advance the mode again.
    if ((m_latch.guard & 1) != 0 && (m_latch.state & kPressEvents) != 0)
    {
        if ((NetGame::GetInputLockMask() & kPanelNextLockReasons) != 0)
        {
            // The press is thrown away, so it does not take effect once the lock is lifted. The
            // shown mode stays as it is for this step.
            ClearPanelNextInput();
            return;
        }
        m_zoomOverride = false;
        // Cycles 0, 1, 2, 3 and back to 0, since (3 + 1) & 3 is 0. A value outside that range is
        // not advanced.
        if (m_chosenPanelMode >= 0 && m_chosenPanelMode <= 3)
            m_chosenPanelMode = (m_chosenPanelMode + 1) & 3;
        m_panelMode = m_chosenPanelMode;
        return;
    }
    m_zoomOverride = false;
    m_panelMode = m_chosenPanelMode;
}

void SkurlHUDMan::UpdateFuseTimer()
{
    if (m_pFuseTimer == nullptr)
        return;
    PayloadMan* payloads = PayloadMan::GetInstance();
    const uint32_t handle = payloads != nullptr ? payloads->GetLastWeaponPayload() : 0;
    float fuse = -1.0f;
    XVector2f at{0.0f, 0.0f};
    // A handle other than 0 implies that payloads is not null, so testing it first guards the
    // calls after it. The order also means the position is asked for only when there is a fuse
    // time, and -1 counts as none.
    if (handle != 0 && payloads->GetPayloadFuseTime(handle, &fuse) && fuse != -1.0f &&
        payloads->GetPayloadWorldPosition(handle, &at))
    {
        m_pFuseTimer->SetVisible(true);
        m_pFuseTimer->SetTime(fuse);
        m_pFuseTimer->SetPosition(XVector3f(at.x, at.y, 1.0f));
        return;
    }
    // Time and position keep their last values; only the visibility changes.
    m_pFuseTimer->SetVisible(false);
}

void SkurlHUDMan::UpdateReplayMarker()
{
    const ReplayMan* replays = ReplayMan::GetInstance();
    const bool playing = replays != nullptr && replays->IsPlaying();
    const bool requested = replays != nullptr && replays->IsReplayRequested();
    int32_t state = 0;
    // Playing wins over requested. When the match does not allow replays the state stays 0 even if
    // one is playing, and the cache flag below follows this state, not the replay manager.
    if (MatchSpec::GetAllowReplays())
        state = playing ? 2 : requested ? 1 : 0;
    if (m_pReplay != nullptr)
        m_pReplay->SetState(state);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->ReplayPlaying = (state == 2) ? 1 : 0;
}

float SkurlHUDMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    // Comes before the loop so the panels get this step's mode and not the previous one.
    UpdatePanelMode();
    for (SkurlHUDPanel* panel : m_pPanels)
        if (panel != nullptr)
            panel->SetDisplayMode(m_panelMode);
    UpdateFuseTimer();
    // The arrow is only ever hidden here, again in each step while the marker is visible; nothing
    // in this step shows it again.
    if (m_pSelectMarker != nullptr && m_pSelectMarker->IsVisible() && m_pCurrentArrow != nullptr)
        m_pCurrentArrow->Show(false);
    UpdateReplayMarker();
    return kLogicStep;
}

float SkurlHUDMan::RenderUpdate(float renderTime)
{
    m_textRebuildBudget = 0;
    BaseManager::RenderUpdate(renderTime);
    // Drawn after the base class has done its render update, on every render frame, not on the
    // logic step.
    DrawTextNodeLabels();
    return 0.0f;
}

// Gives HUD coordinates with the origin in the middle of the screen. The depth of the point is not
// used, and without any camera the result is the centre, (0, 0).
XVector2f SkurlHUDMan::WorldToScreen(const XVector3f& world) const
{
    // The HUD sits over the creatures' own layer, so it projects through that layer's camera;
    // before the renderer binds one, through the scene camera the camera manager drives (the
    // same camera once bound). The point is taken on the world plane, as the camera projects.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    XCamera* camera = renderer != nullptr ? renderer->GetLayerCamera(kWorldPass) : nullptr;
    if (camera == nullptr)
        camera = CameraViews::Get().scene;
    if (camera == nullptr)
        return XVector2f{0.0f, 0.0f};
    // The leading :: is needed to reach the free function, as this method hides it by name.
    const XVector2f screen = ::WorldToScreen(camera, world.x, world.y);
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    // On a 1920 by 1080 screen, a projected (0.75, 0.25) becomes (0.5 * 960, -0.5 * 540), that is
    // (480, -270). Without a UI both sizes are 0 and every point lands on the centre.
    const float width = ui != nullptr ? ui->GetScreenSize().width : 0.0f;
    const float height = ui != nullptr ? ui->GetScreenSize().height : 0.0f;
    // Normalised 0..1 to -1..1, then half the screen each way.
    return XVector2f{(screen.x * 2.0f - 1.0f) * width * 0.5f, (screen.y * 2.0f - 1.0f) * height * 0.5f};
}

// ---- snapshots ----

void SkurlHUDMan::PreSnapshotSave()
{
    // Cleared ahead of the base class's save step, so a press still pending now is not carried
    // into the snapshot and replayed on load.
    ClearPanelNextInput();
    BaseManager::PreSnapshotSave();
}

// The handler is put on the node or taken off it according to IsHandlerWanted, so the result does
// not depend on what was there before the load.
void SkurlHUDMan::PostSnapshotLoad()
{
    BaseManager::PostSnapshotLoad();
    // Which handlers sit on a node travels in no snapshot.
    LogicalGuiInput::SetHandlerOnNode(kNode_Game, kHandlerName, 0, IsHandlerWanted());
}
