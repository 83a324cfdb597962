/*
 * Steers timelines: the result of each Apply says whether to go on, hold or rewind, and some steps
 * set a timeline's time. A wait answers Hold until its condition is met, then closes its window
 * and answers Continue. If the item it asks about is absent or the UI is not running, it answers
 * Continue at once rather than holding. The keys come from the record through SerialiseIn, and the
 * inactivity wait also keeps its progress in them.
 */
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Animation/IP2_AniItemCast.h"
#include "ui/Animation/cIP2_2DAni_Waits.h"

#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DMovie.h"

namespace
{
// Null when there is no owner or the owner is in no scene. Otherwise it points at the scene's own
// focus system, so it must not be deleted or kept beyond the scene.
cIP2_FocusSystem* FocusOf(const cIP2_2DP* owner)
{
    return owner != nullptr && owner->GetScene() != nullptr ? &owner->GetScene()->GetFocusSystem() : nullptr;
}

// Entry i goes with platforms[i]; a reordered name would attach a saved flag to another platform.
const char* const kPlatformKeys[7] = {"m_bPC", "m_bOSX", "m_bLINUX", "m_bXBOXONE", "m_bXBOX360", "m_bPS4",
                                      "m_bNXSwitch"};
} // namespace

int cIP2_2DAni_CloseTab::Apply(float, float)
{
    cIP2_FocusSystem* focus = FocusOf(GetOwnerItem());
    if (focus != nullptr && focus->CloseTabGroup(m_keys.group))
        PlaySoundEvent(kIP2_TabCloseSound);
    return kAniResult_Continue;
}

bool cIP2_2DAni_CloseTab::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_uTabGroup"] = static_cast<Json::UInt>(m_keys.group);
    return true;
}

bool cIP2_2DAni_CloseTab::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.group = cIP2_AniReadU32(record, "m_uTabGroup");
    return true;
}

int cIP2_2DAni_CloseTabOrContinue::Apply(float, float)
{
    cIP2_FocusSystem* focus = FocusOf(GetOwnerItem());
    if (focus == nullptr)
        return kAniResult_Continue;
    // Both questions are asked before the close, which could change the answers. Either being true
    // gives Rewind, whatever the close did: no focus root but an open proceed group still rewinds.
    const bool rooted = focus->GetFocusRoot() != nullptr;
    const bool open = focus->IsTabGroupOpen(m_keys.proceed);
    if (focus->CloseTabGroup(m_keys.close))
        PlaySoundEvent(kIP2_TabCloseSound);
    return rooted || open ? kAniResult_Rewind : kAniResult_Continue;
}

bool cIP2_2DAni_CloseTabOrContinue::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_uTabGroupClose"] = static_cast<Json::UInt>(m_keys.close);
    record["m_uTabGroupContinue"] = static_cast<Json::UInt>(m_keys.proceed);
    return true;
}

bool cIP2_2DAni_CloseTabOrContinue::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.close = cIP2_AniReadU32(record, "m_uTabGroupClose");
    m_keys.proceed = cIP2_AniReadU32(record, "m_uTabGroupContinue");
    return true;
}

bool cIP2_2DAni_BlockPlatform::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    for (int i = 0; i < 7; ++i)
        record[kPlatformKeys[i]] = m_keys.platforms[i];
    return true;
}

bool cIP2_2DAni_BlockPlatform::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    for (int i = 0; i < 7; ++i)
        m_keys.platforms[i] = cIP2_FlowRead::Bool(record, kPlatformKeys[i]);
    return true;
}

// Unlike ExtSetTime, this sets its own timeline's time and does not close the window.
int cIP2_2DAni_GotoTime::Apply(float, float)
{
    SetTimelineTime(static_cast<float>(m_keys.time));
    return kAniResult_Continue;
}

bool cIP2_2DAni_GotoTime::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_time"] = static_cast<Json::Int>(m_keys.time);
    return true;
}

