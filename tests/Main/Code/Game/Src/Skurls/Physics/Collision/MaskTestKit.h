// What the collision-mask tests share: the scene and resource classes started as the program
// starts them, the bundle folders mounted where the application mounts them, a bundle holding
// one bitmap resource of 32-bit pixels (written as the boot data's bundles are), a scene script
// holding the mask sheet's layer, and one-bit images drawn from text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Physics/Collision/BitmapImage.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMultiStorage.h"
#include "XRender/scenescript/SceneScript.h"

namespace MaskTestKit
{
// The game tests' log streams, the scene, bundler and resource classes linked and the start-up
// passes run, once.
void StartClasses();

// The default storage mounts "root", "bootBundles" and "bootScripts" in folder as the
// application does (the shipped data by default); put back when the object goes.
class MountedBundle
{
public:
    explicit MountedBundle(const std::string& folder = HUX_BUNDLE_SOURCE_DIR);
    ~MountedBundle();
    MountedBundle(const MountedBundle&) = delete;
    MountedBundle& operator=(const MountedBundle&) = delete;

private:
    HuxPtr<XMultiStorage> m_vfs;
};

// The archive of a graph set holding one bitmap resource named name: an image of width x
// height 32-bit words, rows in storage order (row 0 first), in its sprite shader's texture.
std::string BitmapBundle(const char* name, uint16_t width, uint16_t height,
                         const std::vector<uint32_t>& words);

// The archive of the bundle string tables listing these callback names, in order.
std::string StringTablesBundle(const std::vector<const char*>& callbacks);

// A scene script of the one layer the masks service asks for.
HuxPtr<SceneScript> SheetLayerScript();

// A one-bit image from rows of text: '#' set, anything else clear; every row as wide as the first.
std::unique_ptr<BitmapImage1> ImageFrom(const std::vector<std::string>& rows);
} // namespace MaskTestKit
