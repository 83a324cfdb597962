/*
 * Runs a panel that slides out from a home position and shows a grid of equipment cells with at
 * most one selected. Open and CloseTo set the slide's target, its present state and the state to
 * follow it, then call a hook. Opening also empties the cell ids and marks the data dirty, after
 * which UpdateData has the fill hook supply the contents. ResetForMatch takes a new home from the
 * panel's position, and later slides are measured from it. The layout sizes and two fonts are kept
 * in the scene file.
 */
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

#include <cstring>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/IP2_WP_Draw.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
// One set of hooks serves all panels, clones included. SetHooks replaces it whole, so a hook left
// null in the new set is switched off; the callers test for null.
cIP2_2DWeaponPanel::Hooks s_hooks;

constexpr const char* kSound_In = "Skurls/HUD/HudIn";
constexpr const char* kSound_Out = "Skurls/HUD/HudOut";
constexpr float kWideRatio = 1.7777778f;
constexpr float kDesignWidth = 1920.0f;
constexpr uint32_t kMatchType_AlwaysOpen = 1;
constexpr int32_t kHudState_Overlay = 7;

// The layout keys in the order they are written, with the field each one holds.
struct LayoutKey
{
    const char* key;
    float cIP2_2DWeaponPanel::Layout::*field;
};
using L = cIP2_2DWeaponPanel::Layout;
// SerialiseOut and SerialiseIn both walk this table, so a row added here is saved and loaded
// without further code. A changed key text no longer matches the files already written with the
// old one.
const LayoutKey kLayoutKeys[] = {
    {"m_OpenSpeed", &L::openSpeed},
    {"m_OpenButtonSizeX", &L::openButtonSizeX},
    {"m_OpenButtonSizeY", &L::openButtonSizeY},
    {"m_NamePanelHeight", &L::namePanelHeight},
    {"m_NamePanelTextLMargin", &L::namePanelTextLMargin},
    {"m_CellGridMarginL", &L::cellGridMarginL},
    {"m_CellGridMarginR", &L::cellGridMarginR},
    {"m_CellGridMarginT", &L::cellGridMarginT},
    {"m_CellGridMarginB", &L::cellGridMarginB},
    {"m_CellInnerPadding", &L::cellInnerPadding},
    {"m_CellAmmoPosX", &L::cellAmmoPosX},
    {"m_CellAmmoPosY", &L::cellAmmoPosY},
    {"m_CellDelayPosX", &L::cellDelayPosX},
    {"m_CellDelayPosY", &L::cellDelayPosY},
};

FM_Font* FontOf(uint32_t fontId)
{
    FM_FontManager* manager = FM_FontManager::GetInstance();
    if (manager == nullptr)
        return nullptr;
    XID id;
    id.SetFull(fontId);
    FM_Font* font = manager->GetFont(id);
    // An id with no font gets the default one, so null is left for the cases of no manager or no
    // default font.
    return font != nullptr ? font : manager->GetDefaultFont();
}

uint32_t FontIdOf(const FM_Font* font)
{
    return font != nullptr ? font->GetId().GetFull() : 0u;
}

uint32_t ReadU32(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    // A missing or non-numeric value reads as 0, the same id FontIdOf writes for a font that is
    // not set.
    return value != nullptr && value->IsNumber() ? cNDS_JsonLow32(*value) : 0u;
}
} // namespace

void cIP2_2DWeaponPanel::SetHooks(const Hooks& hooks)
{
    s_hooks = hooks;
}

const cIP2_2DWeaponPanel::Hooks& cIP2_2DWeaponPanel::GetHooks()
{
    return s_hooks;
}

cIP2_2DWeaponPanel::cIP2_2DWeaponPanel()
{
    // Clone also comes through here, so a copy's cells have the copy as their owner, not the panel
    // it was made from.
    for (uint8_t row = 0; row < kRows; ++row)
        for (uint8_t column = 0; column < kColumns; ++column)
        {
            m_cells[row][column].SetOwner(this);
            m_cells[row][column].Place(row, column, m_cellSize, m_cellGap);
        }
}

