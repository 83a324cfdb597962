/*
 * Keeps a record of a mesh's position, scale and visibility in step with the mesh itself. Place,
 * Scale and Show write the record first and then the mesh if there is one, so the record stays
 * complete without a mesh and Apply can put it onto one later.
 */
#include "Skurls/Gadgets/Strikes/MeshPlacement.h"

#include "Skurls/Render/BaseMesh.h"

namespace
{
void Store(float (&to)[3], float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}
} // namespace

namespace MeshPlacing
{
void Clear(MeshPlacement* placement)
{
    for (int i = 0; i < 3; ++i)
    {
        placement->position[i] = 0.0f;
        // Scale rests at 1, since applying 0 would collapse the mesh.
        placement->scale[i] = 1.0f;
    }
    placement->step = 0.0f;
    placement->visible = 0;
}

void Take(MeshPlacement* placement, const BaseMesh* mesh)
{
    // A null mesh thus leaves the defaults, and the step is 0 either way, so SetStep must follow
    // Take.
    Clear(placement);
    if (mesh == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
    {
        placement->position[i] = mesh->GetPosition()[i];
        placement->scale[i] = mesh->GetScale()[i];
    }
    placement->visible = mesh->IsVisible() ? 1 : 0;
}

void Place(MeshPlacement* placement, BaseMesh* mesh, float x, float y, float z)
{
    Store(placement->position, x, y, z);
    if (mesh != nullptr)
        mesh->SetPosition(x, y, z);
}

void Place2D(MeshPlacement* placement, BaseMesh* mesh, float x, float y)
{
    // Depth comes from the record, so a z set directly on the mesh is overwritten.
    Place(placement, mesh, x, y, placement->position[2]);
}

void Scale(MeshPlacement* placement, BaseMesh* mesh, float x, float y, float z)
{
    Store(placement->scale, x, y, z);
    if (mesh != nullptr)
        mesh->SetScale(x, y, z);
}

void Show(MeshPlacement* placement, BaseMesh* mesh, bool visible)
{
    placement->visible = visible ? 1 : 0;
    if (mesh != nullptr)
        mesh->SetVisible(visible);
}

void SetStep(MeshPlacement* placement, float step)
{
    placement->step = step;
}

void Fly(MeshPlacement* placement, BaseMesh* mesh)
{
    // The step is per call, not per second: x 10 with step -2 reaches 4 after three calls.
    Place(placement, mesh, placement->position[0] + placement->step, placement->position[1],
          placement->position[2]);
}

void Apply(const MeshPlacement& placement, BaseMesh* mesh)
{
    if (mesh == nullptr)
        return;
    mesh->SetPosition(placement.position[0], placement.position[1], placement.position[2]);
    mesh->SetScale(placement.scale[0], placement.scale[1], placement.scale[2]);
    mesh->SetVisible(placement.visible != 0);
}
} // namespace MeshPlacing
