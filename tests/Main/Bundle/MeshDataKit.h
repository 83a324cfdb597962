// How the data set's meshes are made: outlines of flat pieces (points in world units, y up, and
// triangles over them) turned into programmable geometry, drawn by a shader of the engine's
// programmes over a one-colour image, and filed as mesh resources with their clip libraries.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace MeshData
{
// Flat pieces as triangles over points.
struct Outline
{
    std::vector<float> points; // x, y pairs
    std::vector<uint16_t> triangles;

    uint16_t Add(float x, float y);
    void Triangle(uint16_t a, uint16_t b, uint16_t c);
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
    // An axis-aligned box from (x0, y0) to (x1, y1).
    void Box(float x0, float y0, float x1, float y1);
    // A whole disc about (x, y) as a fan of the given wedges.
    void Disc(float x, float y, float radius, int wedges);
    // The upper half of a disc about (x, y), as a fan of the given wedges.
    void Dome(float x, float y, float radius, int wedges);
};

// Texture coordinates of a point of the outline.
typedef void (*TexCoordRule)(float x, float y, float* u, float* v);

// The outline scaled about the origin as indexed triangles: positions under "INvert.Position",
// coordinates under "INvert.TexCoord1".
HuxPtr<XPsGeoSet> Geometry(const Outline& outline, float scale, TexCoordRule coordinates);

// Coordinates for a one-colour image: its middle, wherever the point.
void Middle(float x, float y, float* u, float* v);

// Drawn emissive, transparent and double-sided: the interface's programme over a one-colour
// image, as the ropes' grapples are drawn.
HuxPtr<XPsShaderInstance> FlatShader(const uint8_t rgba[4]);
// The world's emissive programme over a one-colour image, with the tint and opacity colours
// the game's meshes are tinted through (white: the image as it is); double-sided.
HuxPtr<XPsShaderInstance> TintedShader(const uint8_t rgba[4]);

// A named shape of the outline in one colour through TintedShader, its bounds about the origin
// reaching every point.
HuxPtr<XPsShape> TintedPart(const char* name, const Outline& outline, const uint8_t rgba[4]);

// A locator: an empty group of the name, placed at (x, y) by its transform core, which a child
// hung at that name rides.
HuxPtr<XGroup> LocatorNode(const char* name, float x, float y);

// A mesh resource of that name: the graph root (also the set's geometry graph), a clip
// library when given (null: a mesh without clips) and its animation description.
HuxPtr<XMeshDescriptor> Mesh(const char* name, XGroup* root, IXAnimClipLibrary* clips);
} // namespace MeshData