cIP2_2DP* cIP2_2DWeaponPanel::Clone() const
{
    auto* copy = new cIP2_2DWeaponPanel();
    if (!copy->Assign(*this))
    {
        // The half-made copy is deleted here, as the caller gets null and could not free it.
        delete copy;
        return nullptr;
    }
    copy->m_layout = m_layout;
    copy->m_cellSize = m_cellSize;
    copy->m_cellGap = m_cellGap;
    copy->m_openButton = m_openButton;
    copy->m_backPanel = m_backPanel;
    copy->m_namePanel = m_namePanel;
    copy->m_grid = m_grid;
    std::memcpy(copy->m_home, m_home, sizeof(m_home));
    std::memcpy(copy->m_target, m_target, sizeof(m_target));
    copy->m_state = m_state;
    copy->m_stateAfterSlide = m_stateAfterSlide;
    copy->m_scroll = m_scroll;
    std::memcpy(copy->m_velocity, m_velocity, sizeof(m_velocity));
    copy->m_selectedRow = m_selectedRow;
    copy->m_selectedColumn = m_selectedColumn;
    // The texture pointers are copied, not the textures, so both panels refer to the same ones;
    // the fonts below are shared likewise.
    std::memcpy(copy->m_textures, m_textures, sizeof(m_textures));
    std::memcpy(copy->m_cellColour, m_cellColour, sizeof(m_cellColour));
    std::memcpy(copy->m_nameColour, m_nameColour, sizeof(m_nameColour));
    copy->m_focusSound = m_focusSound;
    copy->m_nameFont = m_nameFont;
    copy->m_cellFont = m_cellFont;
    copy->m_equipName = m_equipName;
    copy->m_layoutDirty = m_layoutDirty;
    return copy;
}

void cIP2_2DWeaponPanel::Reset()
{
    m_dataStore.Reset();
    for (cRM_Texture*& texture : m_textures)
        texture = nullptr;
    m_focusSound.clear();
    m_selectedRow = m_selectedColumn = kNoSelection;
    m_layout = Layout();
    m_cellSize = 100.0f;
    m_cellGap = 15.0f;
    m_home[0] = GetX();
    m_home[1] = GetY();
    m_target[0] = m_home[0];
    m_target[1] = m_home[1];
    m_state = m_stateAfterSlide = kState_Closed;
    m_scroll = 0.0f;
    m_velocity[0] = m_velocity[1] = 0.0f;
    m_dragging = m_dragArmed = m_openRequest = false;
    m_equipName.clear();
    m_dataDirty = 0;
    m_columnsInUse = 0;
    m_layoutDirty = true;
    for (auto& row : m_cells)
        for (cIP2_2DWeaponPanelCell& cell : row)
            cell.Clear();
    // Place is handed the cell size and gap, so it has to follow their return to 100 and 15 above.
    PlaceCells();
    // The default font, looked up when the panel first draws.
    m_nameFont = m_cellFont = nullptr;
    cIP2_2DP::Reset();
    // Comes after the base class's reset, so that nothing done there to the flags can drop it.
    SetFlag(kDirty_Style);
}

void cIP2_2DWeaponPanel::PlaceCells()
{
    for (uint8_t row = 0; row < kRows; ++row)
        for (uint8_t column = 0; column < kColumns; ++column)
            m_cells[row][column].Place(row, column, m_cellSize, m_cellGap);
}

// ---- opening and closing ----

void cIP2_2DWeaponPanel::Open(int32_t value)
{
    // An open or opening panel ignores the call, so sound and hook do not repeat. A closing one
    // may turn round.
    if (m_state != kState_Closed && m_state != kState_Closing)
        return;
    // The panel moves left by its width less the open button: home 1800, width 600 and button 40
    // give 1240. Measuring from home, not from the present x, makes a panel reopened halfway
    // through closing stop at the same place.
    m_target[0] = m_home[0] - (GetWidth() - m_layout.openButtonSizeX);
    m_target[1] = m_home[1];
    m_state = kState_Opening;
    m_stateAfterSlide = kState_Open;
    ClearCellIDs();
    m_dataDirty = 1;
    if (cIP2_2DScene* scene = GetScene())
    {
        // The candidates are the panel's own; it takes the focus so that pad input reaches it.
        scene->GetFocusSystem().Refresh(this, false);
        scene->GetFocusSystem().FocusItem(this, 0);
    }
    PlaySound(kSound_In);
    SetFlag(kDirty_Redraw);
    // Called last, so the hook finds the panel already in the opening state with its target set
    // and its cells emptied.
    if (s_hooks.opened != nullptr)
        s_hooks.opened(*this, value);
}

void cIP2_2DWeaponPanel::CloseTo(int32_t value)
{
    // No state is tested here, so this closes from whatever state the panel is in; Close is the
    // guarded way in.
    m_target[0] = m_home[0];
    m_target[1] = m_home[1];
    m_state = kState_Closing;
    m_stateAfterSlide = kState_Closed;
    // Speed left from an earlier movement must not carry over into the closing slide.
    m_velocity[0] = m_velocity[1] = 0.0f;
    PlaySound(kSound_Out);
    SetFlag(kDirty_Redraw);
    if (s_hooks.closed != nullptr)
        s_hooks.closed(*this, value);
}

void cIP2_2DWeaponPanel::Close(int32_t value)
{
    // A closed or closing panel is left alone, which keeps the sound and the closed hook to one
    // per closing.
    if (m_state != kState_Opening && m_state != kState_Open)
        return;
    CloseTo(value);
}

