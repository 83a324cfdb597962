// SkurlHUDDraw: the one layer through which the HUD entities draw: cached text images recorded
// once and drawn by handle, and plain textured quads. Everything goes to the renderer: images
// are captured into the primitive system's atlas and drawn by handle in their pass's layer, quads
// and text of a pass go into its layer, and the plain quads of the 2D UI layer into the 2D
// system, whose render draws them in the UI passes. Without a renderer (or before the scene
// script has the pass) nothing is drawn, and images still get their handles. While a recorder
// is installed (tests, tools) every call is written into it as well, so the calls can be compared.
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
        kSprite,      // a textured quad with its own texture coordinates
        kDirectText,  // a line of text drawn this frame, not cached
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
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // kSprite: u, v of the top-left, then bottom-right
    // kQuad drawn by the turned Sprite: its turn in radians about its pivot (from its top-left
    // corner), and its depth in order.
    float angle = 0.0f;
    float pivot[2] = {0.0f, 0.0f};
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
// Images recorded and not freed.
uint32_t GetImageCount();
// One quad of the texture, its top-left corner at (x, y) in HUD pixels, all corners one colour.
void Quad(const char* texture, float x, float y, float width, float height, const float rgba[4]);
// A sprite of the texture on the current sprite layer, its top-left corner at (x, y), its
// texture coordinates given (a swapped u mirrors it), all corners one colour.
void Sprite(const char* texture, float x, float y, float width, float height, const float uv[4],
            const float rgba[4]);
// One quad of the texture in pass at depth: its pivot (from its top-left corner) sits at (x, y)
// and it is turned about it by angle radians.
void Sprite(uint32_t pass, const char* texture, float x, float y, float width, float height, float angle,
            float pivotX, float pivotY, int32_t depth, const float rgba[4]);
// A line of text drawn in pass this frame only, not into an image.
void DirectText(uint32_t pass, const char* font, uint32_t size, const char* text, float x, float y,
                int32_t subOrder, const float rgba[4]);

// Measures of text in a font at a pixel size. Without that font loaded, a stand-in of half the
// size a character and the size a line, so the plates keep a shape before the UI has fonts.
bool IsFontLoaded(const char* font, uint32_t size);
float TextWidth(const char* font, uint32_t size, const char* text);
float LineHeight(const char* font, uint32_t size);

// The size of a UI texture the HUD draws with, by file name, as the UI resources hold it (its
// logical size once its asset is prepared); false for a texture missing or without a size.
bool GetTextureSize(const char* texture, float* width, float* height);
} // namespace SkurlHUDDraw
