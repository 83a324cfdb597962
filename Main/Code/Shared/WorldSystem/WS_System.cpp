#include "WorldSystem/WS_System.h"

WS_System* WS_System::GetInstance()
{
    return nullptr;
}

bool WS_System::WriteState(StreamWriter*)
{
    return true;
}

bool WS_System::ReadState(StreamReader*)
{
    return true;
}
