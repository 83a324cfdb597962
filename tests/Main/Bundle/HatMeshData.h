// The hats' meshes, ours: one mesh for every hat of the creatures' attachment catalogue, named as
// the item's Resource names it, drawn flat in two colours (the hat and its trim) with the brim on
// the origin and the crown up, so that the creature's head locator carries it where it sits. They
// ride in the In-Game bundle beside the vehicles.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace HatMeshData
{
struct Look
{
    const char* mesh; // the attachment's Resource
    uint8_t body[4];
    uint8_t trim[4];
};

// Every hat mesh, in the bundle's order.
const std::vector<Look>& Looks();
// The meshes in the order of Looks; each has a "<mesh>Body" and a "<mesh>Trim" shape.
std::vector<HuxPtr<XMeshDescriptor>> MakeMeshes();
} // namespace HatMeshData
