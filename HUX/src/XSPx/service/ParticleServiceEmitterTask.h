// One emitter's job of a particle service frame: the node of the active list it serves and the
// service time, filled by the service on the main thread before the batch is kicked; on a worker
// it steps the emitter and marks its node dead when the emitter finished or was released. The
// service owns a fixed table of these, built once.
#pragma once

#include <cstdint>

#include "XT/XTTask.h"

class XEmitterEntity;

// A live emitter in one of the service's lists; the service holds one reference on the entity.
struct ParticleEmitterNode
{
    XEmitterEntity* entity = nullptr;
    ParticleEmitterNode* next = nullptr;
    uint8_t keep = 0; // a finished emitter waits in the kept list for a restart
    uint8_t dead = 0;
};

class ParticleServiceEmitterTask final : public XTTask
{
public:
    void Set(ParticleEmitterNode* node, float time)
    {
        m_node = node;
        m_time = time;
    }
    // The step, then the node's dead mark; writes nothing but its own emitter and node.
    int Run() override;

private:
    ParticleEmitterNode* m_node = nullptr;
    float m_time = 0.0f;
};
