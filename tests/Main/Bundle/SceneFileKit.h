// What the makers of the shipped scene files share: the timeline steps they put on items (a
// colour fade, a signal, a way out through a flow link) and the scene's text as it ships.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

class cIP2_2DP;
class cIP2_2DTxt;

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

// An item of the type at the scene index, named, its centre and size.
cIP2_2DP* Add(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, float x, float y, float w,
              float h, uint32_t parent = 0);
// A text item draws (and translates its text id) only while it holds some text: a space until
// the id's text replaces it at the first draw.
void SetTextId(cIP2_2DTxt* item, const char* id);
// A clickable, focusable button of the menus' size with its text id, leaving by the exit id
// (none with 0).
cIP2_2DP* AddButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* text,
                    uint32_t exitId);
// A list's row template: an invisible menu of that size whose items show the fields of the row
// it is cloned for.
cIP2_2DP* AddRowTemplate(cIP2_2DScene& scene, uint32_t index, const char* name, float w, float h);
// The exit id of the flow link of that index.
constexpr uint32_t LinkId(int32_t index)
{
    return 10004u << 16 | static_cast<uint32_t>(index);
}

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
// The outcomes a naming plays on events 9 to 13: the one done green, the refusals red, each
// fading back to white.
void AddNamingOutcomes(cIP2_2DP* item, int32_t done);
// The scene file's text.
std::string Text(cIP2_2DScene& scene);
} // namespace SceneFile
