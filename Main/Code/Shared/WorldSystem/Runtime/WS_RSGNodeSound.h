// WS_RSGNodeSound (type 2020): a trigger that plays sound events: an idle sound that starts again
// whenever it ends while the node is not destroyed, and one event per trigger-condition name it
// answers, a fresh instance at the node each time a firing with that name's hash reaches it.
// Sounds come from the audio manager; without one nothing plays. Main thread only.
#pragma once

#include <cstdint>
#include <map>

#include "WorldSystem/Runtime/WS_IEventResponder.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XSound/IXSoundInstance.h"

// One sound response.
struct SoundEventDef
{
    // The instance released; name "" and pad index -1.
    void Clear();

    XString m_soundName;
    // The playing or last played instance.
    HuxPtr<IXSoundInstance> instance;
    // Kept with the definition; playing does not depend on it.
    int32_t m_PadIndex = -1;
};

class WS_RSGNodeSound : public WS_RSGNodeTrigger, public WS_IEventResponder
{
public:
    WS_RSGNodeSound();
    ~WS_RSGNodeSound() override = default;

    WS_RSGNodeSound* Clone() const override;
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // Only a firing this node answers: the trigger's firing, then a new instance of the
    // response's event, placed at the node and started.
    bool Fire(const RT_Message& message) override;

    using WS_RSGNodeTrigger::CopyFrom;
    // The trigger part, the idle name and pad index (no instance) and the table.
    virtual void CopyFrom(const WS_RSGNodeSound& source);
    void AddResponse(uint32_t hash) override;
    void RemoveResponse(uint32_t hash) override;
    bool HasResponse(uint32_t hash) const override;

    SoundEventDef& GetIdleEvent() { return m_IdleSoundEvent; }
    const std::map<uint32_t, SoundEventDef>& GetResponses() const { return m_SoundActions; }
    SoundEventDef* FindResponse(uint32_t hash);

private:
    void ResetSound();

    SoundEventDef m_IdleSoundEvent;
    std::map<uint32_t, SoundEventDef> m_SoundActions;
};
