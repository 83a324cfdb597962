// FM_FontManager: the process's fonts, each an FM_Font under a font id (1 to 1999; 1099 is the
// special font of image characters such as button symbols), and the two glyph pages they draw
// from: the 8-bit "MainFont" page of every FreeType glyph, rebuilt by the per-frame Update
// whenever glyphs appeared, and the RGBA "Special" page built once at start-up. The UI start-up
// initialises it and creates the game's fonts; the application updates it once a frame. The
// newest live one is current; the process has one from its first use on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "WorldSystem/Ids/XID.h"
#include "XBase/HuxPublished.h"
#include "XBase/XUID.h"
#include "ui/Fonts/FM_AtlasTree.h"

typedef struct FT_LibraryRec_* FT_Library;
class FM_Font;
class HMetalTexture;
class XPrimitiveSystem;

class FM_FontManager : public HuxPublished<FM_FontManager>
{
public:
    static constexpr uint32_t kIdCount = 2000;
    static constexpr uint32_t kTableSize = 2002;
    static constexpr uint32_t kLastFontId = 1999;
    static constexpr uint32_t kSpecialFontId = 1099;
    static constexpr uint32_t kSpecialFontSize = 20;
    static constexpr float kLargestPage = 4096.0f;
    static constexpr float kSmallestPage = 64.0f;
    static constexpr uint32_t kFormat_Coverage = 2; // one 8-bit channel
    static constexpr uint32_t kFormat_Rgba = 29;    // 8-bit RGBA
    static constexpr uint32_t kLanguage_Japanese = 6;
    static constexpr uint32_t kLanguage_Chinese = 11;

    // The game's language id, for wrapping Japanese and Chinese text.
    typedef uint32_t (*LanguageQuery)();

    FM_FontManager();
    virtual ~FM_FontManager();

    static FM_FontManager* GetInstance();

    // FreeType, the font ids and table, a main page of pageSize x pageSize and the special
    // characters; false, with an error line, on the first step that fails.
    virtual bool Initialise(uint32_t pageSize);
    // Every font and both pages gone, the ids free and the manager not initialised: the next
    // Initialise (a UI started again) meets it as the first did. FreeType stays loaded.
    void Shutdown();
    // The XID of the font of the file name at the pixel size (the loaded one when there is
    // one, else a new one under id, or any free id for 0); the null XID on failure.
    virtual XID CreateFont(const char* name, uint32_t pixelSize, uint32_t id);
    // What UI items fall back on when their font resolves to nothing.
    virtual void SetDefaultFont(XID xid) { m_pDefaultFont = GetFont(xid); }
    // The font under the XID's index, or null.
    FM_Font* GetFont(XID xid) const;
    // The first font in id order of the name and pixel size, or null.
    FM_Font* FindFont(const char* name, uint32_t pixelSize) const;
    // Makes the glyphs of the codes in every FreeType font; they join the page at the next update.
    void PreloadCharacters(const uint16_t* codes, uint32_t count);
    // Once a frame: the main page rebuilt when glyphs appeared, then every font updated.
    virtual bool Update();
    // The image characters of the list beside the fonts, into the special font and its page.
    bool LoadSpecialCharacters();

    // The main page packed anew from every FreeType glyph; false when its tree cannot be made.
    bool RebuildPage();
    // The smallest square page from 64 to 4096 that holds every glyph of the bitmap-only fonts
    // (or of the others); -1 when none does.
    float ComputePageSize(bool bitmapOnly) const;
    // The size x size coverage image of the packed FreeType glyphs; null when the tree cannot
    // be made. overflow tells whether glyphs were left out.
    std::unique_ptr<uint8_t[]> BuildPageImage(float size, bool* overflow);

    void MarkDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    bool IsInitialised() const { return m_initialised; }
    FT_Library GetLibrary() const { return m_library; }
    FM_Font* GetDefaultFont() const { return m_pDefaultFont; }
    FM_Font* GetSpecialFont() const { return m_pSpecialFont; }
    HMetalTexture* GetMainPage() const { return m_pMainPage; }
    HMetalTexture* GetSpecialPage() const { return m_pSpecialPage; }
    const FM_AtlasTree& GetMainTree() const { return m_mainTree; }
    const FM_AtlasTree& GetSpecialTree() const { return m_specialTree; }
    // Every font in id order.
    std::vector<FM_Font*> GetFonts() const;

    // The primitives glyphs are drawn into: the render manager's unless one is set.
    XPrimitiveSystem* GetPrimitiveSystem() const;
    void SetPrimitiveSystem(XPrimitiveSystem* primitives) { m_pPrimitives = primitives; }
    void SetLanguageQuery(LanguageQuery query) { m_languageQuery = query; }
    bool IsCjkLanguage() const;

private:
    // The page of the special font's image glyphs; false when its tree cannot be made.
    bool BuildSpecialPage();
    FM_Font* CreateSpecialFont();
    // A texture of the pixels, or null without a device.
    static HMetalTexture* MakePage(const uint8_t* pixels, uint32_t size, uint32_t format, uint32_t bytesPerPixel,
                                   const char* name);
    static void ReleasePage(HMetalTexture** page);

    bool m_initialised = false;
    FT_Library m_library = nullptr;
    XUID m_ids;
    std::unique_ptr<std::unique_ptr<FM_Font>[]> m_fonts;
    FM_Font* m_pDefaultFont = nullptr;
    FM_AtlasTree m_mainTree;
    bool m_dirty = true;
    HMetalTexture* m_pMainPage = nullptr;
    FM_Font* m_pSpecialFont = nullptr;
    FM_AtlasTree m_specialTree;
    HMetalTexture* m_pSpecialPage = nullptr;
    XPrimitiveSystem* m_pPrimitives = nullptr;
    LanguageQuery m_languageQuery = nullptr;
};
