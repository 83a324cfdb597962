// SkurlHUDPlate: the stretched name-plate the HUD writes its text on (a left cap, a middle
// stretched to the text, a right cap), shared by the creature panels, the fuse timer and the
// gadget icon. It measures a plate and records its quads and its shadowed text into the image
// being recorded, with (x, y) the centre of the plate's bottom edge.
#pragma once

#include <cstdint>

namespace SkurlHUDPlate
{
// Left cap, middle, right cap.
extern const char* const kPlain[3];
extern const char* const kVital[3];
// The shadow under plate text: black at 150 of 255, one pixel right and down.
extern const float kShadow[4];

struct Shape
{
    float textWidth = 0.0f;
    float lineHeight = 0.0f;
    float middleImageWidth = 0.0f;
    float middleImageHeight = 0.0f;
    float capWidth[2] = {0.0f, 0.0f};
    float capHeight[2] = {0.0f, 0.0f};
    // What is drawn: the middle's stretched width and the plate's height.
    float middleWidth = 0.0f;
    float height = 0.0f;
};

// The shape of a plate for text in the font at the size, the plate scaled by scale: middle
// width 20 x scale + scale x middle image width x text width, height scale x middle image
// height. False when one of the three images is missing.
bool Measure(const char* const plates[3], const char* font, uint32_t size, const char* text, float scale,
             Shape* shape);
// The three quads, white and opaque, at depth in pass; the caps at their own size x scale.
void DrawPlate(uint32_t pass, const char* const plates[3], const Shape& shape, float x, float y, int32_t depth,
               float scale);
// The text centred on the plate in colour over its shadow.
void DrawText(const char* font, uint32_t size, const char* text, float x, float y, const Shape& shape,
              int32_t shadowOrder, int32_t textOrder, const float colour[4]);
// A team colour (bytes red, green, blue, alpha in memory) as four channels over 255.
void ColourOf(uint32_t rgba, float colour[4]);
} // namespace SkurlHUDPlate
