// ES_DebugPen: what the event system's debug overlay draws with. The world system sits below
// the fonts and the displays, so the game installs the pen that reaches them (its font manager,
// the current display and the named render pass); tests install one that records. Every text is
// drawn in one font at one size into one render pass's layer, left-aligned with no text box.
#pragma once

#include <cstdint>

class ES_DebugPen
{
public:
    virtual ~ES_DebugPen() = default;

    // The current display's size in pixels; false when there is none.
    virtual bool GetDisplaySize(float* width, float* height) = 0;
    // Readies the font at the pixel size in the pass's layer; false (nothing drawn) when the
    // font is not loaded.
    virtual bool Select(const char* font, uint32_t pixelSize, const char* pass) = 0;
    // The text drawn at (x, y) with the sort value and colour, no character conversion.
    virtual void DrawText(const char* text, float x, float y, int32_t sort, const float colour[4]) = 0;
    // The text's width in pixels in the selected font.
    virtual uint32_t GetTextWidth(const char* text) = 0;
};