bool cIP2_2DAni_GotoTime::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.time = cIP2_AniReadInt(record, "m_time");
    return true;
}

int cIP2_2DAni_ExtSetTime::Apply(float, float)
{
    // A 0 in either key means there is nothing to address, and the window is left open. Past this
    // test it is closed whether or not the receiver and its timeline were found.
    if (m_keys.message == 0 || m_keys.receiver == 0)
        return kAniResult_Continue;
    const cIP2_2DP* receiver = FindReceiver(m_keys.receiver);
    // GetEvent answers null for numbers outside 1 to 84.
    if (receiver != nullptr && receiver->GetEventSystem() != nullptr)
        if (cIP2_2DEvent* timeline = receiver->GetEventSystem()->GetEvent(m_keys.message))
            timeline->m_time_offset = timeline->m_last_time = static_cast<float>(m_keys.time);
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_ExtSetTime::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_time"] = static_cast<Json::Int>(m_keys.time);
    record["m_message"] = static_cast<Json::Int>(m_keys.message);
    record["m_receiver"] = static_cast<Json::UInt>(m_keys.receiver);
    // Only carried through the record; Apply does not read it.
    record["m_direction"] = static_cast<Json::Int>(m_keys.direction);
    return true;
}

bool cIP2_2DAni_ExtSetTime::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.time = cIP2_AniReadInt(record, "m_time");
    m_keys.message = cIP2_AniReadInt(record, "m_message");
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    m_keys.direction = cIP2_AniReadInt(record, "m_direction");
    return true;
}

int cIP2_2DAni_HasVideoFinished::Apply(float, float)
{
    if (!IsUiRunning())
        return kAniResult_Continue;
    cIP2_2DMovie* movie = IP2_AniItemByID<cIP2_2DMovie>(GetOwnerItem());
    if (movie == nullptr)
        return kAniResult_Continue;
    if (movie->m_nVideoState != cIP2_2DMovie::kVideo_Finished)
        return kAniResult_Hold;
    // Uses up the finish: a later wait on this movie holds until the state becomes finished again.
    movie->m_nVideoState = cIP2_2DMovie::kVideo_Idle;
    CloseWindow();
    return kAniResult_Continue;
}

// Only asks the model and changes nothing on it, unlike the video wait, which resets the state it
// waited for.
int cIP2_2DAni_HasHuxFinished::Apply(float, float)
{
    if (!IsUiRunning())
        return kAniResult_Continue;
    const cIP2_2DHux* model = IP2_AniItemByID<cIP2_2DHux>(GetOwnerItem());
    if (model == nullptr)
        return kAniResult_Continue;
    if (!model->HasAnimationFinished())
        return kAniResult_Hold;
    CloseWindow();
    return kAniResult_Continue;
}

int cIP2_2DAni_Inactivity::Apply(float, float)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
    if (ui == nullptr || !ui->GetClock().IsRunning())
        return kAniResult_Continue;
    const float now = cIP2_InputSystem::Now();
    // The first call starts the count by moving the UI's shared last input time to now. With
    // seconds at 30 and a first call at 100 it holds until 130; input at 110 moves that to 140. A
    // key of 0 or less passes on the first call.
    if (!m_keys.waiting)
    {
        m_keys.waiting = true;
        ui->m_LastInputTime = now;
    }
    // Input since refreshes the time, and so starts the count again.
    if (now - ui->m_LastInputTime < m_keys.seconds)
        return kAniResult_Hold;
    // Cleared so that the next pass starts a fresh count.
    m_keys.waiting = false;
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_Inactivity::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    // The waiting flag is progress within a run, so it is not written.
    record["m_TimeInSeconds"] = static_cast<double>(m_keys.seconds);
    return true;
}

bool cIP2_2DAni_Inactivity::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.seconds = cIP2_AniReadFloat(record, "m_TimeInSeconds");
    return true;
}
