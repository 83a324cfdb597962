// cIP2_2DHux: the item that shows a 3D model and plays its animations. For now it is the least
// of it that timelines use: the animation requested (its full id, 0 none), whether it loops and
// whether it has finished. It draws no model yet; a requested animation runs until the model
// code reports its end.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DHux : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7019;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    // Requests the animation from its first frame (each request restarts it); 0 stops it.
    virtual void PlayAnimation(uint32_t id);
    uint32_t GetAnimation() const { return m_AnimID; }
    // Whether no animation is requested or the requested one has reached its end.
    virtual bool HasAnimationFinished() const { return m_AnimID == 0 || m_bFinished; }
    // The model code's report that the requested animation reached its end.
    void SetAnimationFinished(bool finished) { m_bFinished = finished; }
    uint32_t GetRequestCount() const { return m_requests; }

    bool m_bLooping = true;

private:
    uint32_t m_AnimID = 0;
    bool m_bFinished = false;
    uint32_t m_requests = 0;
};
