// What the makers of the shipped scene files share: the timeline steps they put on items (a
// colour fade, a signal, a way out through a flow link) and the scene's text as it ships.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

class cIP2_2DP;

namespace SceneFile
{
// A scene being made for its file: the UI it is made in, the scene named by its file.
struct Making
{
    explicit Making(const char* file)
    {
        scene.Initialise(0);
        scene.SetFilename(file);
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
};

// The timeline numbers the flow plays by itself.
constexpr int32_t kOnCreate = 2;

// On timeline event of the item: its colour from rgb at alpha from to alpha to, over length
// ticks from start.
void AddFade(cIP2_2DP* item, int32_t event, float start, float length, const float rgb[3], float from, float to);
// On timeline event: the scene's signal raised at the tick.
void AddSignal(cIP2_2DP* item, int32_t event, float at, const char* signal);
// On timeline event: the screen left at the tick through the flow link of that index.
void AddExit(cIP2_2DP* item, int32_t event, float at, int32_t linkIndex);
// On timeline event: the item moved from y to y over length ticks from start.
void AddRise(cIP2_2DP* item, int32_t event, float start, float length, float fromY, float toY);
// On timeline event: the timeline held at the tick (it stays running there).
void AddHold(cIP2_2DP* item, int32_t event, float at);
// The scene file's text.
std::string Text(cIP2_2DScene& scene);
} // namespace SceneFile
