// SkurlEntityJob: the pool job embedded in each creature that runs its physics-side step once
// a frame, after the creature's own physics job. The creature stores the frame's time in it
// before queuing it.
#pragma once

#include "XT/XTTask.h"

class Skurl;

class SkurlEntityJob : public XTTask
{
public:
    explicit SkurlEntityJob(Skurl* skurl) : m_pSkurl(skurl) {}
    // The creature's physics-side step with the stored time; 0.
    int Run() override;
    void SetTime(float time) { m_time = time; }
    float GetTime() const { return m_time; }

private:
    Skurl* m_pSkurl;
    float m_time = 0.0f;
};
