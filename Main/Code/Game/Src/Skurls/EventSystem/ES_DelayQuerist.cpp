/*
 * Measures the game time since Begin against a delay. Begin must run first, as it sets the start;
 * the run state carries start and delay through a save, so that a loaded wait goes on from where
 * it stood.
 */
#include "Skurls/EventSystem/ES_DelayQuerist.h"

#include <cstring>

#include "Skurls/TaskTree/TaskMan.h"

namespace
{
float GameTime()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

ES_DelayQuerist::ES_DelayQuerist()
{
    SetFunctionName("Delay");
    AddArgument("DelayTime", "float32", &m_delayTime, 4);
    m_bChain = true;
}

void ES_DelayQuerist::Begin()
{
    m_startTime = GameTime();
    ES_QueristFunction::Begin();
}

float ES_DelayQuerist::GetValue()
{
    return GameTime() - m_startTime;
}

float ES_DelayQuerist::GetCompareValue()
{
    // A time of 0 would never be passed by "greater than" at the first test.
    if (m_delayTime == 0.0f)
        m_delayTime = -1.0f;
    return m_delayTime;
}

void ES_DelayQuerist::WriteRunState(std::vector<uint8_t>& out) const
{
    // The delay is saved too, because GetCompareValue may have changed it from 0 to -1.
    const float values[2] = {m_startTime, m_delayTime};
    const auto* bytes = reinterpret_cast<const uint8_t*>(values);
    out.insert(out.end(), bytes, bytes + sizeof(values));
}

bool ES_DelayQuerist::ReadRunState(const uint8_t* bytes, size_t size)
{
    float values[2] = {};
    // Anything but exactly two floats is refused before a member is touched.
    if (bytes == nullptr || size != sizeof(values))
        return false;
    std::memcpy(values, bytes, sizeof(values));
    m_startTime = values[0];
    m_delayTime = values[1];
    return true;
}
