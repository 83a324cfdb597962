// The weapon panel's look: its style's textures and colours, the layout of its parts and what
// it draws each frame.
#include <algorithm>

#include "XRender/primitives/XPrimitive.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_Style.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/WeaponPanel/IP2_WP_Draw.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/IP2_RectHelpers.h"

namespace
{
// In the order of the Texture enum: ApplyStyle uses one index for both this table and m_textures,
// so a new entry must go in at the same place in both.
const char* const kEntries[cIP2_2DWeaponPanel::kTextureCount] = {"PanelBack", "OpenButton", "Cell",
                                                                 "CellHighlight", "EquipName"};
constexpr float kOutline_Panel[4] = {0.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
constexpr float kOutline_OpenButton[4] = {200.0f / 255.0f, 200.0f / 255.0f, 0.0f, 1.0f};
constexpr float kOutline_BackPanel[4] = {200.0f / 255.0f, 0.0f, 200.0f / 255.0f, 1.0f};
// The name panel's right edge and top sit this far inside the back panel.
constexpr float kNamePanelInsetR = 25.0f;
constexpr float kNamePanelInsetT = 20.0f;
constexpr float kCellShare = 0.85f;

// Null when there is no resource system or the style names no texture. The lookup is limited to
// the texture type, which the downcast relies on.
cRM_Texture* TextureNamed(const std::string& name)
{
    cRM_System* system = cRM_System::PeekInstance();
    if (system == nullptr || name.empty())
        return nullptr;
    cRM_Resource* found = system->GetResourceByName(name.c_str(), cRM_System::kType_Texture);
    return IP2_WP_Prepared(static_cast<cRM_Texture*>(found));
}

// A missing state leaves the output as it was, so the cell and name colours keep their last values
// (white at first), whereas a missing state in ApplyStyle sets the texture to null.
void ColourOf(const cIP2_StyleState* state, float out[4])
{
    if (state == nullptr)
        return;
    out[0] = float(state->Red()) / 255.0f;
    out[1] = float(state->Green()) / 255.0f;
    out[2] = float(state->Blue()) / 255.0f;
    out[3] = float(state->Alpha()) / 255.0f;
}

// No published system counts as not running.
bool UiRunning()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    return system != nullptr && system->GetClock().IsRunning();
}
} // namespace

// On failure the style flag stays set and the old look is kept, so a later Render tries again.
// Success also asks for a new layout, which puts the scroll back to 0.
bool cIP2_2DWeaponPanel::ApplyStyle()
{
    cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    const char* name = GetStyle().GetString();
    const cIP2_Style* style =
        system != nullptr ? system->GetStyleGuide().FindStyle(kType, name != nullptr ? name : "") : nullptr;
    if (style == nullptr)
        return false;
    for (uint32_t entry = 0; entry < kTextureCount; ++entry)
    {
        const cIP2_StyleState* state = cIP2_StyleGuide::FindState(style, kEntries[entry]);
        m_textures[entry] = state != nullptr ? TextureNamed(state->texture) : nullptr;
    }
    ColourOf(cIP2_StyleGuide::FindState(style, kEntries[kTexture_Cell]), m_cellColour);
    ColourOf(cIP2_StyleGuide::FindState(style, kEntries[kTexture_EquipName]), m_nameColour);
    m_focusSound = style->highlightSound;
    m_layoutDirty = true;
    ClearDirty(kDirty_Style);
    return true;
}

// Rectangles are stored as centre and size, measured from the panel's centre with y up. With the
// default settings and a 1000 x 640 panel, the button is centred at x = -450, the back panel at x
// = 50 with width 900, and the grid is 865 x 500 at (57.5, -30), its left edge at -375 and its top
// at 220.
void cIP2_2DWeaponPanel::DoLayout()
{
    const float W = GetWidth();
    const float H = GetHeight();
    const Layout& l = m_layout;
    const float bx = l.openButtonSizeX;
    const float by = l.openButtonSizeY;
    m_openButton = cIP2_Rect{-W / 2.0f + bx / 2.0f, 0.0f, bx, by};
    m_backPanel = cIP2_Rect{-W / 2.0f + bx + (W - bx) / 2.0f, 0.0f, W - bx, H};
    const float n = W - bx - l.cellGridMarginL - kNamePanelInsetR;
    m_namePanel = cIP2_Rect{l.cellGridMarginL - W / 2.0f + bx + n / 2.0f,
                            H / 2.0f - l.namePanelHeight / 2.0f - kNamePanelInsetT, n, l.namePanelHeight};
    const float gw = W - bx - l.cellGridMarginL - l.cellGridMarginR;
    const float gh = H - l.cellGridMarginT - l.cellGridMarginB;
    m_grid = cIP2_Rect{l.cellGridMarginL - W / 2.0f + bx + gw / 2.0f,
                       H / 2.0f - gh / 2.0f - l.cellGridMarginT, gw, gh};
    // The pitch is chosen so that all five rows fit the grid's height; columns may run past its
    // width, which scrolling makes up for. A height of 500 gives pitch 100, cell 85 and gap 15;
    // ten columns then take 1000 of the 865 units, leaving 135 to scroll.
    const float p = std::min(kMaxCellPitch, gh / float(kRows));
    m_cellSize = kCellShare * p;
    m_cellGap = p - m_cellSize;
    PlaceCells();
    m_scroll = 0.0f;
    // Even one set coordinate counts here and moves the selection to the first cell; with both at
    // kNoSelection there is still none.
    if (m_selectedRow != kNoSelection || m_selectedColumn != kNoSelection)
        Select(0, 0);
    m_layoutDirty = false;
}

