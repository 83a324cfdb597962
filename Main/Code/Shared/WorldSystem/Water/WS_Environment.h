// WS_Environment: the world's lights, fog, ambient map and background objects as a world
// document's "WS_Environment" block gives them. The water manager carries the one record.
// Until the environment is built its read takes nothing from the block and answers true.
#pragma once

#include <rapidjson/fwd.h>

class WS_Environment
{
public:
    // Reads the "WS_Environment" block of a world value; true.
    bool SerialiseIn(const rapidjson::Value& world);
};
