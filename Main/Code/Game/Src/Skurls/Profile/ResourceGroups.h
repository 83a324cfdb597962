// ResourceGroups: the record of the content packs mounted in this run: each pack's folder (as
// the storage resolves it), the mounts its manifest defined, and the shader libraries loaded
// from the packs. The pack mount fills it; the creature's poser asks whether a path a pack's
// item names stays inside the packs' mounts, and the pack mount whether a path stays inside a
// pack's folder. Process-wide: whoever starts a run afresh (a test) resets it.
#pragma once

#include <vector>

#include "XBase/XString.h"

namespace ResourceGroups
{
struct MountedPack
{
    // The pack's folder as the storage resolves it, ending in '/'.
    XString folder;
    XString displayName;
};

// Forgets every pack, mount and loaded library.
void ResetContentPacks();
// A pack mounted from its resolved folder; the same folder again is recorded once. Answers
// whether it was new.
bool RecordPack(const char* folder, const char* displayName);
const std::vector<MountedPack>& GetPacks();
// Whether the resolved path names something below a recorded pack's folder, with no ".." part.
bool IsInsidePackFolder(const char* resolvedPath);

// The storage mounts the content packs defined ("pack1", without the colon).
const std::vector<XString>& GetContentPackMounts();
void SetContentPackMounts(const std::vector<XString>& mounts);
// Adds one mount a pack's manifest defined, once.
void AddContentPackMount(const char* mount);
// Whether a pack's path stays inside its packs: "mount:/..." with a mount a pack defined, and
// no "..", absolute or empty part after it.
bool IsContentPackPath(const char* path);

// Whether a part of the path between separators ('/' or '\\') is "..".
bool HasParentPart(const char* path);

// Marks a shader library as loaded; false when it was already.
bool MarkShaderLibraryLoaded(const char* resolvedPath);
} // namespace ResourceGroups
