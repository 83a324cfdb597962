// ContentPacks: making the content packs the platform reports usable. Each valid pack of the
// platform's answer is reached through the mount "dlc" while its manifest "DLC.txt" is read into
// the content catalogue; then the front end hears that content changed, the catalogue's sound
// event files and shader libraries are loaded once each, and the signed-in gamers' progress
// tracking is built again so that its locks see the new content. The packs come from outside:
// a pack's folder must be a plain folder, its manifest may only add mounts of its own (the
// catalogue checks), and a shader library is loaded only from inside a mounted pack's folder.
// Every pack mounted is kept in ResourceGroups' record of packs.
#pragma once

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/HuxTypes.h"

// The whole mount over the platform's answer to a "ListDLCEnumReq" request, which the caller has
// waited for. Nothing under the game variable "?DisableDLC".
void MountContentPacks(const HuxPlatform::Gopher& answer);

// Sends the request for the list of installed packs; its answer is pending until the platform
// answers (at once, empty, while no pack store is joined). A failure at once when no portal
// takes it.
HuxPlatform::Gopher RequestContentPackList();

// Asks for the list of installed packs and mounts them once the platform has answered, stepped
// once a logic frame by its caller until it reports done. A platform that has not answered
// within kWaitSteps steps is given up on with one warning and nothing is mounted, so that it
// never holds its caller.
class ContentPackListMount
{
public:
    static constexpr uint32_t kWaitSteps = 300;
    // True once done: the list mounted or the wait given up.
    bool Step();

private:
    HuxPlatform::Gopher m_answer;
    uint32_t m_steps = 0;
    bool m_asked = false;
    bool m_done = false;
};

namespace ContentPacks
{
// Whether a pack's folder may be mounted: not empty, no mount prefix and no ".." part.
bool IsMountableFolder(const char* folder);

// Loads a shader library file through the graphical resources (E_FAIL without them). Tests put
// their own loader in; answers the one it replaces.
using ShaderLibraryLoader = HRESULT (*)(const char* path);
ShaderLibraryLoader SetShaderLibraryLoader(ShaderLibraryLoader loader);
HRESULT LoadShaderLibrary(const char* path);
} // namespace ContentPacks
