#include "WorldSystem/WS_System.h"

WS_System* WS_System::GetInstance()
{
    return nullptr;
}
