// SceneSurface: one render texture of a scene script (format, size, sampling), owned by the
// script; its index in the script's list is how canvases name it. Sizes may follow the display:
// the script keeps each size expression as written and evaluates it again when the display
// changes. The render manager makes the texture from these fields.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XS/images/XImageFormat.h"

struct SceneSurface
{
    static constexpr uint32_t kFilterNearest = 1;
    static constexpr uint32_t kFilterLinear = 2;

    XString Name = "INVALID_SURFACE";
    uint32_t Format = kImageFormat_Count; // no format yet
    int16_t Width = -1;
    int16_t Height = -1;
    uint8_t ShadowMap = 0; // a canvas of a pass named by some "Shadow From" holds it (set by validation)
    XString WidthText;
    XString HeightText;
    uint8_t Clamp = 1; // 0 repeats texture coordinates
    uint32_t MinFilter = kFilterLinear;
    uint32_t MagFilter = kFilterLinear;
    uint32_t ColourSpace = 1; // 0 for a surface declared "Linear"
    uint32_t CPUAlloc = 0;
    int32_t ESRamOffset = -1;
    // Whether the expression evaluated last (the height's, after a width) follows the display.
    uint8_t RelativeSize = 0;

    // Evaluate the size expression at the start of text against the display dimension, store
    // the size, the expression's text and its relativity; answer the expression's length.
    uint32_t EvaluateWidth(const char* text, int32_t displayWidth);
    uint32_t EvaluateHeight(const char* text, int32_t displayHeight);
};
