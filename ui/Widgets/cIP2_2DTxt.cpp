/*
 * Keeps one text and hands it to a shared font at each draw. Text arrives either ready to show
 * through SetText, or as a text id through SetDataText, which Render translates once and stores as
 * the shown text. StoreText is the common path for both, so an unchanged text asks for no redraw.
 * kFlag_TextDone links the two sides: setting an id clears it and Render sets it again. The font
 * pointer and m_FontID are separate, so the font being drawn can differ from the one the id names.
 */
#include "ui/Widgets/cIP2_2DTxt.h"

#include <string>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/IP2_JsonRead.h"

namespace
{
// Falls back to the manager's default font for an unknown id. Render still tests the pointer
// before using it.
FM_Font* FontOf(uint32_t fontId)
{
    FM_FontManager* manager = FM_FontManager::GetInstance();
    XID id;
    id.SetFull(fontId);
    FM_Font* font = manager->GetFont(id);
    return font != nullptr ? font : manager->GetDefaultFont();
}
} // namespace

cIP2_2DTxt::cIP2_2DTxt()
{
    ResetFields();
    SetWidth(200.0f);
    SetHeight(30.0f);
}

// Only lets go of the font pointer; the font itself is not the item's to delete.
cIP2_2DTxt::~cIP2_2DTxt()
{
    ResetFields();
}

void cIP2_2DTxt::ResetFields()
{
    m_wrappable = false;
    m_shadow = false;
    m_bSetGet = false;
    m_bVerticalAlignment = false;
    m_bDynamicSize = false;
    m_string.Clear();
    m_LocaliseToken.Clear();
    m_pFont = nullptr;
    m_Align = 0;
    m_shadow_colour_r = m_shadow_colour_g = m_shadow_colour_b = 0.0f;
    m_shadow_colour_a = 1.0f;
    m_shadow_offsetx = m_shadow_offsety = 3.0f;
    m_nLineSpace = 0;
    m_fTextHeight = 0.0f;
}

// The size is set after the base's reset so that 200 by 30 is what remains.
void cIP2_2DTxt::Reset()
{
    ResetFields();
    cIP2_2DP::Reset();
    SetWidth(200.0f);
    SetHeight(30.0f);
}

// The copy shares the font object and takes the text as it is shown now, already translated if a
// draw has done so. The caller owns the copy; null means the base part could not be assigned.
cIP2_2DP* cIP2_2DTxt::Clone() const
{
    auto* copy = new cIP2_2DTxt();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_wrappable = m_wrappable;
    copy->m_shadow = m_shadow;
    copy->m_bSetGet = m_bSetGet;
    copy->m_bVerticalAlignment = m_bVerticalAlignment;
    copy->m_bDynamicSize = m_bDynamicSize;
    copy->m_string = m_string;
    copy->m_LocaliseToken = m_LocaliseToken;
    copy->m_pFont = m_pFont;
    copy->m_Align = m_Align;
    copy->m_shadow_colour_r = m_shadow_colour_r;
    copy->m_shadow_colour_g = m_shadow_colour_g;
    copy->m_shadow_colour_b = m_shadow_colour_b;
    copy->m_shadow_colour_a = m_shadow_colour_a;
    copy->m_shadow_offsetx = m_shadow_offsetx;
    copy->m_shadow_offsety = m_shadow_offsety;
    copy->m_nLineSpace = m_nLineSpace;
    copy->m_FontID = m_FontID;
    copy->m_fTextHeight = m_fTextHeight;
    return copy;
}

void cIP2_2DTxt::ResolveResources()
{
    m_pFont = FontOf(m_FontID);
}

void cIP2_2DTxt::SetFontID(uint32_t fontId)
{
    m_FontID = fontId;
    m_pFont = FontOf(fontId);
}

// Changes the drawn font only. With m_FontID 3, SetFont(7) draws with font 7 if the manager has
// it, and a later ResolveResources goes back to font 3.
void cIP2_2DTxt::SetFont(uint32_t fontId)
{
    m_pFont = FontOf(fontId);
}

bool cIP2_2DTxt::StoreText(const char* text)
{
    if (!(m_string != text))
        return false;
    m_string.Set(text);
    // Conversion happens only as the text is stored, so m_wrappable has to be set before the text;
    // switching it on later leaves the held text as it is.
    if (m_wrappable)
        m_string.Replace("\\n", "\n");
    SetFlag(kDirty_Redraw);
    return true;
}

void cIP2_2DTxt::SetText(const char* text, uint8_t flags)
{
    StoreText(text);
    SetFlagBits(kFlag_Localised, flags != 0);
}

// The shown text stays until the next draw translates the id, so GetDataText returns the old text
// until then.
void cIP2_2DTxt::SetDataText(const char* text)
{
    m_LocaliseToken.Set(text);
    SetFlagBits(kFlag_TextDone, false);
}