void cIP2_2DWeaponPanel::ResetForMatch()
{
    SetFlag(kDirty_Style);
    const cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    if (system != nullptr)
    {
        const cIP2_Viewport& screen = system->GetScreenSize();
        // On a screen wider than 16:9 the panel moves right by half the extra width: 2560 x 1080
        // gives (2560 - 1920) / 2 = 320, while 1920 x 1080 leaves x alone. The height test keeps
        // zero out of the division. The shift is added to the present x, so the call expects an x
        // that has not been shifted yet.
        if (screen.height > 0.0f && screen.width / screen.height > kWideRatio)
            SetPosition(GetX() + (screen.width - kDesignWidth) / 2.0f, GetY());
    }
    // Read after the shift, so that opening and closing both work from the moved position.
    m_home[0] = m_target[0] = GetX();
    m_home[1] = m_target[1] = GetY();
    m_state = m_stateAfterSlide = kState_Closed;
    m_selectedRow = m_selectedColumn = kNoSelection;
    m_scroll = 0.0f;
    m_dragging = m_dragArmed = m_openRequest = false;
}

bool cIP2_2DWeaponPanel::TakeOpenRequest()
{
    // Reading the request also clears it, so one request is answered once.
    const bool requested = m_openRequest;
    m_openRequest = false;
    return requested;
}

// ---- the cells ----

void cIP2_2DWeaponPanel::ClearCellIDs()
{
    for (auto& row : m_cells)
        for (cIP2_2DWeaponPanelCell& cell : row)
            cell.SetEquipmentID(0);
    // Makes UpdateData call the fill hook again, since the grid is now empty.
    m_dataDirty = 1;
}

bool cIP2_2DWeaponPanel::SetCellID(uint32_t row, uint32_t column, uint32_t id)
{
    // The indices are unsigned, so a negative number passed in arrives as a huge one and is
    // refused too.
    if (row >= kRows || column >= kColumns)
        return false;
    return m_cells[row][column].SetEquipmentID(id);
}

bool cIP2_2DWeaponPanel::SetCell(uint32_t row, uint32_t column, uint32_t id, uint32_t iconId, uint8_t count,
                                 bool countHidden, uint8_t delay, float lightness, float saturation,
                                 const float colour[4])
{
    if (row >= kRows || column >= kColumns)
        return false;
    return m_cells[row][column].Set(id, iconId, count, countHidden, delay, lightness, saturation, colour);
}

std::string cIP2_2DWeaponPanel::Localised(const char* token) const
{
    if (token == nullptr)
        return std::string();
    std::string text;
    bool translated = false;
    // The translated flag is not looked at: the answer is whatever the call leaves in text, and
    // empty if it leaves nothing.
    TranslateText(token, "", text, translated);
    return text;
}

void cIP2_2DWeaponPanel::SetEquipName(const char* nameToken)
{
    m_equipName = Localised(nameToken);
    SetFlag(kDirty_Redraw);
}

void cIP2_2DWeaponPanel::Select(uint8_t row, uint8_t column)
{
    // The indices are stored unchecked because kNoSelection also comes this way, to clear the
    // selection; readers go through HasSelection before they index the grid.
    m_selectedRow = row;
    m_selectedColumn = column;
    SetFlag(kDirty_Redraw);
}

void cIP2_2DWeaponPanel::SelectByID(uint32_t id, const char* nameToken)
{
    // Choosing the selected equipment again changes nothing, and the name passed with it is
    // ignored.
    if (HasSelection() && m_cells[m_selectedRow][m_selectedColumn].GetEquipmentID() == id)
        return;
    m_equipName = Localised(nameToken);
    // An id with an empty half skips the search and falls through to the clearing below, so
    // passing 0 deselects.
    if (IP2_WP_IsValidID(id))
        for (uint8_t row = 0; row < kRows; ++row)
            for (uint8_t column = 0; column < kColumns; ++column)
            {
                // The search goes row by row, so if two cells hold the id, the one in the upper
                // row, or further left in the same row, is taken.
                if (m_cells[row][column].GetEquipmentID() != id)
                    continue;
                if (row != m_selectedRow || column != m_selectedColumn)
                    Select(row, column);
                return;
            }
    // No cell holds the id: the name set above is dropped again, and the selection is cleared if
    // there was one.
    m_equipName.clear();
    if (m_selectedRow != kNoSelection || m_selectedColumn != kNoSelection)
        Select(kNoSelection, kNoSelection);
}

uint32_t cIP2_2DWeaponPanel::GetSelectedID() const
{
    // Without the test, kNoSelection would be used as an index into the grid.
    return HasSelection() ? m_cells[m_selectedRow][m_selectedColumn].GetEquipmentID() : 0u;
}

