// SkurlHUDDraw: the one layer through which the HUD entities draw: cached text images recorded
// once and drawn by handle, and plain textured quads. The host has no screen for the HUD, so the
// layer hands out image handles and, while a recorder is installed (tests, tools), writes every
// call into it so the calls can be compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SkurlHUDDraw
{
// One call as the recorder keeps it.
struct Call
{
    enum Kind : uint32_t
    {
        kText,        // a line of text into the image being recorded
        kEndImage,    // the image is closed: its handle
        kDrawImage,   // a cached image drawn by handle
        kFreeImage,   // a cached image freed
        kQuad,        // a textured quad
    };
    Kind kind = kText;
    uint32_t pass = 0;
    std::string font;     // kText: the font; kQuad: the texture's name
    uint32_t size = 0;    // kText: pixel size
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;   // kQuad
    float height = 0.0f;  // kQuad
    int32_t order = 0;    // kText: sub-order; kDrawImage: depth
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t handle = 0;
};

// Installs (or removes, with null) the recorder that keeps every call.
void SetRecorder(std::vector<Call>* recorder);

// Records a cached image in pass: lines of text, then the handle of the image (never 0).
void BeginImage(uint32_t pass);
void Text(const char* font, uint32_t size, const char* text, float x, float y, int32_t subOrder,
          const float rgba[4]);
uint32_t EndImage();
// Draws image handle centred on (x, y) at depth in pass; frees a handle (0 is ignored).
void DrawImage(uint32_t pass, uint32_t handle, float x, float y, int32_t depth);
void FreeImage(uint32_t handle);
// One quad of the texture, its top-left corner at (x, y) in HUD pixels, all corners one colour.
void Quad(const char* texture, float x, float y, float width, float height, const float rgba[4]);
} // namespace SkurlHUDDraw
