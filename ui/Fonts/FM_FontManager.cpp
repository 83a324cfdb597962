/*
 * Keeps the fonts in a table indexed by font id, next to the FreeType library, the id pool and the
 * glyph pages they share. Initialise comes first: until it has run, CreateFont returns the null
 * XID and the lookups return null. CreateFont asks FindFont for a loaded font before it takes an
 * id, and the table slot then owns the new font; pointers handed out only borrow it, so they are
 * dead after Shutdown. Update packs the main page anew when m_dirty is set and, once that
 * succeeds, updates each font.
 */
#include "ui/Fonts/FM_FontManager.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLTexture.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_Glyph.h"
#include "ui/Base/cIPB_Log.h"

FM_FontManager::FM_FontManager() = default;

FM_FontManager::~FM_FontManager()
{
    // The fonts go first because FT_Done_FreeType also destroys the faces still open in the
    // library; a font freed after it could not close its own.
    m_fonts.reset();
    ReleasePage(&m_pMainPage);
    ReleasePage(&m_pSpecialPage);
    if (m_library != nullptr)
        FT_Done_FreeType(m_library);
}

void FM_FontManager::Shutdown()
{
    m_pDefaultFont = nullptr;
    m_pSpecialFont = nullptr;
    m_fonts.reset();
    ReleasePage(&m_pMainPage);
    ReleasePage(&m_pSpecialPage);
    m_ids.Shutdown();
    m_mainTree.Reset();
    m_specialTree.Reset();
    m_dirty = true;
    m_languageQuery = nullptr;
    m_initialised = false;
}

FM_FontManager* FM_FontManager::GetInstance()
{
    return GetOrMake();
}

bool FM_FontManager::Initialise(uint32_t pageSize)
{
    if (m_initialised)
        return true;
    if (m_library == nullptr)
    {
        if (FT_Init_FreeType(&m_library) != 0)
        {
            // Left null so that the next Initialise tries again and the destructor has nothing to
            // close.
            m_library = nullptr;
            cIPB_LogError("Cannot initialise the FreeType Library");
            cIPB_LogError("FM_FontManager :: Initialise --> Cannot initialise the FreeType Library");
            return false;
        }
    }
    if (m_ids.Initialise(kIdCount, false) == 0)
    {
        cIPB_LogError("Cannot initialise the Font Manager --> UID Issue");
        return false;
    }
    // The slots start out null, which is how GetFonts and FindFont tell an empty id from a loaded
    // font.
    m_fonts = std::make_unique<std::unique_ptr<FM_Font>[]>(kTableSize);
    if (!m_mainTree.Initialise(static_cast<float>(pageSize), static_cast<float>(pageSize)))
    {
        cIPB_LogError("Cannot initialise the Font Manager Texture Atlas Tree!!!");
        return false;
    }
    // Set before the special characters load: while this is false, ComputePageSize answers the
    // smallest page without measuring anything.
    m_initialised = true;
    if (!LoadSpecialCharacters())
    {
        cIPB_LogError("Cannot initialise the Special Characters in the fontmanager!");
        return false;
    }
    return true;
}

XID FM_FontManager::CreateFont(const char* name, uint32_t pixelSize, uint32_t id)
{
    if (!m_initialised || !m_fonts || name == nullptr || pixelSize < FM_Font::kMinimumPixelSize)
        return XID();
    // One font serves a name and size whatever id is asked for: a request for id 7 gets the XID of
    // id 3 if the font is loaded there.
    if (const FM_Font* loaded = FindFont(name, pixelSize))
        return loaded->GetId();
    if (id != 0)
    {
        // Only ids the table has a slot for, and never over a font that lives there.
        if (id > kLastFontId || m_fonts[id])
            return XID();
        m_ids.ReserveID(id);
    }
    else
    {
        id = m_ids.AllocateID();
        // The XID takes only 16 bits of the id, and GetFont treats index 0 as no font, so an id
        // such as 65536 is refused.
        if ((id & 0xFFFFu) == 0 || id == XUID::kLockedID)
            return XID();
        if (id > kLastFontId)
        {
            m_ids.FreeID(id);
            return XID();
        }
    }
    const XID xid(FM_Font::kFontType, static_cast<uint16_t>(id));
    auto font = std::make_unique<FM_Font>();
    if (!font->Initialise(xid, name, pixelSize))
        return XID();
    // Stored only once it is initialised, so a lookup by this id finds an empty slot until then.
    m_fonts[id] = std::move(font);
    return xid;
}

