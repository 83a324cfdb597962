// The build's numbers and tag, compiled into the program: the HTTP registration, the platform
// module, the options screens and the computer player's report show or send them.
#pragma once

#include <cstdint>

uint32_t GetBuildNumber();
uint32_t GetBuildRevision();
const char* GetBuildTag();
