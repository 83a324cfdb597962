// WSRM_Texture: a texture resource of the world resource manager. The UI's texture loader
// fills it when the resource is loaded: the GPU texture with its sampler, its size, the image
// record the loader keeps (when it keeps one, the texture is released through it) and the
// table of regions of a texture atlas.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"

class HMetalTexture;

class WSRM_Texture : public WSRM_Resource
{
public:
    explicit WSRM_Texture(const char* path) : WSRM_Resource(WSRM_Manager::kType_Texture, path) {}

    HMetalTexture* texture = nullptr; // not held: released through the image record or the device
    float width = 0.0f;
    float height = 0.0f;
    HuxPtr<IXUnknown> image;
    // Four floats a region (u, v, width, height).
    std::vector<float> regions;
    bool mipMapped = false;
};
