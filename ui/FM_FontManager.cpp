/*
 * Keeps the registered fonts in a list and finds one by walking it for its id.
 */
#include "ui/FM_FontManager.h"

FM_FontManager* FM_FontManager::GetInstance()
{
    return GetOrMake();
}

bool FM_FontManager::Initialise(uint32_t pageSize)
{
    m_pageSize = pageSize;
    m_fonts.clear();
    m_defaultFont = 0;
    return pageSize != 0;
}

bool FM_FontManager::AddFont(const char* name, uint32_t pixelSize, uint32_t id)
{
    if (GetFont(id) != nullptr)
        return false;
    // The push may move the list's storage, so a pointer got from GetFont must not be kept across
    // it.
    m_fonts.push_back(FM_Font{XString(name != nullptr ? name : ""), pixelSize, id});
    return true;
}

const FM_Font* FM_FontManager::GetFont(uint32_t id) const
{
    for (const FM_Font& font : m_fonts)
    {
        if (font.id == id)
            return &font;
    }
    return nullptr;
}
