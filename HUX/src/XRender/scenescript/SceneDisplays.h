// How the scene-script parser binds a pass to a display by name without depending on the
// display manager: the display manager installs its name lookup here when it is made. Until
// then no display exists, so a pass that names no display gets the id -2 and one that names a
// display keeps -1 (every display).
#pragma once

#include <cstdint>

// Answers whether a display of that name exists and, when it does, its id. The empty name
// asks for the first display.
typedef bool (*SceneDisplayLookup)(const char* name, int32_t* id);

// Null removes the lookup.
void SetSceneDisplayLookup(SceneDisplayLookup lookup);
SceneDisplayLookup GetSceneDisplayLookup();
bool FindSceneDisplay(const char* name, int32_t* id);
