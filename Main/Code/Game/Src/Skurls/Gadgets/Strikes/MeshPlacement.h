// MeshPlacement: where a strike's mesh child stands, how it is scaled, whether it shows and how
// far it flies each logic frame. The mesh saves nothing of its own, so the strikes keep this
// record in their snapshot blocks and change their meshes only through the calls below: the
// block always holds what the mesh shows, and a load puts it back on the mesh.
#pragma once

#include <cstdint>

class BaseMesh;

struct MeshPlacement
{
    float position[3];
    float scale[3];
    // World units along x per logic frame; 0 for a mesh that stays where it is put.
    float step;
    uint8_t visible;
    uint8_t pad29[3];
};

static_assert(sizeof(MeshPlacement) == 32, "a mesh placement is 32 bytes");

namespace MeshPlacing
{
// Cleared: at the origin, unit scale, still and hidden (the padding is left as it is).
void Clear(MeshPlacement* placement);
// The record from the mesh as it was made; cleared without one.
void Take(MeshPlacement* placement, const BaseMesh* mesh);
void Place(MeshPlacement* placement, BaseMesh* mesh, float x, float y, float z);
// x and y only; z stays.
void Place2D(MeshPlacement* placement, BaseMesh* mesh, float x, float y);
void Scale(MeshPlacement* placement, BaseMesh* mesh, float x, float y, float z);
void Show(MeshPlacement* placement, BaseMesh* mesh, bool visible);
void SetStep(MeshPlacement* placement, float step);
// One logic frame of flight: x moves by the step.
void Fly(MeshPlacement* placement, BaseMesh* mesh);
// After a load: the mesh placed, scaled and shown as the record says.
void Apply(const MeshPlacement& placement, BaseMesh* mesh);
} // namespace MeshPlacing