uint32_t cIP2_2DWeaponPanel::FindFilledCellID() const
{
    uint32_t found = 0;
    for (const auto& row : m_cells)
        for (const cIP2_2DWeaponPanelCell& cell : row)
            if (cell.IsFilled())
            {
                found = cell.GetEquipmentID();
                // This leaves the inner loop alone, so a later row replaces the result: with cells
                // filled in rows 0 and 1, the answer is the first filled cell of row 1.
                break;
            }
    return found;
}

bool cIP2_2DWeaponPanel::IsAvailable() const
{
    if (!cIP2_WP_GameLink::IsInstalled())
        return false;
    cIP2_WP_GameLink& link = cIP2_WP_GameLink::Get();
    if (!link.HasTurnStatistics())
        return false;
    // In a network game the turn must belong to this machine; otherwise it is enough that the
    // current team is not played by the computer.
    if (link.IsNetworkGame() ? !link.IsLocalTurn() : link.IsCurrentTeamComputer())
        return false;
    // Outside a running turn the panel is refused, except in the one match type that lets it open
    // at such times.
    if (!link.IsTurnUnderway() && link.GetMatchType() != kMatchType_AlwaysOpen)
        return false;
    // Once the retreat time is up, an activity still running keeps the panel available.
    if (link.IsRetreatTimeUp() && !link.IsActivityRunning())
        return false;
    return link.GetHudSceneState() != kHudState_Overlay;
}

// ---- data ----

bool cIP2_2DWeaponPanel::UpdateData()
{
    // True also means there was nothing to do; the dirty mark stays while the panel is closed.
    if (m_state == kState_Closed || m_dataDirty == 0)
        return true;
    // The data remains dirty without a hook, so one installed later is still called.
    if (s_hooks.fill == nullptr)
        return true;
    // A fill that answers 0 leaves the mark in place, and the next call tries again.
    if (s_hooks.fill(*this) == 0)
        return false;
    m_dataDirty = 0;
    return true;
}

bool cIP2_2DWeaponPanel::PushNDSContext(uint32_t id)
{
    if (!IP2_WP_IsValidID(id))
        return false;
    cIP2_2DP* target = cIP2_2DScene::FindItem(GetScene(), id);
    if (target == nullptr)
        return false;
    const cNDS_Base_Store* typed = m_dataStore.GetTyped();
    // The context is the id of the store's selected row, or 0 when there is no typed store; the 0
    // is still sent to the item.
    const uint32_t context = typed != nullptr ? typed->GetID(typed->m_SelectedRow) : 0u;
    target->SetNDSGlobalContext(context);
    target->GetBinding().m_ID = context;
    // Both ids end up equal and the data counts as sent, so the change is announced by the two
    // dirty calls below.
    target->GetBinding().m_SentToID = context;
    target->SetDataSent(true);
    target->SetFlag(kDirty_Data);
    target->SetDataDirty();
    return true;
}

// ---- the scene file ----

FM_Font* cIP2_2DWeaponPanel::NameFont()
{
    // Looked up on first use and then kept; if no font was found the pointer stays null and the
    // next call looks again.
    if (m_nameFont == nullptr)
        m_nameFont = FontOf(0);
    return m_nameFont;
}

FM_Font* cIP2_2DWeaponPanel::CellFont()
{
    if (m_cellFont == nullptr)
        m_cellFont = FontOf(0);
    return m_cellFont;
}

void cIP2_2DWeaponPanel::SetFonts(uint32_t nameFontId, uint32_t cellFontId)
{
    // The ids themselves are not kept: a font that comes out null here is later looked up as id 0
    // by NameFont or CellFont.
    m_nameFont = FontOf(nameFontId);
    m_cellFont = FontOf(cellFontId);
}

bool cIP2_2DWeaponPanel::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& panel = record["WeaponPanel"];
    // A font not looked up yet is written as 0, which on loading leads through FontOf to the same
    // lookup NameFont makes.
    panel["FontID"] = static_cast<Json::UInt>(FontIdOf(m_nameFont));
    panel["EquipFontID"] = static_cast<Json::UInt>(FontIdOf(m_cellFont));
    for (const LayoutKey& key : kLayoutKeys)
        panel[key.key] = static_cast<double>(m_layout.*key.field);
    return true;
}

bool cIP2_2DWeaponPanel::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* panel = cIPB_JsonMember(&record, "WeaponPanel");
    SetFonts(ReadU32(panel, "FontID"), ReadU32(panel, "EquipFontID"));
    // Values are found by key, so their order in the file does not matter.
    for (const LayoutKey& key : kLayoutKeys)
        m_layout.*key.field = cIPB_JsonFloat(panel, key.key);
    // The sizes just read affect how the panel is laid out, so its style is marked for renewal.
    SetFlag(kDirty_Style);
    return true;
}
