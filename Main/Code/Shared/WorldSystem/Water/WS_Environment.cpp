#include "WorldSystem/Water/WS_Environment.h"

#include <rapidjson/document.h>

bool WS_Environment::SerialiseIn(const rapidjson::Value&)
{
    return true;
}
