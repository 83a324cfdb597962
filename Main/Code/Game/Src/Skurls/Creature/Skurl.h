// Skurl: one creature of a round, a body of the physics with a state of its own. Here so far:
// what the match flow asks of a creature (its state, its active mark, whether the camera may
// leave it); its movement, weapons and animation come with the creature's own code.
#pragma once

#include <cstdint>

#include "Skurls/Physics/PhysicsEntity.h"

extern const CLSID CLSID_Skurl;

// The creature states the match flow tells apart.
enum SkurlState : int32_t
{
    kSkurlState_Standing = 0,
    kSkurlState_Drowning = 20,
    kSkurlState_Dead = 21,
    kSkurlState_Surrendered = 22,
    kSkurlState_InVehicle = 25,
};

class Skurl : public PhysicsEntity
{
public:
    virtual int32_t GetState() { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    // The creature's active mark (the turn's creature carries it).
    virtual void SetActive(bool on) { m_active = on; }
    bool IsActive() const { return m_active; }
    // Whether the camera may stop following the creature, by its own state and by its activity.
    virtual bool CanCameraLeave() { return true; }
    virtual bool CanCameraLeaveActivity() { return true; }

    void Initialise() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit Skurl(HuxClass* record = GetStaticClass());
    ~Skurl() override = default;

private:
    int32_t m_state = kSkurlState_Standing;
    bool m_active = false;
};