void cIP2_2DWeaponPanel::DrawOutline(const cIP2_Rect& rect, const float colour[4]) const
{
    // The base must be named: this class's own two-argument DrawOutline hides the inherited one.
    cIP2_2DP::DrawOutline(GetRectCorners(IP2_WP_Offset(GetWorldMatrix(), rect.x, rect.y), rect),
                          GetLayer() + 1, colour);
}

bool cIP2_2DWeaponPanel::DrawEditorOutlines()
{
    if (UiRunning())
        return false;
    DrawOutline(cIP2_Rect{0.0f, 0.0f, GetWidth(), GetHeight()}, kOutline_Panel);
    DrawOutline(m_openButton, kOutline_OpenButton);
    DrawOutline(m_backPanel, kOutline_BackPanel);
    ClearRedraw();
    return false;
}

const cIP2_Rect* cIP2_2DWeaponPanel::ActiveClip() const
{
    return HasFlagBits(kFlag_Clipping) ? &GetClipRect() : nullptr;
}

void cIP2_2DWeaponPanel::Render()
{
    if (!IsShown())
        return;
    // The style comes before the layout because ApplyStyle marks the layout dirty, and the check
    // below then takes that up in the same draw. The early returns leave the redraw request
    // standing, as ClearRedraw is not reached.
    if ((GetDirty() & kDirty_Style) != 0 && !ApplyStyle())
        return;
    if (!IsAvailable())
        return;
    if (m_layoutDirty)
        DoLayout();
    // An override that returns true replaces the normal drawing altogether.
    if (!DrawEditorOutlines())
    {
        const cIP2_Rect& b = m_openButton;
        DrawTexturedQuadAt(m_textures[kTexture_OpenButton], cIP2_Rect{0.0f, 0.0f, b.w, b.h}, b.x, b.y,
                           GetLayer());
        // Opening and closing count as well, so the contents stay visible during the slide.
        if (m_state != kState_Closed)
            RenderOpen(GetDrawLayer());
    }
    ClearRedraw();
}

void cIP2_2DWeaponPanel::RenderOpen(uint32_t drawLayer)
{
    const cIP2_Rect& back = m_backPanel;
    DrawTexturedQuadAt(m_textures[kTexture_PanelBack], cIP2_Rect{0.0f, 0.0f, back.w, back.h}, back.x, back.y,
                       GetLayer());

    // The cells, in a frame at the grid's top-left corner moved by the scroll, cut to the grid.
    const cIP2_Rect& g = m_grid;
    const float* at = GetFinalPos();
    // Unlike m_grid, this rectangle holds the left edge and the top in x and y. It leaves out the
    // scroll, so the window stands still while the cells move beneath it.
    const cIP2_Rect gridClip{at[0] + g.x - g.w / 2.0f, at[1] + g.y + g.h / 2.0f, g.w, g.h};
    const XMatrix4f gridFrame =
        IP2_WP_Offset(GetWorldMatrix(), g.x - g.w / 2.0f - m_scroll, g.y + g.h / 2.0f);
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    FM_Font* cellFont = CellFont();
    for (auto& row : m_cells)
        for (cIP2_2DWeaponPanelCell& cell : row)
            cell.Draw(primitives, m_textures[kTexture_Cell], m_cellColour, cellFont, gridFrame, drawLayer,
                      GetLayer(), &gridClip);

    const cIP2_Rect& n = m_namePanel;
    DrawTexturedQuadAt(m_textures[kTexture_EquipName], cIP2_Rect{0.0f, 0.0f, n.w, n.h}, n.x, n.y,
                       GetLayer() + 1);
    if (!m_equipName.empty())
    {
        const float margin = m_layout.namePanelTextLMargin;
        // The name is cut to the item's own clip, not to gridClip, because the name panel lies
        // outside the grid.
        IP2_WP_DrawText(NameFont(), drawLayer, GetLayer() + 1, GetWorldMatrix(), m_equipName.c_str(),
                        m_nameColour, 0, n.x - n.w / 2.0f + margin, n.y + n.h / 2.0f,
                        n.x + n.w / 2.0f - margin, n.y - n.h / 2.0f, ActiveClip());
    }
    if (HasSelection())
    {
        const float p = GetPitch();
        const float s = m_cellSize;
        // Drawn in the panel's frame, not the grid's, so the corner and the scroll are worked in
        // by hand and must agree with the cell's Place. With the left edge at -375, size 85, pitch
        // 100, column 3 and scroll 50: -375 + 42.5 + 300 - 50 = -82.5.
        const float x = g.x - g.w / 2.0f + s / 2.0f + p * float(m_selectedColumn) - m_scroll;
        const float y = g.y + g.h / 2.0f - s / 2.0f - p * float(m_selectedRow);
        const float* colour = GetFinalColours().c[0];
        // Layer + 3 puts the highlight above the icons and numbers, which the cells draw at layer
        // + 2.
        IP2_WP_DrawQuad(primitives, drawLayer, m_textures[kTexture_CellHighlight], GetWorldMatrix(), x, y, s,
                        s, colour, GetLayer() + 3, HasFlagBits(kFlag_Clipping) ? &gridClip : nullptr);
    }
}
