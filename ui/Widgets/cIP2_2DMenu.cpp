/*
 * Shows and hides a menu according to an activator callback or, where none answers, the data
 * context its binding yields. CheckActivator gets the context from Context, then goes to
 * ShowSequence or Hide, which change the active state through Show or SetActive depending on
 * m_bIgnoreDirtyFocusSystem. Callbacks and data refreshes run along the way may delete the menu,
 * so the code checks that it still exists before touching it again. The scene is handed the menu's
 * pointer on registering, which needs an activator ID and a scene, and the pointer is withdrawn on
 * reset and destruction.
 */
#include "ui/Widgets/cIP2_2DMenu.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "XBase/XUID.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/IP2_CallbackIDs.h"
#include "ui/Widgets/IP2_RectHelpers.h"

namespace
{
// One hook serves all menus; setting another replaces it, and null turns the reports off.
cIP2_2DMenu::ScreenReport g_screenReport = nullptr;
constexpr float kEditColour[4] = {0.78431374f, 0.78431374f, 0.0f, 1.0f};

// Only the low 16 bits are looked up and replaced; the high 16 bits are kept. With a table that
// gives 9 for 5, 0x00030005 becomes 0x00030009. An ID whose low half is 0, or for which the table
// gives 0, comes back unchanged.
uint32_t Remapped(const XUID& table, uint32_t id)
{
    if ((id & 0xFFFFu) == 0)
        return id;
    const uint32_t index = table.GetIDAt(id & 0xFFFFu);
    return index != 0 ? (id & 0xFFFF0000u) | (index & 0xFFFFu) : id;
}

// A stopped system clock counts as editing; without a system the answer is false.
bool Editing()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && !system->GetClock().IsRunning();
}
} // namespace

void cIP2_2DMenu::SetScreenReportHook(ScreenReport hook)
{
    g_screenReport = hook;
}

cIP2_2DMenu::ScreenReport cIP2_2DMenu::GetScreenReportHook()
{
    return g_screenReport;
}

cIP2_2DMenu::cIP2_2DMenu()
{
    ResetFields();
}

cIP2_2DMenu::~cIP2_2DMenu()
{
    // ResetFields leaves m_bRegistered alone, so the scene has to be told separately, or it would
    // be left with the pointer Register gave it.
    Unregister();
    ResetFields();
}

void cIP2_2DMenu::ResetFields()
{
    // A shown menu that is reset or deleted lets its lock item's data update again: no later
    // hiding would.
    if (IsActive() && IP2_IsRealID(m_LockItemID))
        if (cIP2_2DP* lock = LockItem())
            lock->SetHeldByMenu(0);
    m_bIgnoreNullContext = 0;
    m_ActivatorState = 1;
    m_bListener = 0;
    m_bIgnoreDirtyFocusSystem = 0;
    m_bDisallowDirtyingDataChildren = 0;
    m_bDataDirty = 0;
    m_bScreenReport = 0;
    m_bCanCloseContextMenu = 0;
    m_ActivatorID = 0;
    m_legendText.Set(nullptr);
    m_analyticsScreenName.Set(nullptr);
    m_LockItemID = 0;
}

// Does nothing until both the activator ID and the scene are set, so callers run it after filling
// the fields. m_bRegistered makes a repeated call harmless.
void cIP2_2DMenu::Register()
{
    cIP2_2DScene* scene = GetScene();
    if (!IP2_IsRealID(m_ActivatorID) || scene == nullptr || m_bRegistered != 0)
        return;
    scene->RegisterMenuActivator(this);
    m_bRegistered = 1;
}

void cIP2_2DMenu::Unregister()
{
    if (m_bRegistered == 0)
        return;
    if (cIP2_2DScene* scene = GetScene())
        scene->UnregisterMenuActivator(this);
    m_bRegistered = 0;
}

void cIP2_2DMenu::Reset()
{
    Unregister();
    cIP2_2DP::Reset();
    ResetFields();
}

