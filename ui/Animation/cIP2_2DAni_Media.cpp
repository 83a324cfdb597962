/*
 * Runs timeline steps that start and stop sounds, videos and model animations, and that swap an
 * item's texture or text. The sound step holds a reference to what it started: Apply fills
 * m_sound, and IsRunning calls Stop once the window is over. The video step keeps no such
 * reference and passes the movie its resource and position at each Apply. The playback steps act
 * only while the UI runs, whereas SetBMP and SetText look up a receiver and act without that
 * check.
 */
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Animation/IP2_AniItemCast.h"
#include "ui/Animation/cIP2_2DAni_Media.h"

#include <rapidjson/document.h>

#include "XSound/IXSoundInstance.h"
#include "XSound/XAudioManager.h"
#include "ui/Base/cIPB_Sound.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DMovie.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

// ---- PlaySound ----

cIP2_2DAni* cIP2_2DAni_PlaySound::Clone() const
{
    cIP2_2DAni_PlaySound* copy = new cIP2_2DAni_PlaySound();
    copy->CopyFrom(*this);
    copy->m_keys = m_keys;
    // A copy made during playback shares the instance, so its Apply starts no second sound, and
    // Stop on either step silences the one they share.
    copy->m_sound = m_sound;
    return copy;
}

int cIP2_2DAni_PlaySound::Apply(float, float)
{
    // A held m_sound marks the event as started, which keeps later frames of the window from
    // starting it again.
    if (!IsUiRunning() || m_sound || m_keys.eventName.IsEmpty())
        return kAniResult_Continue;
    // One that cannot be made is tried again on the next frame of the window, as nothing is held.
    m_sound = cIPB_StartSound(m_keys.eventName.GetString(), 1.0f);
    return kAniResult_Continue;
}

// More than a question: the first call that finds the window over also ends the sound. Further
// calls find m_sound empty and change nothing.
bool cIP2_2DAni_PlaySound::IsRunning(float time)
{
    const bool running = cIP2_2DAni::IsRunning(time);
    if (!running)
        Stop();
    return running;
}

void cIP2_2DAni_PlaySound::Stop()
{
    if (!m_sound)
        return;
    m_sound->StopImmediate();
    // The manager keeps it until it is quiet; this step's reference goes now.
    if (XAudioManager* audio = GetAudioManager())
        audio->AdoptInstance(m_sound.Get());
    // Cleared last because AdoptInstance still needs the pointer. Once it is empty, the next Apply
    // can start the event again.
    m_sound = nullptr;
}

bool cIP2_2DAni_PlaySound::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    if (m_keys.eventName.IsSet())
        record["m_EventName"] = m_keys.eventName.GetString();
    record["m_bLoop"] = m_keys.loop;
    return true;
}

bool cIP2_2DAni_PlaySound::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    // Emptied first, so a name from an earlier read cannot survive a record that has none.
    m_keys.eventName.Clear();
    cIP2_AniReadText(record, "m_EventName", m_keys.eventName);
    m_keys.loop = cIP2_FlowRead::Bool(record, "m_bLoop");
    return true;
}

// ---- PlayVideo and StopVideo ----

int cIP2_2DAni_PlayVideo::Apply(float time, float)
{
    cIP2_2DMovie* movie = IsUiRunning() ? IP2_AniItemByID<cIP2_2DMovie>(GetOwnerItem()) : nullptr;
    if (movie == nullptr)
        return kAniResult_Continue;
    movie->SetSubtitleFile(m_keys.subtitleName.IsSet() ? m_keys.subtitleName.GetString() : "");
    movie->SetResID(m_keys.resId);
    // The position follows the timeline and is not counted up: with a window starting at 2.0, a
    // time of 3.5 puts the video at 1.5.
    movie->m_fVideoTime = time - m_time_start;
    return kAniResult_Continue;
}

void cIP2_2DAni_PlayVideo::Stop()
{
    // Does not ask whether the UI runs, unlike Apply, so a video can still be ended after the UI
    // has stopped.
    cIP2_2DMovie* movie = IP2_AniItemByID<cIP2_2DMovie>(GetOwnerItem());
    if (movie == nullptr || !movie->UpdateVideo())
        return;
    // Once cleared a video ends; a movie that says it still plays is not waited on.
    movie->SetResID(0);
    movie->UpdateVideo();
}

bool cIP2_2DAni_PlayVideo::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_resid"] = static_cast<Json::UInt>(m_keys.resId);
    if (m_keys.subtitleFile.IsSet())
        record["m_SubtitleFile"] = m_keys.subtitleFile.GetString();
    return true;
}

bool cIP2_2DAni_PlayVideo::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.resId = cIP2_AniReadU32(record, "m_resid");
    cIP2_AniReadText(record, "m_SubtitleFile", m_keys.subtitleFile);
    // Apply uses the derived subtitleName while SerialiseOut writes subtitleFile, so code that
    // changes the file has to derive the name again.
    cIPB_String::GetFileName(m_keys.subtitleFile, m_keys.subtitleName);
    return true;
}

