// The creature's mesh, ours: a round body facing right with two eyes, drawn flat, centred on the
// creature's position, with the locators its cosmetic items and its death hang from ("Heads" on
// the crown, where a hat's brim sits; "Eyes" on the face; "Skurl1" at the middle). It has no
// clips: the poser finds none of its controls and leaves the body still. It rides in the In-Game
// bundle under the one name the poser asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace SkurlMeshData
{
constexpr const char* kMeshName = "SkurlReduced";
// The body's radius about the creature's position, in world units.
constexpr float kBodyRadius = 8.0f;
constexpr uint8_t kBody[4] = {236, 150, 176, 255};
constexpr uint8_t kEyeWhite[4] = {250, 250, 246, 255};
constexpr uint8_t kPupil[4] = {24, 20, 28, 255};

struct Locator
{
    const char* name;
    float x, y;
};

const std::vector<Locator>& Locators();
HuxPtr<XMeshDescriptor> MakeMesh();
} // namespace SkurlMeshData
