// ES_TransientParticle: the "Spawn Transient Particle" script action. It queues a one-shot
// particle effect at a world position in a colour; when the effects service refuses it (no
// name) the run fails and the sequence tries again at the event's next trigger.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "XMath/XVector.h"

class ES_TransientParticle : public ES_Actor
{
public:
    // The render passes the effect is drawn in.
    static constexpr int32_t kEffectFlags = 15;

    ES_TransientParticle();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_TransientParticle; }

private:
    XVector2f m_location = {0.0f, 0.0f};
    XString m_particleName;
    XVector4f m_colour = {1.0f, 1.0f, 1.0f, 1.0f};
};
