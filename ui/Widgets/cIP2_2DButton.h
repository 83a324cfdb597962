// cIP2_2DButton: a UI button: a title (a text id translated when asked, in its font and
// colour) and an icon item showing a UI image by resource id. An icon whose image cannot be
// found is logged and left empty. Scenes own it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DButton : public cIP2_2DP
{
public:
    // Its look is its own, not the base item's plain quad: it draws nothing of the base's.
    void Render() override {}
    void Reset() override;
    void SetTitle(const std::string& text, bool translate)
    {
        m_title = text;
        m_translate = translate;
    }
    const std::string& GetTitle() const { return m_title; }
    bool IsTitleTranslated() const { return m_translate; }
    void SetTitleFont(const char* name, uint32_t size)
    {
        m_fontName = name;
        m_fontSize = size;
    }
    const std::string& GetTitleFontName() const { return m_fontName; }
    uint32_t GetTitleFontSize() const { return m_fontSize; }
    void SetTitleColour(uint32_t packed) { m_titleColour = packed; }
    uint32_t GetTitleColour() const { return m_titleColour; }
    // The icon's image; 0 (no such image) is logged with the name asked for.
    void SetIconImage(uint32_t id, const char* name);
    uint32_t GetIconImage() const { return m_icon; }

private:
    std::string m_title;
    bool m_translate = false;
    std::string m_fontName;
    uint32_t m_fontSize = 0;
    uint32_t m_titleColour = cIP2_PackColour(255, 255, 255, 255);
    uint32_t m_icon = 0;
};
