// The texture holder of one atlas page: the renderer texture of the page for each of the two
// texture sets and the count of users of each, shared by every sprite cut from the page. Made
// by the wad reader for each page entry with a page id and owned by that entry's node; the
// wad system loads, counts and releases its textures through the callbacks the UI installs.
#pragma once

#include <cstdint>

class XWadNode;

struct XWadPageTextureSet
{
    uint32_t count = 0;      // users of the texture
    void* texture = nullptr; // the renderer's texture, as the loader made it
};

struct XWadPageTexture
{
    static constexpr uint32_t kSetCount = 2;

    uint8_t valid = 1;
    XWadNode* alternate = nullptr; // the page's alternate image, or null
    XWadNode* page = nullptr;
    // The page size the UI divides sprite rectangles by: the full size until a load fixes it.
    uint32_t width = 0;
    uint32_t height = 0;
    void* userData = nullptr; // handed to the loader
    XWadPageTextureSet sets[kSetCount];
};
