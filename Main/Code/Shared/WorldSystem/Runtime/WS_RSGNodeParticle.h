// WS_RSGNodeParticle (type 2017): a trigger that plays particle effects: an idle effect while the
// node lives (stopped when it is destroyed, or sinks below the water), and one effect per
// trigger-condition name it answers, started where the node stands when a firing with that
// name's hash reaches it. Effects are loaded once, when the node collects its child triggers;
// firings and updates only switch, move and blow what exists. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "WorldSystem/Runtime/WS_IEventResponder.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class XEmitterEntity;
class XParticleEmitter;

// One particle response: its effect list file and what loading it made.
struct ParticleEventDef
{
    ParticleEventDef();
    ~ParticleEventDef();
    ParticleEventDef(const ParticleEventDef& other);
    ParticleEventDef& operator=(const ParticleEventDef& other);

    // Every emitter switched off with its particles cleared and handed back to the particle
    // service, every effect released, the lists emptied and the loaded mark cleared.
    void Release();

    // Below "particles:/"; "" or ".txt" means none.
    XString m_Filename;
    bool loaded = false;
    std::vector<uint32_t> delays;
    std::vector<HuxPtr<XEmitterEntity>> emitters;
    std::vector<HuxPtr<XParticleEmitter>> effects;
};

class WS_RSGNodeParticle : public WS_RSGNodeTrigger, public WS_IEventResponder
{
public:
    WS_RSGNodeParticle();
    ~WS_RSGNodeParticle() override;

    WS_RSGNodeParticle* Clone() const override;
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    bool Render() override;
    // The trigger's, then every definition loaded (the idle one, then the responses by key);
    // a definition already loaded is not loaded again.
    void CollectChildTriggers() override;
    // Only a firing this node answers: the trigger's firing, then the response's emitters on,
    // at the node, in the wind.
    bool Fire(const RT_Message& message) override;

    using WS_RSGNodeTrigger::CopyFrom;
    // The trigger part, the idle definition and the table (loaded effects shared).
    virtual void CopyFrom(const WS_RSGNodeParticle& source);
    void AddResponse(uint32_t hash) override;
    void RemoveResponse(uint32_t hash) override;
    bool HasResponse(uint32_t hash) const override;

    ParticleEventDef& GetIdleEvent() { return m_IdleParticleEvent; }
    const std::map<uint32_t, ParticleEventDef>& GetResponses() const { return m_ParticleActions; }
    ParticleEventDef* FindResponse(uint32_t hash);

private:
    void ResetParticle();
    void LoadDefinition(ParticleEventDef& definition);
    // The node's position and the wind of its run-time graph (times 100) on the emitter.
    void PlaceEmitter(XEmitterEntity& emitter) const;

    ParticleEventDef m_IdleParticleEvent;
    std::map<uint32_t, ParticleEventDef> m_ParticleActions;
};
