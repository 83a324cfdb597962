#include "ui/cIP2_2DSystem.h"

namespace
{
cIP2_2DSystem* s_pInstance = nullptr;
} // namespace

cIP2_2DSystem::cIP2_2DSystem()
{
    s_pInstance = this;
}

cIP2_2DSystem::~cIP2_2DSystem()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

cIP2_2DSystem* cIP2_2DSystem::GetInstance()
{
    return s_pInstance;
}

void cIP2_2DSystem::Update(cIP2_2DSystem*, int, float, float) {}

void cIP2_2DSystem::Render(cIP2_2DSystem*, int, float, float) {}

void cIP2_2DSystem::SetVirtualViewport(float x, float y, float width, float height)
{
    m_virtualViewport = cIP2_Viewport{x, y, width, height};
}

void cIP2_2DSystem::SetScreenSize(float width, float height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}
