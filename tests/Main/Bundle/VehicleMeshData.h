// The vehicles' stage meshes, ours: for each vehicle type of the data set five meshes, its
// damage stages from intact to wreck, drawn flat from a body and a trim outline in the type's
// colours (each stage darker, the wreck charred), with the locators the definitions' particle
// rows name and the clips their animation keys name. The clips pulse the trim's tint; the
// wreck has none. They ride in the In-Game bundle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace VehicleMeshData
{
constexpr uint32_t kStages = 5;
constexpr uint32_t kWreckStage = 4;

struct Locator
{
    const char* name;
    float x, y;
};

struct Clip
{
    const char* name;
    float seconds;
};

// A box of the outline, from (x0, y0) to (x1, y1), or a triangle when wedge is set (x2, y2 its
// third point over the box's bottom edge from (x0, y0) to (x1, y0)).
struct Piece
{
    float x0, y0, x1, y1;
    bool wedge = false;
};

struct Look
{
    const char* type; // the definition's name
    uint8_t body[4];
    uint8_t trim[4];
    std::vector<Piece> bodyPieces;
    std::vector<Piece> trimPieces;
    std::vector<Locator> locators;
    std::vector<Clip> clips;
};

// Every driveable and static vehicle type of the data set.
const std::vector<Look>& Looks();
// "VE_<type>_<stage name>": Intact, Dented, Battered, Burning, Wreck.
std::string MeshName(const char* type, uint32_t stage);
// The name of the node a clip drives and the uniform under it.
extern const char* const kTintPath;
// Every type's five meshes, type by type in the order of Looks.
std::vector<HuxPtr<XMeshDescriptor>> MakeMeshes();
} // namespace VehicleMeshData