int cIP2_2DAni_StopVideo::Apply(float, float)
{
    // Clears the resource as PlayVideo's Stop does, but leaves the call of UpdateVideo to others.
    if (cIP2_2DMovie* movie = IsUiRunning() ? IP2_AniItemByID<cIP2_2DMovie>(GetOwnerItem()) : nullptr)
        movie->SetResID(0);
    return kAniResult_Continue;
}

// ---- PlayHuxAni and StopHuxAni ----

int cIP2_2DAni_PlayHuxAni::Apply(float, float)
{
    cIP2_2DHux* model = IsUiRunning() ? IP2_AniItemByID<cIP2_2DHux>(GetOwnerItem()) : nullptr;
    if (model == nullptr || !cIP2_AniIsFullIdSet(m_keys.aniId))
        return kAniResult_Continue;
    model->PlayAnimation(m_keys.aniId);
    // Set after PlayAnimation, so the step's own setting is the one that stands.
    model->m_bLooping = m_keys.looping;
    return kAniResult_Continue;
}

bool cIP2_2DAni_PlayHuxAni::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_AniID"] = static_cast<Json::UInt>(m_keys.aniId);
    record["m_bLooping"] = m_keys.looping;
    return true;
}

bool cIP2_2DAni_PlayHuxAni::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.aniId = cIP2_AniReadU32(record, "m_AniID");
    m_keys.looping = cIP2_FlowRead::Bool(record, "m_bLooping");
    return true;
}

int cIP2_2DAni_StopHuxAni::Apply(float, float)
{
    if (cIP2_2DHux* model = IsUiRunning() ? IP2_AniItemByID<cIP2_2DHux>(GetOwnerItem()) : nullptr)
        model->PlayAnimation(0);
    return kAniResult_Continue;
}

// ---- SetBMP ----

int cIP2_2DAni_SetBMP::Apply(float, float)
{
    // Gives null for a missing receiver as well as for one that is not a texture item; the step
    // then does nothing.
    cIP2_2DTex* texture = IP2_AniItemByType<cIP2_2DTex>(FindReceiver(m_keys.receiver));
    if (texture == nullptr)
        return kAniResult_Continue;
    cRM_System* resources = cRM_System::PeekInstance();
    // Resource id 0, an unknown id and an absent resource system all end in null, which takes the
    // picture off the item below.
    cRM_Resource* found = resources != nullptr && m_keys.resId != 0 ? resources->GetResource(m_keys.resId) : nullptr;
    // Only a texture resource's asset is a texture; anything else shows nothing.
    if (found == nullptr || found->GetID()->GetType() != cRM_System::kType_Texture)
    {
        texture->SetTextureAsset(nullptr);
        return kAniResult_Continue;
    }
    // Has to come before GetAsset is read. The cast further down relies on the type check above,
    // since the asset pointer itself does not tell what it points to.
    found->PrepareAsset(2);
    texture->SetResID(found->GetID()->GetFull());
    texture->SetTextureAsset(static_cast<cRM_Texture*>(found->GetAsset()));
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetBMP::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_resid"] = static_cast<Json::UInt>(m_keys.resId);
    // Written as a signed number, unlike the receiver of Activate: an id of 0xFFFFFFFF appears in
    // the record as -1.
    record["m_receiver"] = static_cast<Json::Int>(static_cast<int32_t>(m_keys.receiver));
    return true;
}

bool cIP2_2DAni_SetBMP::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.resId = cIP2_AniReadU32(record, "m_resid");
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    return true;
}

// ---- SetText ----

int cIP2_2DAni_SetText::Apply(float, float)
{
    cIP2_2DTxt* text = IP2_AniItemByType<cIP2_2DTxt>(FindReceiver(m_keys.receiver));
    if (text == nullptr)
        return kAniResult_Continue;
    // An unset text is passed on as an empty one, so the item loses its old text instead of
    // keeping it. The token below follows the same rule.
    text->SetText(m_keys.text.IsSet() ? m_keys.text.GetString() : "", 0);
    // The text id holds at most what a fixed text does (3,071 characters).
    text->SetLocaliseToken(m_keys.token.IsSet() ? m_keys.token.GetString() : "");
    // Taken off after both setters, so neither of them can leave the flag standing.
    text->SetFlagBits(cIP2_2DP::kFlag_TextDone, false);
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetText::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_receiver"] = static_cast<Json::Int>(static_cast<int32_t>(m_keys.receiver));
    if (m_keys.text.IsSet())
        record["m_string"] = m_keys.text.GetString();
    if (m_keys.token.IsSet())
        record["m_LocaliseToken"] = m_keys.token.GetString();
    return true;
}

bool cIP2_2DAni_SetText::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    cIP2_AniReadText(record, "m_string", m_keys.text);
    cIP2_AniReadText(record, "m_LocaliseToken", m_keys.token);
    return true;
}
