/*
 * Turns trigger firings and per-frame updates into sound instances. Both paths get their instance
 * from MakeInstance, which replaces the one the definition held: Fire looks up the message's name
 * hash in m_SoundActions and starts the sound at once, while __RT_Update makes the idle instance
 * in one update and starts it in a later one. Loading and saving pass ReadDefinition and
 * WriteDefinition to the shared responder code as callbacks.
 */
#include "WorldSystem/Runtime/WS_RSGNodeSound.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Runtime/WS_ResponseJson.h"
#include "XSound/XAudioManager.h"

namespace
{
// A new instance of the event in place of the one held; left null when none can be made.
void MakeInstance(const char* name, HuxPtr<IXSoundInstance>& instance)
{
    instance = nullptr;
    XAudioManager* audio = XAudioManager::GetAudioManager();
    if (audio == nullptr)
        return;
    IXSoundInstance* made = nullptr;
    audio->CreateSoundInstance(name, &made, nullptr);
    instance.Attach(made);
}

void ReadDefinition(const rapidjson::Value& value, SoundEventDef& definition)
{
    // block may refer to this fallback, so it has to be a named local that lives as long as block
    // does.
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(value, "SoundEventDef", none);
    definition.m_soundName = WSJson::getCString(block, "m_soundName", "");
    definition.m_PadIndex = static_cast<int32_t>(WSJson::getUInt(block, "m_PadIndex", 0));
}

void WriteDefinition(const SoundEventDef& definition, Json::Value& out)
{
    Json::Value& block = out["SoundEventDef"];
    block["m_soundName"] = Json::Value(static_cast<const char*>(definition.m_soundName));
    block["m_PadIndex"] = Json::Value(static_cast<Json::Int>(definition.m_PadIndex));
}
} // namespace

void SoundEventDef::Clear()
{
    m_soundName = "";
    instance = nullptr;
    m_PadIndex = -1;
}

WS_RSGNodeSound::WS_RSGNodeSound()
{
    ResetSound();
}

WS_RSGNodeSound* WS_RSGNodeSound::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeSound::CopyFrom(const WS_RSGNodeSound& source)
{
    if (&source == this)
        return;
    WS_RSGNodeTrigger::CopyFrom(source);
    // The idle event is copied field by field so that the two nodes do not share one idle
    // instance; with it null, a later update of this node makes its own if the name is not empty.
    m_IdleSoundEvent.m_soundName = source.m_IdleSoundEvent.m_soundName;
    m_IdleSoundEvent.m_PadIndex = source.m_IdleSoundEvent.m_PadIndex;
    m_IdleSoundEvent.instance = nullptr;
    m_SoundActions = source.m_SoundActions;
}

void WS_RSGNodeSound::Reset()
{
    ResetSound();
}

void WS_RSGNodeSound::ResetSound()
{
    WS_RSGNodeTrigger::Reset();
    // Entries are cleared, not erased, so the node still answers the same hashes, now with empty
    // names.
    for (auto& [key, definition] : m_SoundActions)
        definition.Clear();
    m_IdleSoundEvent.Clear();
    // Has to follow the trigger's Reset, which sets a colour of its own.
    SetColour(181.0f / 255.0f, 230.0f / 255.0f, 29.0f / 255.0f, 1.0f);
}

void WS_RSGNodeSound::AddResponse(uint32_t hash)
{
    // Creates the entry for a new hash; adding a hash already present empties its definition.
    m_SoundActions[hash].Clear();
}

void WS_RSGNodeSound::RemoveResponse(uint32_t hash)
{
    m_SoundActions.erase(hash);
}

bool WS_RSGNodeSound::HasResponse(uint32_t hash) const
{
    return m_SoundActions.count(hash) != 0;
}

// The pointer survives adding or removing other hashes, but not the erasing of this entry or a
// SerialiseIn, which clears the table.
SoundEventDef* WS_RSGNodeSound::FindResponse(uint32_t hash)
{
    const auto found = m_SoundActions.find(hash);
    return found != m_SoundActions.end() ? &found->second : nullptr;
}

bool WS_RSGNodeSound::Fire(const RT_Message& message)
{
    // A firing without an entry still returns true, but it goes no further: the child triggers do
    // not get it either.
    SoundEventDef* response = FindResponse(message.nameHash);
    if (response == nullptr)
        return true;
    WS_RSGNodeTrigger::Fire(message);
    MakeInstance(response->m_soundName, response->instance);
    if (response->instance)
    {
        response->instance->SetPosition(GetFinalPos());
        response->instance->Start();
    }
    return true;
}

void WS_RSGNodeSound::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    WS_RSGNodeTrigger::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    HuxPtr<IXSoundInstance>& idle = m_IdleSoundEvent.instance;
    // An instance made by the last branch is first started on the next update, when this test
    // finds it. Destroying the node stops the sound but keeps the instance, so clearing the
    // destroyed flag lets it start again.
    if (idle)
    {
        if (IsDestroyed())
        {
            if (idle->IsPlaying())
                idle->Stop();
        }
        else
        {
            if (!idle->IsPlaying())
                idle->Start();
            idle->SetPosition(GetFinalPos());
        }
    }
    else if (m_IdleSoundEvent.m_soundName.GetLength() != 0)
        MakeInstance(m_IdleSoundEvent.m_soundName, idle);
}

bool WS_RSGNodeSound::SerialiseIn(const rapidjson::Value& object)
{
    WS_RSGNodeTrigger::SerialiseIn(object);
    m_SoundActions.clear();
    WS_ResponseJson::ReadResponder(object, "WS_RSGNodeSound", "m_IdleSoundEvent", "m_SoundActions", m_IdleSoundEvent,
                                   m_SoundActions, &ReadDefinition);
    return true;
}

bool WS_RSGNodeSound::SerialiseOut(Json::Value& object) const
{
    if (!WS_RSGNodeTrigger::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }
    WS_ResponseJson::WriteResponder(object, "WS_RSGNodeSound", "m_IdleSoundEvent", "m_SoundActions", m_IdleSoundEvent,
                                    m_SoundActions, &WriteDefinition);
    return true;
}
