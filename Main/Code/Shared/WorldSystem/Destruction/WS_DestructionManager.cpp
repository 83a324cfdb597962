#include "WorldSystem/Destruction/WS_DestructionManager.h"

bool WS_DestructionManager::Update()
{
    m_simulationAdvanced = 0;
    return true;
}

void WS_DestructionManager::Clear() {}

void WS_DestructionManager::Shutdown()
{
    m_simulationAdvanced = 0;
}

bool WS_DestructionManager::LoadThemeTextures()
{
    return true;
}

bool WS_DestructionManager::WriteState(StreamWriter*)
{
    return true;
}

bool WS_DestructionManager::ReadState(StreamReader*)
{
    return true;
}
