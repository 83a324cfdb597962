// SkurlHUDTexture: a UI texture as the HUD draws it: its resource name, its size in pixels and
// its texture coordinates, looked up in the UI resource system by file name or by resource id.
// A texture that is not there has no name and size 0, and draws nothing.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class cRM_Resource;

struct SkurlHUDTexture
{
    XString name;
    float width = 0.0f;
    float height = 0.0f;
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    bool found = false;

    static SkurlHUDTexture ByName(const char* fileName);
    static SkurlHUDTexture ById(uint32_t id);
    // The texture of a resource already found; size 0 unless it is a prepared texture.
    static SkurlHUDTexture Of(cRM_Resource* resource);
};
