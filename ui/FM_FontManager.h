// FM_FontManager: the UI's font manager: the fonts the UI draws with, each a face at one pixel
// size under a numeric id, rasterised into glyph pages of the size it was initialised with.
// The UI start-up initialises it and registers the game's fonts; the application updates it
// once a frame. The newest live one is current; the process has one from its first use on.
// Until the font rasteriser is built a font is its name, size and id.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPublished.h"
#include "XBase/XString.h"

struct FM_Font
{
    XString name;
    uint32_t pixelSize = 0;
    uint32_t id = 0;
};

class FM_FontManager : public HuxPublished<FM_FontManager>
{
public:
    FM_FontManager() = default;
    virtual ~FM_FontManager() = default;

    static FM_FontManager* GetInstance();

    // Glyph pages of pageSize x pageSize pixels, no font yet; true on success.
    virtual bool Initialise(uint32_t pageSize);
    // A face at a size under an id; false when the id is taken.
    virtual bool AddFont(const char* name, uint32_t pixelSize, uint32_t id);
    // The font of the id, or null.
    virtual const FM_Font* GetFont(uint32_t id) const;
    virtual void SetDefaultFont(uint32_t id) { m_defaultFont = id; }
    // Once a frame: glyphs asked for since the last update are rasterised.
    virtual void Update() { ++m_updates; }

    uint32_t GetPageSize() const { return m_pageSize; }
    uint32_t GetDefaultFont() const { return m_defaultFont; }
    const std::vector<FM_Font>& GetFonts() const { return m_fonts; }
    uint32_t GetUpdateCount() const { return m_updates; }

private:
    uint32_t m_pageSize = 0;
    uint32_t m_defaultFont = 0;
    uint32_t m_updates = 0;
    std::vector<FM_Font> m_fonts;
};