// The caller gets a new menu, or null when the base part cannot be copied. Pending data and screen
// report flags are not carried over.
cIP2_2DP* cIP2_2DMenu::Clone() const
{
    auto* copy = new cIP2_2DMenu();
    if (!CopyInto(*copy, *this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bListener = m_bListener;
    copy->m_ActivatorID = m_ActivatorID;
    copy->m_ActivatorState = m_ActivatorState;
    copy->m_bIgnoreNullContext = m_bIgnoreNullContext;
    copy->m_bIgnoreDirtyFocusSystem = m_bIgnoreDirtyFocusSystem;
    copy->m_bDisallowDirtyingDataChildren = m_bDisallowDirtyingDataChildren;
    copy->m_legendText.Set(m_legendText.GetString());
    copy->m_analyticsScreenName.Set(m_analyticsScreenName.GetString());
    copy->m_bCanCloseContextMenu = m_bCanCloseContextMenu;
    copy->m_LockItemID = m_LockItemID;
    copy->Register();
    return copy;
}

cIP2_2DP* cIP2_2DMenu::LockItem() const
{
    return cIP2_2DScene::FindItem(GetScene(), m_LockItemID);
}

cIP2_2DP* cIP2_2DMenu::GetFocusedItem() const
{
    cIP2_2DScene* scene = GetScene();
    return scene != nullptr ? scene->GetFocusSystem().GetFocusedItem() : nullptr;
}

// The context is the entry at the binding's offset if it has one, else the parent's, else the
// system's selected value. The rule flag tells CheckActivator that the context alone may decide
// visibility; it stays false for an offset binding, a menu without a parent, a generated menu and
// one without an activator.
uint32_t cIP2_2DMenu::Context(bool* rule)
{
    *rule = false;
    const cNDS_System* nds = cNDS_System::GetInstance();
    uint32_t context = nds != nullptr ? static_cast<uint32_t>(nds->m_SelectedValue) : 0u;
    cNDS_ID& binding = GetBinding();
    cIP2_2DP* parent = binding.GetDataParent(GetScene());
    if (binding.m_OffsetIndex != -1 && cNDS_ID::IsSet(binding.m_FieldID))
    {
        context = 0;
        cNDS_Store* store = parent != nullptr ? parent->GetDataList() : nullptr;
        const cNDS_Base_Store* list = store != nullptr ? store->GetTyped() : nullptr;
        // The offset counts from the parent's current data index: index 10 and offset 2 give row
        // 12. In a list of 12 rows the last is 11, so the context stays 0, as it does without a
        // parent (-1).
        const int32_t i = parent != nullptr ? parent->GetNDSDataIndex() + binding.m_OffsetIndex : -1;
        if (list != nullptr && i >= 0 && i < list->GetRowCount())
            context = list->GetID(i);
        return context;
    }
    if (parent == nullptr)
        return context;
    context = parent->GetNDSGlobalContext();
    if (cNDS_Store* store = parent->GetDataList())
    {
        // A parent with a data list overrides its global context with the ID of the remembered
        // row, even when that is 0; the flow scene's context is tried only for a parent without a
        // list.
        const cNDS_Base_Store* list = store->GetTyped();
        context = list != nullptr ? list->GetID(list->GetRemembered(binding.m_ParentSelection)) : 0u;
    }
    else if (context == 0)
    {
        const cIP2_RFlowBase* flow = GetScene() != nullptr ? GetScene()->GetFlowScene() : nullptr;
        if (flow != nullptr)
            context = flow->GetContextID();
    }
    *rule = IP2_IsRealID(m_ActivatorID) && !HasFlagBits(kFlag_Generated);
    return context;
}

void cIP2_2DMenu::CheckActivator()
{
    bool rule = false;
    uint32_t context = Context(&rule);
    const bool activator = IP2_IsRealID(m_ActivatorID);
    // A null context leaves the menu as it is, shown or hidden, and the activator is not asked.
    if (m_bIgnoreNullContext != 0 && activator && !IP2_IsRealID(context))
        return;
    // While the loading screen is up, or when no function is found for the ID, the decision falls
    // through to the context rule below.
    if (activator && !IP2_IsLoadingScreenShown())
    {
        const auto function = reinterpret_cast<cIP2_ActivatorFunc>(IP2_FindCallbackFunction(m_ActivatorID));
        if (function != nullptr)
        {
            // A screen's activator may delete the menu it is asked about: nothing of it is
            // touched once it is gone.
            const cIP2_FocusSystem::Watch watch(this);
            const uint32_t answer = function(&context, this);
            if (watch.Get() == nullptr)
                return;
            // m_ActivatorState is the answer that shows the menu: with state 1 an answer of 1
            // shows it and 0 hides it, with state 0 the reverse. A function that reports itself
            // not implemented also shows it.
            if (answer == kIP2_NotImplemented || answer == m_ActivatorState)
                ShowSequence();
            else
                Hide();
            return;
        }
    }
    if (!rule)
        return;
    if (IP2_IsRealID(context))
        ShowSequence();
    else
        Hide();
}

void cIP2_2DMenu::ShowSequence()
{
    // CheckActivator comes here on every favourable answer; without this return the show event
    // would restart on a menu already showing.
    if (IsActive())
        return;
    SetFlag(0x0F);
    // Showing refreshes the menu's data, which asks its activator again.
    const cIP2_FocusSystem::Watch watch(this);
    if (m_bIgnoreDirtyFocusSystem != 0)
        Show(true);
    else
        SetActive(true);
    if (watch.Get() == nullptr)
        return;
    PrimeEvent(kShowEvent);
    cIP2_2DScene* scene = GetScene();
    if (scene != nullptr)
        scene->SetEventStateOnTree(kShowEvent, this, -1.0f);
    // Both times go back to 0 so that the event plays from its start at each showing.
    if (cIP2_2DEventSys* events = GetEventSystem())
        if (cIP2_2DEvent* event = events->GetEvent(kShowEvent))
            event->m_time_offset = event->m_last_time = 0.0f;
    if (scene != nullptr)
        scene->SendSceneEvent(0, kShowEvent, 3, 0, GetFullID());
}

// Takes the same route as ShowSequence, so a lock item held by SetActive is released by SetActive.
void cIP2_2DMenu::Hide()
{
    if (m_bIgnoreDirtyFocusSystem != 0)
        Show(false);
    else
        SetActive(false);
}

// The quiet route: it calls the base directly, so neither the lock item nor the focus system hears
// of the change.
void cIP2_2DMenu::Show(bool shown)
{
    if (IsActive() == shown)
        return;
    cIP2_2DP::SetActive(shown);
    if (shown)
        MarkDataDirty(true, false);
}

void cIP2_2DMenu::SetActive(bool active)
{
    if (IsActive() == active)
        return;
    // The lock item is held before the menu becomes active, and so before the data refresh below
    // can run.
    if (IP2_IsRealID(m_LockItemID))
        if (cIP2_2DP* lock = LockItem())
            lock->SetHeldByMenu(active ? 1 : 0);
    cIP2_2DP::SetActive(active);
    if (active)
    {
        // Marking the data dirty can end in the menu's deletion, after which even the focus flag
        // below must not be read.
        const cIP2_FocusSystem::Watch watch(this);
        MarkDataDirty(m_bDisallowDirtyingDataChildren == 0, false);
        if (watch.Get() == nullptr)
            return;
    }
    if (m_bIgnoreDirtyFocusSystem == 0)
        if (cIP2_2DScene* scene = GetScene())
            scene->GetFocusSystem().SetRefreshPending(true);
}

void cIP2_2DMenu::Render()
{
    if (!Editing())
    {
        cIP2_2DScene* scene = GetScene();
        // A menu with an empty legend never claims its layer, so it does not displace one that has
        // a legend.
        if (scene != nullptr && IsInCurrentFlowScene() && !m_legendText.IsEmpty())
            scene->SetTopMenu(GetLayer(), this);
        if (!m_analyticsScreenName.IsEmpty() && m_bScreenReport != 0)
        {
            // The flag drops before the hook runs, so each raising gives at most one report, and
            // it is used up even when no hook is set.
            m_bScreenReport = 0;
            if (g_screenReport != nullptr)
                g_screenReport(m_analyticsScreenName.GetString());
        }
        return;
    }
    // Square to the screen, whatever the item's turn, 2 units outside the scaled item.
    DrawOutline(GetSquareCorners(GetWorldMatrix(), GetRect(), 4.0f), GetLayer(), kEditColour);
    ClearDirty(kDirty_Redraw);
}

bool cIP2_2DMenu::OnClick(uint32_t flags)
{
    // The press only plays the sound; the data is sent and the menu activated by the call without
    // the press flag.
    if ((flags & kClick_Press) != 0)
    {
        if (!GetClickSound().IsEmpty())
            PlaySound(GetClickSound().GetString());
        return false;
    }
    cIP2_2DScene* scene = GetScene();
    // An open context item is closed unless it is this menu itself.
    if (m_bCanCloseContextMenu != 0 && scene != nullptr && scene->GetContextItem() != nullptr &&
        scene->GetContextItem() != this)
        scene->SetContextItem(nullptr);
    MarkDirtyActionGroup();
    // Marked dirty first so that UpdateData has something to send; the context is pushed only
    // after it has succeeded.
    m_bDataDirty = 1;
    SetFlag(kDirty_Data);
    if (!UpdateData())
        return true; // the field's callback deleted the menu
    PushNDSContext(GetBinding().m_SendToOnAcceptID);
    SetDataSent(true);
    SetFlag(kDirty_Redraw);
    return Activate();
}

void cIP2_2DMenu::RemapIDs()
{
    cIP2_2DP::RemapIDs();
    // The table comes from the system's active scene, not from GetScene; with no active scene the
    // two IDs stay as they were.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const cIP2_2DScene* active = system != nullptr ? system->GetActiveScene() : nullptr;
    if (active == nullptr)
        return;
    m_ActivatorID = Remapped(active->GetIDTable(), m_ActivatorID);
    m_LockItemID = Remapped(active->GetIDTable(), m_LockItemID);
}

void cIP2_2DMenu::ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion)
{
    cIP2_2DP::ReplaceID(oldId, newId, noRecursion);
    if (m_ActivatorID == oldId)
        m_ActivatorID = newId;
    if (m_LockItemID == oldId)
        m_LockItemID = newId;
}

// True means a problem was found, and a menu outside any scene counts as one.
bool cIP2_2DMenu::AnalyseIDs()
{
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return true;
    bool problem = cIP2_2DP::AnalyseIDs();
    if (IP2_IsRealID(m_ActivatorID) && !IP2_HasCallbackRecord(m_ActivatorID))
    {
        IP2_ReportBadCallbackID(*this, "Menu with BAD Activator", m_ActivatorID);
        problem = true;
    }
    if (IP2_IsRealID(m_LockItemID))
    {
        // The lookup uses only the low 16 bits, so the item found may differ in the high half;
        // comparing the full ID catches that, and the report receives the item actually found.
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, m_LockItemID & 0xFFFFu);
        if (found == nullptr || found->GetFullID() != m_LockItemID)
        {
            ReportBadID("LockItemID", this, found, m_LockItemID);
            problem = true;
        }
    }
    return problem;
}

