/*
 * Runs one emitter's step on a worker; the finished check follows the step, so an emitter ending
 * in it is marked at once.
 */
#include "XSPx/service/ParticleServiceEmitterTask.h"

#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/step/XParticleStep.h"

int ParticleServiceEmitterTask::Run()
{
    XEmitterEntity* entity = m_node != nullptr ? m_node->entity : nullptr;
    if (entity == nullptr)
        return 0;
    XParticleStep::Step(*entity, m_time);
    if (entity->IsFinished() || entity->IsReleaseRequested())
        m_node->dead = 1;
    return 0;
}
