// ResourceGroups: the mounts the installed content packs defined, and whether a path a pack's
// item names stays inside them. Whoever mounts the packs sets them; the creature's poser asks
// before it maps a pack's model.
#pragma once

#include <vector>

#include "XBase/XString.h"

namespace ResourceGroups
{
// The storage mounts the content packs defined ("pack1", without the colon).
const std::vector<XString>& GetContentPackMounts();
void SetContentPackMounts(const std::vector<XString>& mounts);
// Whether a pack's path stays inside its packs: "mount:/..." with a mount a pack defined, and
// no "..", absolute or empty part after it.
bool IsContentPackPath(const char* path);
} // namespace ResourceGroups
