/*
 * Measure turns a text and its font into a Shape, and DrawPlate and DrawText then place everything
 * from that Shape, so a plate has to be measured successfully before it is drawn. Nothing is kept
 * here between calls. The two drawing calls agree on position only when they get the same x, y and
 * Shape, and the caller picks their orders so that plate, shadow and text stack properly.
 */
#include "Skurls/Camera/SkurlHUDPlate.h"

#include <cstring>

#include "Skurls/Camera/SkurlHUDDraw.h"

namespace SkurlHUDPlate
{
const char* const kPlain[3] = {"HU_NamePanel_01.png", "HU_NamePanel_02.png", "HU_NamePanel_03.png"};
const char* const kVital[3] = {"HU_NamePanelVital_01.png", "HU_NamePanelVital_02.png", "HU_NamePanelVital_03.png"};
const float kShadow[4] = {0.0f, 0.0f, 0.0f, 150.0f / 255.0f};

namespace
{
constexpr float kMiddlePadding = 20.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

bool Measure(const char* const plates[3], const char* font, uint32_t size, const char* text, float scale,
             Shape* shape)
{
    *shape = Shape{};
    // The lookups stop at the first missing image. The caller's Shape may then hold some image
    // sizes, but its text size, middle width and height stay 0.
    if (!SkurlHUDDraw::GetTextureSize(plates[0], &shape->capWidth[0], &shape->capHeight[0]) ||
        !SkurlHUDDraw::GetTextureSize(plates[1], &shape->middleImageWidth, &shape->middleImageHeight) ||
        !SkurlHUDDraw::GetTextureSize(plates[2], &shape->capWidth[1], &shape->capHeight[1]))
        return false;
    shape->textWidth = SkurlHUDDraw::TextWidth(font, size, text);
    shape->lineHeight = SkurlHUDDraw::LineHeight(font, size);
    // The padding scales with the plate, while the text width is multiplied by the image width: at
    // scale 1, an image width of 1 and a text width of 100 give 20 + 100 = 120.
    shape->middleWidth = kMiddlePadding * scale + scale * shape->middleImageWidth * shape->textWidth;
    shape->height = scale * shape->middleImageHeight;
    return true;
}

void DrawPlate(uint32_t pass, const char* const plates[3], const Shape& shape, float x, float y, int32_t depth,
               float scale)
{
    // y up: a quad's top-left corner is its top edge, the plate's height above its bottom.
    const float top = y + shape.height;
    // Only the middle is centred on x, so caps of unequal width don't push the plate off its text.
    // With x 200 and a middle of 120, it runs from 140 to 260 and the caps sit outside that.
    const float left = x - shape.middleWidth / 2.0f;
    SkurlHUDDraw::Sprite(pass, plates[1], left, top, shape.middleWidth, shape.height, 0.0f, 0.0f, 0.0f, depth,
                         kWhite);
    SkurlHUDDraw::Sprite(pass, plates[0], left - shape.capWidth[0] * scale, top, shape.capWidth[0] * scale,
                         shape.capHeight[0] * scale, 0.0f, 0.0f, 0.0f, depth, kWhite);
    SkurlHUDDraw::Sprite(pass, plates[2], left + shape.middleWidth, top, shape.capWidth[1] * scale,
                         shape.capHeight[1] * scale, 0.0f, 0.0f, 0.0f, depth, kWhite);
}

void DrawText(const char* font, uint32_t size, const char* text, float x, float y, const Shape& shape,
              int32_t shadowOrder, int32_t textOrder, const float colour[4])
{
    const float left = x - shape.textWidth / 2.0f;
    // Half the plate up and half a line back down centres the line: height 40 and line height 20
    // put it 10 above y.
    const float baseline = y + shape.height / 2.0f - shape.lineHeight / 2.0f;
    SkurlHUDDraw::Text(font, size, text, left + 1.0f, baseline - 1.0f, shadowOrder, kShadow);
    SkurlHUDDraw::Text(font, size, text, left, baseline, textOrder, colour);
}

void ColourOf(uint32_t rgba, float colour[4])
{
    uint8_t bytes[4];
    // Copying the bytes keeps their order in memory, so colour[0] is the first byte; a byte of 51
    // becomes 0.2.
    std::memcpy(bytes, &rgba, sizeof(bytes));
    for (int i = 0; i < 4; ++i)
        colour[i] = float(bytes[i]) / 255.0f;
}
} // namespace SkurlHUDPlate
