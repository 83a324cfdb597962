#include "Skurls/Camera/CameraMan.h"

int32_t CameraInterestFromName(const char*)
{
    return 2;
}

CameraMan* CameraMan::GetInstance()
{
    return nullptr;
}

void CameraMan::GetPosition(float* x, float* y, float* zoom) const
{
    if (x != nullptr)
        *x = m_x;
    if (y != nullptr)
        *y = m_y;
    if (zoom != nullptr)
        *zoom = m_zoom;
}

void CameraMan::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void CameraMan::StoreReplayStart() {}
void CameraMan::BeginReplayView() {}
void CameraMan::EndReplayView() {}
void CameraMan::OnDisplayResized(uint32_t, uint32_t) {}
