// Where the draw actions find the program a program reference names: the graphical resource
// manager's program library. That manager sits above the renderer, so it installs its lookup
// here when it is made and takes it out when it goes; without one, references find nothing.
#pragma once

#include <cstdint>

class XPsProg;

// The program registered under the name in the library of that kind, or null; no reference
// added.
typedef XPsProg* (*XDrawProgramLookup)(const char* name, uint32_t kind);

// Null takes the lookup out.
void XDrawSetProgramLookup(XDrawProgramLookup lookup);
XDrawProgramLookup XDrawGetProgramLookup();
// The installed lookup's answer; null without one.
XPsProg* XDrawFindProgram(const char* name, uint32_t kind);
