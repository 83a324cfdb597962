#include "WorldSystem/Random/WS_RandomNumberGenerator.h"

#include <cmath>

#include "XTask/TaskManager.h"

WS_RandomNumberGenerator* WS_RandomNumberGenerator::GetInstance()
{
    static WS_RandomNumberGenerator* const s_instance = new WS_RandomNumberGenerator;
    return s_instance;
}

WS_RandomNumberGenerator::WS_RandomNumberGenerator() : m_table{}
{
    m_random.SeedFromClock();
}

void WS_RandomNumberGenerator::SetWorldSeed(uint32_t seed)
{
    // The fill counts as scheduled work for whatever watches the task manager's update type.
    TaskManager* tasks = TaskManager::GetInstance();
    const TaskUpdateEnum previous = tasks != nullptr ? tasks->GetUpdateType() : kTaskUpdate_Idle;
    if (tasks != nullptr)
        tasks->SetUpdateType(kTaskUpdate_Scheduled);

    m_random.Seed(seed);
    for (uint32_t& entry : m_table)
        entry = m_random.GetRandU();
    m_index = 0;

    if (tasks != nullptr)
        tasks->SetUpdateType(previous);
}

uint32_t WS_RandomNumberGenerator::GetRandomNumber()
{
    const uint32_t number = m_table[m_index];
    m_index = (m_index + 1) % kTableSize;
    return number;
}

bool WS_RandomNumberGenerator::RandomChance(float p)
{
    // The draw mod 100 is a whole number from 0 to 99, so comparing it with the cut threshold as
    // a float gives the integer comparison's answer for every probability a file can hold (a
    // conversion to int would be undefined beyond its range; a NaN never passes).
    const uint32_t draw = GetRandomNumber() % 100u;
    return static_cast<float>(draw) < std::trunc(p * 100.0f);
}
