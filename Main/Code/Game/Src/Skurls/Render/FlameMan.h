// FlameMan: the list of the round's flame payloads. The payload manager makes it by class id under
// itself and registers every flame of its pools as it builds them; a flame's place in the list is
// its index, which chooses the flame's share of the random numbers. While it exists it is
// published. Here so far the list alone: the flames' shared drawing and burning come with them.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class PhysicsEntity;

extern const CLSID CLSID_FlameMan;

class FlameMan : public BaseManager, public PublishedInstance<FlameMan>
{
public:
    // Four pools of 64 flames.
    static constexpr uint32_t kMaxFlames = 256;

    // The flame's index in the list; -1 (not listed) when the list is full or the flame is null.
    int32_t Register(PhysicsEntity* flame);
    uint32_t GetFlameCount() const { return m_count; }
    // Null past the count.
    PhysicsEntity* GetFlame(uint32_t index) const { return index < m_count ? m_flames[index] : nullptr; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit FlameMan(HuxClass* record = GetStaticClass());
    ~FlameMan() override = default;

private:
    PhysicsEntity* m_flames[kMaxFlames] = {};
    uint32_t m_count = 0;
};