FM_Font* FM_FontManager::GetFont(XID xid) const
{
    if (!m_initialised || !m_fonts || xid.GetType() == 0 || xid.GetIndex() == 0)
        return nullptr;
    const uint32_t index = xid.GetIndex();
    if (index >= kTableSize || !m_ids.IsIDUsed(index))
        return nullptr;
    return m_fonts[index].get();
}

FM_Font* FM_FontManager::FindFont(const char* name, uint32_t pixelSize) const
{
    if (pixelSize < FM_Font::kMinimumPixelSize || name == nullptr || !m_initialised || !m_fonts)
        return nullptr;
    const uint32_t end = std::min(m_ids.GetOptimizedLoopMax(), kTableSize);
    for (uint32_t id = 0; id < end; ++id)
    {
        FM_Font* font = m_fonts[id].get();
        if (font != nullptr && font->GetPixelSize() == pixelSize && font->GetName().Compare(name) == 0)
            return font;
    }
    return nullptr;
}

std::vector<FM_Font*> FM_FontManager::GetFonts() const
{
    std::vector<FM_Font*> fonts;
    // Every font's slot is an id in use, so the slots above the highest hold none; the update
    // lists the fonts every frame.
    const uint32_t end = std::min(m_ids.GetOptimizedLoopMax(), kTableSize);
    for (uint32_t id = 0; m_fonts && id < end; ++id)
    {
        if (m_fonts[id])
            fonts.push_back(m_fonts[id].get());
    }
    return fonts;
}

void FM_FontManager::PreloadCharacters(const uint16_t* codes, uint32_t count)
{
    if (codes == nullptr)
        return;
    for (FM_Font* font : GetFonts())
    {
        if (font->IsBitmapOnly() || font->GetTable() == nullptr)
            continue;
        for (uint32_t i = 0; i < count; ++i)
            font->GetTable()->GetGlyph(codes[i]);
    }
}

bool FM_FontManager::Update()
{
    if (!m_initialised)
        return true;
    if (!RebuildPage())
    {
        cIPB_LogWarning("Problem Updating Master Fontmanager Tpage");
        return false;
    }
    for (FM_Font* font : GetFonts())
    {
        // One font's failure is logged and neither stops the others nor changes the result.
        if (!font->Update())
        {
            const char* name = font->GetName().GetString();
            cIPB_LogWarning("Problem Updating Font [%s][%d]", name != nullptr ? name : "", font->GetPixelSize());
        }
    }
    return true;
}

XPrimitiveSystem* FM_FontManager::GetPrimitiveSystem() const
{
    if (m_pPrimitives != nullptr)
        return m_pPrimitives;
    return XMetalRenderManager::GetInstance()->GetPrimitiveSystem();
}

bool FM_FontManager::IsCjkLanguage() const
{
    // Without a query the language counts as 0, which is neither of the two.
    const uint32_t language = m_languageQuery != nullptr ? m_languageQuery() : 0;
    return language == kLanguage_Japanese || language == kLanguage_Chinese;
}

HMetalTexture* FM_FontManager::MakePage(const uint8_t* pixels, uint32_t size, uint32_t format,
                                        uint32_t bytesPerPixel, const char* name)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // Callers store the null as their page and carry on, so glyph places are still worked out
    // without a device.
    if (!device->IsInitialised())
        return nullptr;
    TextureDesc desc;
    desc.textureType = 2;
    desc.pixelFormat = format;
    desc.storageMode = 0;
    desc.usage = 1;
    desc.width = size;
    desc.height = size;
    desc.mipmapped = 0;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    if (texture == nullptr)
        return nullptr;
    if (const std::shared_ptr<host::MTLTexture>& metal = texture->GetMTLTexture())
        metal->setLabel(name);
    texture->ReplaceBytes({0, 0, size, size}, 0, pixels, static_cast<size_t>(size) * bytesPerPixel);
    texture->SetSamplerState(device->CreateSamplerState(SamplerKey()));
    return texture;
}

// Clears the caller's pointer even when there is no device to release the texture to, so a second
// call does nothing.
void FM_FontManager::ReleasePage(HMetalTexture** page)
{
    if (*page != nullptr && HMetalDevice::GetInstance()->IsInitialised())
        HMetalDevice::GetInstance()->ReleaseTexture(*page);
    *page = nullptr;
}
