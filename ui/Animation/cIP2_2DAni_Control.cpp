/*
 * Carries out the steps that act on other timelines, the scene and the flow, and saves and loads
 * their keys. Each Apply ignores the time it is given and finds what it acts on through the owner
 * item. What varies is the window: a step that calls CloseWindow moves its own timeline to the
 * window's end and so acts once, while one that returns before that leaves the window open and
 * runs again on the next frame that touches it.
 */
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Animation/cIP2_2DAni_Control.h"

#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
cIP2_2DScene* SceneOf(const cIP2_2DP* item)
{
    return item != nullptr ? item->GetScene() : nullptr;
}

// Index 0 means no item here, unlike FindReceiver, where it means the owner. Only the low half is
// looked up, so 0x00030005 finds item 5.
cIP2_2DP* ItemAt(const cIP2_2DP* owner, uint32_t index)
{
    cIP2_2DScene* scene = SceneOf(owner);
    return scene != nullptr && index != 0 ? scene->GetItemByIndex(index & 0xFFFFu) : nullptr;
}

// Null covers a missing item as well as an item without timelines, so callers test only the
// result.
cIP2_2DEvent* TimelineOf(const cIP2_2DP* item, int32_t number)
{
    return item != nullptr && item->GetEventSystem() != nullptr ? item->GetEventSystem()->GetEvent(number) : nullptr;
}
} // namespace

// ---- Pause ----

int cIP2_2DAni_Pause::Apply(float, float)
{
    if (m_keys.message == 0)
        return kAniResult_Continue;
    // The window is left open on purpose of the rule above: the state is written again on each
    // frame that touches it, so a timeline resumed elsewhere meanwhile is paused again.
    if (cIP2_2DEvent* timeline = TimelineOf(FindReceiver(m_keys.receiver), m_keys.message))
        timeline->m_paused = m_keys.state;
    return kAniResult_Continue;
}

bool cIP2_2DAni_Pause::SerialiseOut(Json::Value& record) const
{
    // The base writes the common keys first; if it fails, none of this class's keys are added. The
    // other steps keep the same order.
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_message"] = static_cast<Json::Int>(m_keys.message);
    record["m_receiver"] = static_cast<Json::UInt>(m_keys.receiver);
    record["m_state"] = m_keys.state;
    return true;
}

bool cIP2_2DAni_Pause::SerialiseIn(const rapidjson::Value& record)
{
    // The base's answer is not passed on: the class's own keys are read whatever it was.
    cIP2_2DAni::SerialiseIn(record);
    m_keys.message = cIP2_AniReadInt(record, "m_message");
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    m_keys.state = cIP2_FlowRead::Bool(record, "m_state");
    return true;
}

// ---- Send ----

int cIP2_2DAni_Send::Apply(float, float)
{
    if (m_keys.message == 0)
        return kAniResult_Continue;
    const cIP2_2DP* owner = GetOwnerItem();
    // A scene implies an owner, so the block below may use the owner without a test of its own.
    cIP2_2DScene* scene = SceneOf(owner);
    if (scene != nullptr)
    {
        // Receiver 0 stands for the owner; otherwise the type half is dropped, so 0x00020007
        // becomes 7.
        const uint32_t index = m_keys.receiver != 0 ? m_keys.receiver & 0xFFFFu : owner->GetFullID() & 0xFFFFu;
        int32_t sendTime = cIP2_2DScene::kKeepTime;
        // Any negative time leaves the receiver's timeline where it is. Zero counts as a set time:
        // with 0 or 30 both of the timeline's times take that value before the event goes out.
        if (m_keys.time >= 0)
        {
            sendTime = m_keys.time;
            if (cIP2_2DEvent* timeline = scene->GetItemEvent(index, m_keys.message))
                timeline->m_time_offset = timeline->m_last_time = static_cast<float>(m_keys.time);
        }
        // An index that finds no item still sends the event, with 0 as the target's id.
        const cIP2_2DP* target = scene->GetItemByIndex(index);
        scene->SendSceneEvent(sendTime, m_keys.message, m_keys.direction, owner->GetFullID(),
                              target != nullptr ? target->GetFullID() : 0u);
    }
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_Send::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_time"] = static_cast<Json::Int>(m_keys.time);
    record["m_message"] = static_cast<Json::Int>(m_keys.message);
    record["m_receiver"] = static_cast<Json::UInt>(m_keys.receiver);
    record["m_direction"] = static_cast<Json::Int>(m_keys.direction);
    return true;
}

