#include "ui/cIP2_2DSystem.h"

cIP2_2DSystem* cIP2_2DSystem::GetInstance()
{
    return nullptr;
}

void cIP2_2DSystem::Update(cIP2_2DSystem*, int, float, float) {}

void cIP2_2DSystem::Render(cIP2_2DSystem*, int, float, float) {}
