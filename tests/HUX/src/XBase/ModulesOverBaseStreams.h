// Test helper for the child process of a death test (the base log streams are built once per
// process): the base log streams over the given debug output, as the start-up builds them, and
// two modules' log contexts started over them, the first module on log set 0, the second on
// log set 1. Exits the child with 2 when the streams cannot be made.
#pragma once

#include <cstdlib>

#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

inline void StartTwoModulesOverTheBaseStreams(IXSequentialStream* debugOutput, const char* firstName,
                                              XUnitContext& first, const char* secondName,
                                              XUnitContext& second)
{
    if (FAILED(HuxCreateBaseLogStreams(debugOutput)))
        std::exit(2);
    HuxModule firstModule{firstName, nullptr, nullptr, nullptr, 0, &first, 0, 0};
    HuxModule secondModule{secondName, nullptr, nullptr, nullptr, 0, &second, 0, 1};
    first.Start(&firstModule);
    second.Start(&secondModule);
}