bool cIP2_2DAni_Send::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.time = cIP2_AniReadInt(record, "m_time");
    m_keys.message = cIP2_AniReadInt(record, "m_message");
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    m_keys.direction = cIP2_AniReadInt(record, "m_direction");
    return true;
}

// ---- TimeStop ----

int cIP2_2DAni_TimeStop::Apply(float, float)
{
    // Closed before anything else, because the receiver and message may name this very timeline:
    // the zero times written below must then be the last ones written.
    CloseWindow();
    // Its own timeline is not touched here; the answer tells the timeline to stop itself.
    if (m_keys.receiver == 0)
        return kAniResult_Stop;
    if (cIP2_2DEvent* timeline = TimelineOf(ItemAt(GetOwnerItem(), m_keys.receiver), m_keys.message))
    {
        timeline->m_time_offset = timeline->m_last_time = 0.0f;
        timeline->m_active = false;
    }
    return kAniResult_Continue;
}

bool cIP2_2DAni_TimeStop::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_receiver"] = static_cast<Json::UInt>(m_keys.receiver);
    record["m_message"] = static_cast<Json::Int>(m_keys.message);
    return true;
}

bool cIP2_2DAni_TimeStop::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    m_keys.message = cIP2_AniReadInt(record, "m_message");
    return true;
}

// ---- SetFlag ----

int cIP2_2DAni_SetFlag::Apply(float, float)
{
    cIP2_2DScene* scene = SceneOf(GetOwnerItem());
    // Without a scene or a name nothing is posted and the window stays open, so the step tries
    // again on the next frame.
    if (scene == nullptr || m_keys.name.IsEmpty())
        return kAniResult_Continue;
    scene->SetSignal(m_keys.name.GetString(), m_keys.value);
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetFlag::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    // A name that was never set leaves its key out of the record, and on loading a missing key
    // keeps the name the step already holds.
    if (m_keys.name.IsSet())
        record["m_FlagName"] = m_keys.name.GetString();
    record["m_SetValue"] = static_cast<Json::Int>(m_keys.value);
    return true;
}

bool cIP2_2DAni_SetFlag::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    cIP2_AniReadText(record, "m_FlagName", m_keys.name);
    m_keys.value = cIP2_AniReadInt(record, "m_SetValue");
    return true;
}

// ---- SetParent and SetChild ----

int cIP2_2DAni_SetParent::Apply(float, float)
{
    cIP2_2DP* owner = GetOwnerItem();
    // A null owner finds no parent either, so the owner is not used below without having been
    // found.
    cIP2_2DP* parent = ItemAt(owner, m_keys.parent);
    if (parent == nullptr)
        return kAniResult_Continue;
    // A loop is refused (and logged) by the item; the step has acted all the same.
    owner->SetParent(parent, false);
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetParent::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_parent_index"] = static_cast<Json::UInt>(m_keys.parent);
    return true;
}

bool cIP2_2DAni_SetParent::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.parent = cIP2_AniReadU32(record, "m_parent_index");
    return true;
}

