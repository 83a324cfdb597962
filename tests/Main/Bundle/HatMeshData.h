// The hats' meshes, ours: one mesh for every hat of the creatures' attachment catalogue, named as
// the item's Resource names it, drawn flat in two colours (the hat and its trim) with the brim on
// the origin and the crown up, so that the creature's head locator carries it where it sits. They
// ride in the In-Game bundle beside the vehicles. The same shapes are the front end's hat models,
// each in a bundle file of its own that the interface's model items load by the file's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace HatMeshData
{
struct Look
{
    const char* mesh;  // the attachment's Resource
    const char* model; // its FEResource
    uint8_t body[4];
    uint8_t trim[4];
};

// Every hat mesh, in the bundle's order.
const std::vector<Look>& Looks();
// The meshes in the order of Looks; each has a "<mesh>Body" and a "<mesh>Trim" shape.
std::vector<HuxPtr<XMeshDescriptor>> MakeMeshes();
// "<model>.xDesc": the model's bundle file and the mesh's name inside it, one and the same, as a
// model item asks for the mesh by its file's name.
std::string ModelFileName(const Look& look);
// The front-end models in the order of Looks, each named by ModelFileName.
std::vector<HuxPtr<XMeshDescriptor>> MakeModels();
} // namespace HatMeshData
