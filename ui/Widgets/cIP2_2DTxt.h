// cIP2_2DTxt: the item that shows one text in its box: a label, a title, a wrapped paragraph or
// a bound value. It keeps the text (and an optional text id, translated at the first draw) in
// fixed buffers, so drawing allocates nothing in the item; the font lays the glyphs out each
// draw, in the item's world transform, aligned in the box and clipped to the item's clip
// rectangle when clipping is on. Scenes own it; fonts belong to the font manager.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Base/cIPB_FixedString.h"
#include "ui/Items/cIP2_2DP.h"

class FM_Font;

class cIP2_2DTxt : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7005;

    cIP2_2DTxt();
    ~cIP2_2DTxt() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    // The defaults, then the base's, then 200 x 30; the font id is kept.
    void Reset() override;
    // The font again from its id (the manager's default font for an id it does not know).
    void ResolveResources() override;
    void Render() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    const char* GetDataText() const override { return m_string.GetBuffer(); }
    // The text id to show: translated at the next draw.
    void SetDataText(const char* text) override;
    // A different text replaces the shown one (cut at 3,071 characters; with wrapping, each
    // backslash-n becomes a line feed) and asks for a redraw; the localised flag is set from
    // flags either way.
    void SetText(const char* text, uint8_t flags) override;
    // The font under that id, or the default one; the font id stays as it was.
    void SetFont(uint32_t fontId) override;
    void SetFont(FM_Font* font) { m_pFont = font; }
    bool IsDataDirty() const override { return m_bSetGet; }
    void ClearDataDirty() override { m_bSetGet = false; }
    void SetDataDirty() override { m_bSetGet = true; }

    std::string GetText() const { return m_string.GetBuffer(); }
    const char* GetLocaliseToken() const { return m_LocaliseToken.GetBuffer(); }
    void SetLocaliseToken(const char* token) { m_LocaliseToken.Set(token); }
    FM_Font* GetFont() const { return m_pFont; }
    uint32_t GetFontID() const { return m_FontID; }
    // The id the next scene-file read or resource pass resolves (the font is looked up at once).
    void SetFontID(uint32_t fontId);
    float GetTextHeight() const { return m_fTextHeight; }

    bool m_wrappable = false;
    // Written to scene files only: drawing has no shadow.
    bool m_shadow = false;
    bool m_bSetGet = false;
    bool m_bVerticalAlignment = false;
    bool m_bDynamicSize = false;
    int32_t m_Align = 0;
    float m_shadow_colour_r = 0.0f;
    float m_shadow_colour_g = 0.0f;
    float m_shadow_colour_b = 0.0f;
    float m_shadow_colour_a = 1.0f;
    float m_shadow_offsetx = 3.0f;
    float m_shadow_offsety = 3.0f;
    int32_t m_nLineSpace = 0;

private:
    void ResetFields();
    // Stores a text that differs from the shown one as SetText does; whether it did.
    bool StoreText(const char* text);

    cIPB_FixedString m_string;
    cIPB_FixedString m_LocaliseToken;
    FM_Font* m_pFont = nullptr;
    uint32_t m_FontID = 0;
    float m_fTextHeight = 0.0f;
};
