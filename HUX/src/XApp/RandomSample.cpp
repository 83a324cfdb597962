/*
 * A held flag decides whether Draw advances the simulation's sequence; either take clears that
 * flag but leaves the old number in m_sample.
 */
#include "XApp/RandomSample.h"

#include "XApp/LogicalRandom.h"

bool RandomSample::Draw()
{
    if (m_held != 0)
        return false;
    m_held = 1;
    m_sample = LogicalRandom::GetFloat();
    return true;
}

float RandomSample::TakeFloat()
{
    m_held = 0;
    return m_sample;
}

uint32_t RandomSample::TakeInt(uint32_t n)
{
    m_held = 0;
    return static_cast<uint32_t>(m_sample * static_cast<float>(n));
}
