#include "HUX/src/XSPx/ParticleTestSupport.h"

#include <bit>

#include "XBase/Huxmo.h"
#include "XSPx/XSPxClasses.h"
#include "XTask/TaskBirthMessage.h"

namespace ParticleTest
{
namespace
{
// Referenced, so the module's class records are linked before the start-up passes run.
[[maybe_unused]] const uint32_t s_linked = XSPxLinkClasses(nullptr, 0);
} // namespace

PlacedEmitter::PlacedEmitter(const std::vector<Slot>& slots, int32_t freeHint)
    : emitter(Make<XBasicEmitter>()), set(Make<XPsParticleSet>())
{
    const uint32_t n = static_cast<uint32_t>(slots.size());
    emitter->SetParticleSet(set);
    emitter->m_maxParticles = n;
    std::unique_ptr<BasicEmitterState> made(new BasicEmitterState);
    state = made.get();
    state->Initialise(*emitter, 0.0f);
    emitter->SetState(std::move(made));
    auto* p =
        static_cast<XCoord4f*>(HuxArray::Resize(set->m_positionSize.GetField(), n, sizeof(XCoord4f), 0));
    for (uint32_t i = 0; i < n; ++i)
    {
        p[i] = {slots[i].x, slots[i].y, 0.5f, slots[i].live ? 1.0f : 0.0f};
        state->energies[i] = slots[i].energy;
        if (slots[i].live)
        {
            state->liveCount += 1;
            state->highestUsed = static_cast<int32_t>(i);
        }
    }
    state->freeHint = freeHint;
}

HuxPtr<ParticleService> MakeService()
{
    HuxPtr<ParticleService> service;
    if (IXUnknown* made = HuxCreateInstance(&CLSID_ParticleService))
        service = static_cast<ParticleService*>(static_cast<IXSerializable*>(made));
    if (service)
    {
        TaskBirthMessage birth(7);
        service->HandleMessage(&birth);
    }
    return service;
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}
} // namespace ParticleTest
