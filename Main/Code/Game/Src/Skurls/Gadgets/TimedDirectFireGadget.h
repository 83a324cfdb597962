// TimedDirectFireGadget: a gun whose bullets follow the definition's timetable ("BulletTimes":
// the seconds after the volley starts at which each bullet leaves) instead of a count and an
// interval. Aiming, the hit test, the explosions and completion are the gun's own. With a
// "BeamMesh" each bullet also draws a beam from the muzzle to what it hit, one of 16 meshes in
// turn, shown while its "FireBeam" animation plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Skurls/Gadgets/DirectFireGadget.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class BaseMesh;

extern const CLSID CLSID_TimedDirectFireGadget;

class TimedDirectFireGadget : public DirectFireGadget
{
public:
    static constexpr uint32_t kReservedWords = 16;
    static constexpr uint32_t kBeams = 16;
    static constexpr const char* kBeamRenderPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
    static constexpr const char* kBeamAnimation = "FireBeam";
    static constexpr float kBeamDepthScale = 0.01f;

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
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    // The gun's bullet, then its beam.
    void FireBullet(ControlState& control) override;

    float GetFirstBulletDelay() override;
    // The delay at the bullet index (0 past the end); the index moves on.
    float GetBulletDelay() override;
    // The timetable read afresh: the delays between the times, their count.
    int32_t GetNumBullets() override;

    const std::vector<float>& GetDelays() const { return m_delays; }
    const TimedBlock& GetTimedBlock() const { return m_timed; }
    BaseMesh* GetBeam(uint32_t index) const { return index < kBeams ? m_beams[index].Get() : nullptr; }
    const XString& GetBeamMeshName() const { return m_beamMeshName; }
    int32_t GetBeamAnimation() const { return m_beamAnimation; }
    float GetBeamMeshLength() const { return m_beamMeshLength; }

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
    // "BeamMesh" and "BeamMeshLength", and (real world) the beams given the mesh or let go of it.
    void ReadBeams();
    void DrawBeam(const ControlState& control);
    static bool IsBeamLoaded(const BaseMesh* beam);

    TimedBlock m_timed;
    std::vector<float> m_delays;
    XString m_beamMeshName;
    HuxPtr<BaseMesh> m_beams[kBeams];
    int32_t m_beamAnimation = -1;
    float m_beamMeshLength = 1.0f;
};

static_assert(sizeof(TimedDirectFireGadget::TimedBlock) == 72, "the timed gun's block is 72 bytes");
