#include "Skurls/Payload/TracerSet.h"

#include <cstring>

void TracerSet::Reset()
{
    Clear();
    std::memset(static_cast<void*>(&m_look), 0, sizeof(m_look));
    for (float& c : m_look.colour)
        c = 1.0f;
}

void TracerSet::Clear()
{
    std::memset(static_cast<void*>(m_slots), 0, sizeof(m_slots));
}

void TracerSet::Load(const HuxScript::Datum*) {}
void TracerSet::AddTracer(const XVector2f&, const XVector2f&) {}
void TracerSet::Update() {}

uint32_t TracerSet::GetActiveCount() const
{
    uint32_t count = 0;
    for (const Slot& slot : m_slots)
        count += slot.active ? 1u : 0u;
    return count;
}

void TracerSet::SetDrawHook(DrawFn, void*) {}
float TracerSet::Vary(float value, float) const { return value; }
void TracerSet::Take(const XVector2f&, const XVector2f&, float) {}
void TracerSet::DrawSegment(const XVector2f&, const XVector2f&) {}
