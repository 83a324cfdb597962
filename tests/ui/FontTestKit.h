// Test helpers for the fonts: a folder of fonts and special symbols made once per process (the
// font files are read once per name and kept, as in the program), a primitive system that
// keeps what was drawn, a bitmap-only font whose glyphs have set advances, and a manager with
// its path roots over the folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Fonts/FM_Glyph.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace FontTest
{
// A primitive system whose layers only collect records.
class CollectingPrimitives final : public XPrimitiveSystem
{
public:
    explicit CollectingPrimitives(uint32_t capacity = 20000) { Initialise(4, capacity, 0); }
    ~CollectingPrimitives() override { Shutdown(); }
    uint32_t FlushLayer(uint32_t, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    void OnShutdown() override {}
    void BuildQuadVertices(XPrimitiveLayer&, XPrimitiveBatch&, uint64_t, uint64_t) override {}
    void BuildLineVertices(XPrimitiveLayer&, XPrimitiveBatch&, uint64_t, uint64_t) override {}
    uint32_t DrawModelBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawQuadBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawLineBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 1;
    }
    uint32_t DrawWorldSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 1;
    }
    uint32_t DrawGlyphBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    void BindBatchTextures(XPrimitiveBatch&, HMetalRenderEncoder*) override {}

    // The records taken in the layer this frame, in order.
    std::vector<const XPrimitive*> Drawn(uint32_t layer)
    {
        std::vector<const XPrimitive*> out;
        if (XPrimitiveLayer* l = GetLayer(layer))
        {
            for (uint64_t i = 0; i < l->count; ++i)
                out.push_back(&l->storage[i]);
        }
        return out;
    }

protected:
    uint8_t* GetUniformBlock(XPrimitiveBatch&) override { return m_block; }
    void ReleaseBatchBuffers(XPrimitiveBatch&) override {}

private:
    uint8_t m_block[256] = {};
};

// A 32-bit (or 24-bit) TGA of w x h, every pixel the colour (B, G, R, A as stored); with a
// second colour, the lower half of the rows is in that one.
std::vector<uint8_t> MakeTga(uint16_t w, uint16_t h, uint8_t bits, const uint8_t bgra[4],
                             const uint8_t* lowerBgra = nullptr);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The folder the fonts' path roots lie under: ui_fonts/ with the five font files, a font
// without U+25AF's neighbours, extra_mobile/ with E000 (32-bit, 12 x 8), E001 (24-bit,
// 6 x 10), E002 (8-bit grey) and E003 (32-bit, 8 x 8, red above and blue below), and the list
// naming them, and extra_pc/ with E010 and its
// list. Made on first call.
const std::string& FontRoot();

// Paths over FontRoot, a manager (initialised at the page size) drawing into primitives.
struct FontWorld
{
    explicit FontWorld(uint32_t pageSize = 2048);
    cIPB_PathSystem paths;
    CollectingPrimitives primitives;
    FM_FontManager manager;
    bool initialised = false;
};

// A bitmap-only font in the manager's table whose glyphs, for the codes given, have the
// advances given, a 1 x 1 image, and no special glyph in front of them.
class SetAdvanceFont
{
public:
    SetAdvanceFont(const std::vector<std::pair<char32_t, float>>& advances, float lineHeight = 10.0f);
    FM_Font font;
};
} // namespace FontTest
