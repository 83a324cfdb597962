// TouchButtonIcons: the images the on-screen touch controls put on their buttons, looked up
// once by name in the UI resource system so that every control draws the same image objects.
// The touch camera controls build the table in their set-up; the game pad and the button sets
// fetch entries as they build their buttons. Process-wide, filled once per resource system; the
// entries are kept as ids and looked up in the resource system that lives when they are asked
// for, so a UI started again never hands out a destroyed resource. Main thread (the task tree's)
// only.
#pragma once

#include <cstdint>

class cRM_Resource;

namespace TouchButtonIcons
{
constexpr uint32_t kCount = 14;

// The image names in entry order.
extern const char* const kNames[kCount];

// Looks the 14 names up among the textures, the first time only once the resource system has
// read its list (before it, nothing is looked up and the table stays unbuilt); a name the
// resource system does not hold leaves its entry null.
void Build();
// The asset of an entry (its texture resource once prepared); null for an entry that stayed
// null, before Build, for an index past 13 and while no resource system lives.
void* Get(uint32_t index);
// The entry's resource, or null.
cRM_Resource* GetResource(uint32_t index);
// Built, and a resource system lives.
bool IsBuilt();
// Empties the table; the next Build looks the names up again (the end of a match, whose UI
// resource system may not outlive it).
void Forget();
} // namespace TouchButtonIcons
