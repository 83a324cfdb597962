#include "Skurls/Render/BackgroundMan.h"

TaskObject* BackgroundMan::GetTask()
{
    return nullptr;
}