void cIP2_2DTxt::Render()
{
    if (m_string.GetLength() == 0 || !IsShown() || m_pFont == nullptr)
        return;
    const float* colour = GetFinalColours().c[0];

    if (!HasFlagBits(kFlag_TextDone))
    {
        if (m_LocaliseToken.GetLength() > 0)
        {
            // Once per token: the translation is kept in the item's own buffer.
            std::string resolved;
            bool localised = false;
            TranslateText(m_LocaliseToken.GetBuffer(), nullptr, resolved, localised);
            StoreText(resolved.c_str());
            SetFlagBits(kFlag_Localised, localised);
        }
        // Set even when there is no id, so later draws skip this block until SetDataText clears
        // the flag.
        SetFlagBits(kFlag_TextDone, true);
    }
    // Tested again because the translation may have come back empty.
    if (m_string.GetLength() == 0)
        return;

    FM_Font& font = *m_pFont;
    if (HasFlagBits(kFlag_Clipping))
    {
        const cIP2_Rect& clip = GetClipRect();
        font.clip = true;
        font.clipRect[0] = clip.x;
        font.clipRect[1] = clip.y;
        font.clipRect[2] = clip.w;
        font.clipRect[3] = clip.h;
    }
    // The font reads only the box's size: the glyphs are placed from the item's centre.
    const cIP2_Rect& rect = GetRect();
    // The rectangle's x and y are its centre. A 200 by 30 item at (100, 50) gives a box from 0 to
    // 200 across and from 35 to 65 in height.
    font.boxLeft = rect.x - rect.w / 2.0f;
    font.boxTop = rect.y - rect.h / 2.0f;
    font.boxRight = font.boxLeft + rect.w;
    font.boxBottom = font.boxTop + rect.h;
    font.horizontalAlignment = m_Align;
    font.verticalAlignment = m_bVerticalAlignment ? 1 : 0;
    const bool localised = HasFlagBits(kFlag_Localised);
    const int32_t layer = static_cast<int32_t>(GetDrawLayer());
    if (m_wrappable)
        font.DrawTextBlock(layer, GetLayer(), &GetWorldMatrix(), m_string.GetBuffer(), colour, m_nLineSpace,
                           localised, true);
    else
        font.DrawText(layer, GetLayer(), &GetWorldMatrix(), m_string.GetBuffer(), colour, localised);

    // kDirty_Size reports a height change for one draw only. If the text grows from 30 to 60 this
    // draw sets it, and the next draw at 60 clears it again. The height is read after drawing
    // because it comes from the text just laid out.
    ClearDirty(kDirty_Size);
    if (m_bDynamicSize && font.GetTextHeight() != m_fTextHeight)
    {
        m_fTextHeight = font.GetTextHeight();
        SetFlag(kDirty_Size);
    }
    ClearDirty(kDirty_Redraw);
}

bool cIP2_2DTxt::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& txt = record["txt"];
    // Writes the id of the font in use, which after SetFont may differ from m_FontID; that field
    // is written only when there is no font.
    txt["m_FontID"] = static_cast<Json::UInt>(m_pFont != nullptr ? m_pFont->GetId().GetFull() : m_FontID);
    txt["m_wrappable"] = m_wrappable;
    txt["m_shadow"] = m_shadow;
    txt["m_bSetGet"] = m_bSetGet;
    // Once a text id has been translated, this is the translation, written beside the id itself.
    if (m_string.GetLength() > 0)
        txt["m_string"] = m_string.GetBuffer();
    txt["m_Align"] = static_cast<Json::Int>(m_Align);
    txt["m_shadow_colour_a"] = static_cast<double>(m_shadow_colour_a);
    txt["m_shadow_colour_r"] = static_cast<double>(m_shadow_colour_r);
    txt["m_shadow_colour_g"] = static_cast<double>(m_shadow_colour_g);
    txt["m_shadow_colour_b"] = static_cast<double>(m_shadow_colour_b);
    txt["m_shadow_offsetx"] = static_cast<double>(m_shadow_offsetx);
    txt["m_shadow_offsety"] = static_cast<double>(m_shadow_offsety);
    txt["m_bVerticalAlignment"] = m_bVerticalAlignment;
    txt["m_nLineSpace"] = static_cast<Json::Int>(m_nLineSpace);
    txt["m_bDynamicSize"] = m_bDynamicSize;
    if (m_LocaliseToken.GetLength() > 0)
        txt["m_LocaliseToken"] = m_LocaliseToken.GetBuffer();
    return true;
}

bool cIP2_2DTxt::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* txt = cIPB_JsonMember(&record, "txt");
    // Stores the id and looks the font up at once, so the item has its font without waiting for
    // ResolveResources.
    SetFontID(IP2_JsonU32(txt, "m_FontID"));
    m_wrappable = IP2_JsonTrue(txt, "m_wrappable");
    m_bSetGet = IP2_JsonTrue(txt, "m_bSetGet");
    IP2_JsonTextIfPresent(txt, "m_string", m_string);
    m_Align = static_cast<int32_t>(IP2_JsonU32(txt, "m_Align"));
    m_shadow_colour_a = cIPB_JsonFloat(txt, "m_shadow_colour_a");
    m_shadow_colour_r = cIPB_JsonFloat(txt, "m_shadow_colour_r");
    m_shadow_colour_g = cIPB_JsonFloat(txt, "m_shadow_colour_g");
    m_shadow_colour_b = cIPB_JsonFloat(txt, "m_shadow_colour_b");
    m_shadow_offsetx = cIPB_JsonFloat(txt, "m_shadow_offsetx");
    m_shadow_offsety = cIPB_JsonFloat(txt, "m_shadow_offsety");
    m_nLineSpace = static_cast<int32_t>(IP2_JsonU32(txt, "m_nLineSpace"));
    m_bDynamicSize = IP2_JsonTrue(txt, "m_bDynamicSize");
    IP2_JsonTextIfPresent(txt, "m_LocaliseToken", m_LocaliseToken);
    const rapidjson::Value* vertical = cIPB_JsonMember(txt, "m_bVerticalAlignment");
    // A missing or null member keeps the present alignment. Any value other than a JSON true, such
    // as the number 1, turns it off.
    if (vertical != nullptr && !vertical->IsNull())
        m_bVerticalAlignment = vertical->IsTrue();
    return true;
}