bool cIP2_2DMenu::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& mnu = record["mnu"];
    mnu["m_LockItemID"] = static_cast<Json::UInt>(m_LockItemID);
    mnu["m_ActivatorID"] = static_cast<Json::UInt>(m_ActivatorID);
    // Written as a boolean, so any non-zero state is stored as true.
    mnu["m_ActivatorState"] = m_ActivatorState != 0;
    mnu["m_bIgnoreNullContext"] = m_bIgnoreNullContext != 0;
    mnu["m_bListener"] = m_bListener != 0;
    mnu["m_bIgnoreDirtyFocusSystem"] = m_bIgnoreDirtyFocusSystem != 0;
    mnu["m_bDisallowDirtyingDataChildren"] = m_bDisallowDirtyingDataChildren != 0;
    mnu["m_bCanCloseContextMenu"] = m_bCanCloseContextMenu != 0;
    if (!m_legendText.IsEmpty())
        mnu["m_legendText"] = m_legendText.GetString();
    if (!m_analyticsScreenName.IsEmpty())
        mnu["m_analyticsScreenName"] = m_analyticsScreenName.GetString();
    return true;
}

bool cIP2_2DMenu::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* mnu = cIPB_JsonMember(&record, "mnu");
    m_LockItemID = IP2_JsonUnsigned(mnu, "m_LockItemID");
    m_ActivatorID = IP2_JsonUnsigned(mnu, "m_ActivatorID");
    // A file without the key has the menu shown by an answer of 0, unlike a reset menu.
    m_ActivatorState = IP2_JsonTrue(mnu, "m_ActivatorState");
    m_bIgnoreNullContext = IP2_JsonTrue(mnu, "m_bIgnoreNullContext");
    m_bListener = IP2_JsonTrue(mnu, "m_bListener");
    m_bIgnoreDirtyFocusSystem = IP2_JsonTrue(mnu, "m_bIgnoreDirtyFocusSystem");
    m_bDisallowDirtyingDataChildren = IP2_JsonTrue(mnu, "m_bDisallowDirtyingDataChildren");
    m_bCanCloseContextMenu = IP2_JsonTrue(mnu, "m_bCanCloseContextMenu");
    IP2_JsonText(mnu, "m_legendText", m_legendText);
    IP2_JsonText(mnu, "m_analyticsScreenName", m_analyticsScreenName);
    // Registering comes last because it depends on the activator ID just read.
    Register();
    return true;
}
