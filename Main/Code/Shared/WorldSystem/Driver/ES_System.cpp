#include "WorldSystem/Driver/ES_System.h"

ES_System* ES_System::GetInstance()
{
    return GetOrMake();
}
