/*
 * Answers fixed literals, so changing one takes a rebuild.
 */
#include "Skurls/App/BuildInfo.h"

uint32_t GetBuildNumber()
{
    return 462;
}

uint32_t GetBuildRevision()
{
    return 809093;
}

const char* GetBuildTag()
{
    return "MS#1";
}
