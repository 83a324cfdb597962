// PlacementRequest: what the landscape's placement search is asked to find room for. The caller
// fills it, LandscapeMan::FindPlacement reads it and rewrites part of it (an entity's group,
// groups and size; a creature's avoided groups), so a caller that searches again with the same
// request searches for what the first search saw. Sizes and positions are world pixels.
#pragma once

#include <cstdint>

#include "WorldSystem/SceneGraph/WS_WorldInfo.h"

class PhysicsEntity;

struct PlacementRequest
{
    // The defaults below; with them a search makes one pass of 101 candidates.
    PlacementRequest() = default;

    // The computer player's simulation the request belongs to; -1 the real world. The search
    // does not depend on it.
    int32_t SimulationIndex = -1;
    // Moved by the search when given; its group, groups and mask size replace the next fields.
    PhysicsEntity* PlacedEntity = nullptr;
    // Width and height.
    float Size[2] = {1.0f, 1.0f};
    int32_t CollisionGroup = 0;
    // The groups that block the thing.
    uint32_t CollideWithGroups = 0;
    // The origin at half height; else at AnchorFraction of the height.
    uint8_t Centred = 1;
    float AnchorFraction = 0.5f;
    // Groups kept AvoidRadius away (off when the radius is not positive).
    uint32_t AvoidGroups = 0;
    float AvoidRadius = -1.0f;
    // The starting distance kept from the own group, lowered pass by pass to the smallest.
    float SpacingRadius = -1.0f;
    float MinSpacingRadius = -1.0f;
    // One less than the candidates of each pass.
    uint32_t TriesPerRadius = 100;
    uint8_t VehicleBuildingsOnly = 0;
    uint8_t StaticGunClearance = 0;
    uint8_t AvoidElectromagnets = 0;
    uint8_t NeedsOpenSide = 0;
    // The free distance NeedsOpenSide asks for to the left, the right or above.
    float OpenSideDistance = 150.0f;
};

// The rectangles a search is held to (world coordinates, top above bottom): a fort side's spawn
// area. Null or empty: the whole world.
struct PlacementArea
{
    const WS_WorldInfo::FortSpawnRect* rects;
    uint32_t count;
};