int cIP2_2DAni_SetChild::Apply(float, float)
{
    cIP2_2DP* owner = GetOwnerItem();
    // As in SetParent, a missing item or owner ends the step here with its window still open.
    cIP2_2DP* child = ItemAt(owner, m_keys.child);
    if (child == nullptr)
        return kAniResult_Continue;
    // Placed only where it was hung: a refused loop leaves the child as it was.
    if (child->SetParent(owner, false))
        child->SetPosition(m_keys.position[0], m_keys.position[1]);
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetChild::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_child_index"] = static_cast<Json::UInt>(m_keys.child);
    record["m_posx"] = static_cast<double>(m_keys.position[0]);
    record["m_posy"] = static_cast<double>(m_keys.position[1]);
    record["m_posz"] = static_cast<double>(m_keys.position[2]);
    return true;
}

bool cIP2_2DAni_SetChild::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.child = cIP2_AniReadU32(record, "m_child_index");
    m_keys.position[0] = cIP2_AniReadFloat(record, "m_posx");
    m_keys.position[1] = cIP2_AniReadFloat(record, "m_posy");
    m_keys.position[2] = cIP2_AniReadFloat(record, "m_posz");
    return true;
}

// ---- NavBack ----

int cIP2_2DAni_NavBack::Apply(float, float)
{
    // While the UI is being edited the step does nothing, and its window stays open.
    if (!IsUiRunning())
        return kAniResult_Continue;
    cIP2_2DP* owner = GetOwnerItem();
    if (owner == nullptr)
        return kAniResult_Continue;
    cIP2_2DScene* scene = owner->GetScene();
    cIP2_RFlowBase* from = scene != nullptr ? scene->GetFlowScene() : nullptr;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    // With no flow to go back through, the step is spent rather than tried again each frame.
    if (from == nullptr || flow == nullptr)
    {
        CloseWindow();
        return kAniResult_Continue;
    }
    // Decides how this screen leaves: a returnable one is only switched off and stays for a later
    // return, while a dialog or system menu is removed even when it is returnable.
    const bool leavingDialog = from->IsDialog() || from->IsSystemMenu();
    if (!leavingDialog && from->IsReturnable())
    {
        from->SetActive(false);
        if (cIP2_2DScene* shown = from->GetScene())
            shown->GetFocusSystem().ResetToDefault();
    }
    else
    {
        from->SetDeletable(true);
        from->SetReturnable(false);
        from->SetRemoveRequested(true);
    }
    // By now the screen has been switched off or marked for removal. When no return screen is
    // found, that stands and only the window is closed.
    if (cIP2_RFlowBase* back = flow->FindReturnScene(leavingDialog, false))
    {
        scene->SetContextItem(nullptr);
        back->SetActive(true);
        // Takes back any earlier mark for deletion, since this screen is the one in use again.
        back->SetDeletable(false);
        cIP2_2DScene* returnScene = back->GetScene();
        // Focus moves to the item the returning screen last had focused, or to nothing when it has
        // no scene.
        cIP2_FocusSystem::SetGlobalFocus(returnScene != nullptr ? returnScene->GetFocusSystem().GetFocusedItem()
                                                                : nullptr);
        cIP2_InputSystem::ClearLastReleasedType();
        // Re-entry governs both calls: with allowReentry false, sendReentryOnBack true has no
        // effect. With only allowReentry true, the focus is renewed without the replay.
        if (m_keys.allowReentry && returnScene != nullptr)
        {
            if (m_keys.sendReentryOnBack)
                returnScene->ReplayReentry(0);
            returnScene->GetFocusSystem().Refocus();
        }
    }
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_NavBack::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_bAllowReentry"] = m_keys.allowReentry;
    record["m_bSendReentryOnBack"] = m_keys.sendReentryOnBack;
    return true;
}

bool cIP2_2DAni_NavBack::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    // Both flags start true in a new step, but a record has to say true for them to stay so: a
    // missing key loads as false.
    m_keys.allowReentry = cIP2_FlowRead::Bool(record, "m_bAllowReentry");
    m_keys.sendReentryOnBack = cIP2_FlowRead::Bool(record, "m_bSendReentryOnBack");
    return true;
}
