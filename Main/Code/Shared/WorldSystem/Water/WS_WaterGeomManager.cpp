#include "WorldSystem/Water/WS_WaterGeomManager.h"

void WS_WaterGeomManager::Reset()
{
    m_hasWaterCamera = false;
    SetWaterLevel(kResetWaterLevel);
}

void WS_WaterGeomManager::ReleaseWorld() {}

bool WS_WaterGeomManager::Update()
{
    return true;
}

void WS_WaterGeomManager::RequestWaterLayers() {}

void WS_WaterGeomManager::MarkWorldStarted() {}

float WS_WaterGeomManager::GetNormalisedWaterLevel() const
{
    if (!m_hasWaterCamera)
        return 0.0f;
    return (GetWaterLevel() + 2048.0f) / 4096.0f;
}
