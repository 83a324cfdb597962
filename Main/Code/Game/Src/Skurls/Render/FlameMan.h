// FlameMan: the registry of the round's flame payloads. The payload manager makes it by class id
// under itself and registers every flame of its pools as it builds them; a flame's slot, taken
// modulo 64, picks its block of the definition's random numbers, so neighbouring flames do not
// move alike. It also owns the match's eight fire sounds. While it exists it is published.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class BaseSound;
class PhysicsEntity;

extern const CLSID CLSID_FlameMan;

class FlameMan : public BaseManager, public PublishedInstance<FlameMan>
{
public:
    // Four pools of 64 flames.
    static constexpr uint32_t kMaxFlames = 256;
    static constexpr uint32_t kRandomBatches = 64;
    static constexpr uint32_t kSounds = 8;

    // Clears the list; the fire sounds are made once, so a second call makes no more.
    void Initialise() override;
    // Puts the flame in the first free slot and gives a fire payload its random numbers for
    // slot mod 64; answers the slot, or -1 (nothing changes) when the list is full or it is null.
    int32_t RegisterFlame(PhysicsEntity* flame);
    // The registered flames.
    uint32_t GetFlameCount() const;
    // Null for a free slot or one past the list.
    PhysicsEntity* GetFlame(uint32_t index) const { return index < kMaxFlames ? m_flames[index] : nullptr; }
    BaseSound* GetSound(uint32_t i) const { return i < kSounds ? m_sounds[i] : nullptr; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit FlameMan(HuxClass* record = GetStaticClass());
    ~FlameMan() override = default;

private:
    PhysicsEntity* m_flames[kMaxFlames] = {};
    // Owned by the task tree, their parent being this manager.
    BaseSound* m_sounds[kSounds] = {};
};
