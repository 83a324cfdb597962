// PostProcessEffectDesc: one screen effect a gadget loads from its definition's "PostProcess"
// section (the name followed by 1 to 5) and starts and stops with its use. Until the screen
// effects exist a description keeps its name and whether it runs.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

struct PostProcessEffectDesc
{
    XString name;
    bool loaded = false;
    bool running = false;

    void Start();
    void Stop();
    // Back to not running (the loaded name stays).
    void Reset();
};

