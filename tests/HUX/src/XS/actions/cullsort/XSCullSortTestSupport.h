// Test helper for the cull-sort actions: the actions and cameras made by class id, named
// programmable shapes over shader instances of a render-bin value, translation cores, and text
// dumps of bins and display lists that name each shape, scope and matrix entry, so a test
// compares the whole output against the lines it expects.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"
#include "XS/lights/XLightScope.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/transforms/XMatrix.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace XSTest
{
HuxPtr<IXCullSortAction> NewCullSort();
HuxPtr<IXCullSortAction> NewThreadedCullSort();
inline XCullSortAction* AsCullSort(IXCullSortAction* action)
{
    return static_cast<XCullSortAction*>(action);
}
inline XThreadedCullSortAction* AsThreaded(IXCullSortAction* action)
{
    return static_cast<XThreadedCullSortAction*>(action);
}
// A new camera by class id: at the origin looking down -z, so the view is the identity and a
// depth is the world z.
HuxPtr<IXCamera> NewCamera();

// A programmable shader instance whose flags carry the render-bin value.
HuxPtr<XPsShaderInstance> Shader(uint32_t renderBin);
// A programmable shape named name, drawn with the shader (or none), bounded by a unit sphere
// around the centre.
HuxPtr<XPsShape> PsShape(const char* name, XContainer* shader, const XVector3f& centre = {0, 0, 0});
// A matrix core that moves by (x, y, z).
HuxPtr<XMatrix> Translate(float x, float y, float z);

// Labels for light scopes in dumps; the default scope is "default".
typedef std::map<const void*, std::string> ScopeNames;

// One line per word: "projection", "view", "world x y z" (the translation row), "scope NAME"
// and the shapes' names.
std::vector<std::string> Dump(const XDisplayList* list, const ScopeNames& scopes = {});
// One line per record of the bin in bin order: "NAME m=MATRIX s=SCOPE" and " ranged" for a
// record filed below a detail switch.
std::vector<std::string> DumpBin(const XCullSortAction* action, uint32_t bin);

// Layers of a scene the two cull-sort actions handle alike (groups, transforms, switches,
// child selectors, detail levels, programmable shapes of every render-bin value), each with its
// own camera; with skins, every layer also holds a skin of its own over one skeleton shared by
// all layers, as several characters' layers may share one.
struct LayeredScene
{
    std::vector<HuxPtr<XGroup>> roots;
    std::vector<HuxPtr<IXCamera>> cameras;
    std::vector<HuxPtr<XPsShaderInstance>> shaders;
    HuxPtr<XGroup> skeleton;
};
LayeredScene BuildLayers(uint32_t layers, uint32_t groupsPerLayer, bool withSkins);

// The bin set-up of the render manager's frame for one pair of bins: both enabled with the
// camera.
void EnablePair(IXCullSortAction* action, uint32_t a, uint32_t b, IXCamera* camera);
} // namespace XSTest
