// Meshes as the game gets them: a mesh descriptor written into a bundle, the bundle loaded by
// the graphical resource manager, instances taken from its mesh pool. The mesh graph "Body" is
// a group with a transform holding the group "Hand" (a transform, the attach point), a
// programmable shape "Skin" (a triangle set with a constant colour, the shader instance "Paint"
// with the texture reference "Diffuse" to a texture map, a float uniform), a group "Choice" with a child
// selector, a group "$Manual" with one, and a skin "Skeleton" with the bone "Arm" (and the shapes a
// spec asks for). Its clip library drives the colour's red ("Blink", 0.5 s) and green ("Wave", 1 s)
// components.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "XBase/HuxPtr.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/nodes/XGroup.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace MeshTest
{
constexpr const char* kBundle = "bundles:/Meshes.bdl";

struct MeshSpec
{
    const char* name = "Walker";
    uint16_t flags = 0;
    bool animatedColour = true; // XAnimInfo's HasAnimatedColor
    bool clips = true;          // a curve-clip library in the graph set
    HuxPtr<XPaperClipLibrary> paper;
    int32_t initCallback = -1;
    int32_t initInstCallback = -1;
    // Clips by name and length in place of "Blink" and "Wave" (each drives the red component).
    std::vector<std::pair<const char*, float>> clipList;
    // Groups with a transform added under "Body" (attach points).
    std::vector<const char*> attachPoints;
    // Shapes added under "Body" whose shader instance has a constant buffer holding a
    // four-float uniform "BuildingfadeColor".
    std::vector<const char*> fadeShapes;
    // Materials (shader instances of that name, each on its own shape "Tinted") with a
    // four-float uniform "TintColor" in a constant buffer.
    std::vector<const char*> tintMaterials;
    // A graph of the test's own in place of "Body" (the options above that add to it unused).
    HuxPtr<XGroup> graph;
};

HuxPtr<XGroup> MakeGraph(const std::vector<const char*>& attachPoints = {},
                         const std::vector<const char*>& fadeShapes = {});
HuxPtr<IXAnimClipLibrary> MakeClips(const std::vector<std::pair<const char*, float>>& clipList = {});
// A descriptor holding a new graph (in its graph set too), the clips and the options.
HuxPtr<XMeshDescriptor> MakeDescriptor(const MeshSpec& spec);
// The bundle bytes of a descriptor for each of these meshes, in order.
std::string BundleOfMeshes(const std::vector<MeshSpec>& specs);

// A node of the graph below root by name or '|' path, or null.
XContainer* Find(XContainer* root, const char* path);

class MeshResources : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the bundle of these meshes; the descriptor of the first.
    XMeshDescriptor* Load(const std::vector<MeshSpec>& specs);
    // An instance of the mesh in the layers, the pointer holding the one reference.
    HuxPtr<XMeshInstance> Make(const char* name = "Walker", const char* layers = "World");

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
};
} // namespace MeshTest
