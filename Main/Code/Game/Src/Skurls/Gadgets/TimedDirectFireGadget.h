// TimedDirectFireGadget: a gun whose bullets follow the definition's timetable ("BulletTimes":
// the seconds after the volley starts at which each bullet leaves) instead of a count and an
// interval. Aiming, the hit test, the explosions and completion are the gun's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Skurls/Gadgets/DirectFireGadget.h"

extern const CLSID CLSID_TimedDirectFireGadget;

class TimedDirectFireGadget : public DirectFireGadget
{
public:
    static constexpr uint32_t kReservedWords = 16;

    struct TimedBlock
    {
        uint32_t bulletIndex;
        uint32_t nextBeam;
        uint32_t reserved[kReservedWords];
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Unequip(ControlState* control) override;

    float GetFirstBulletDelay() override;
    // The delay at the bullet index (0 past the end); the index moves on.
    float GetBulletDelay() override;
    // The timetable read afresh: the delays between the times, their count.
    int32_t GetNumBullets() override;

    const std::vector<float>& GetDelays() const { return m_delays; }
    const TimedBlock& GetTimedBlock() const { return m_timed; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TimedDirectFireGadget(HuxClass* record = GetStaticClass());
    ~TimedDirectFireGadget() override;

    void ReadDefinitionKeys() override;

private:
    // The delays between the definition's bullet times. The table travels in no snapshot: a
    // volley loaded under way goes on at the definition's pace.
    void ReadTimetable();

    TimedBlock m_timed;
    std::vector<float> m_delays;
};

static_assert(sizeof(TimedDirectFireGadget::TimedBlock) == 72, "the timed gun's block is 72 bytes");
