// cIP2_2DWeaponPanel: the in-match weapon panel. Closed, it rests at the screen's edge showing
// only its open button; opened, it slides out and shows a grid of 5 rows of 10 cells, a
// highlight on the selected cell and a name panel with the selected equipment's name. The grid
// scrolls sideways by drag, fling and pad input. It knows nothing of weapons: five process-wide
// hooks, installed by the game, fill its cells, hear of a selection, confirm a choice and learn
// of opening and closing; the in-game HUD scene opens, closes and re-anchors it. Its look comes
// from the style guide ("PanelBack", "OpenButton", "Cell", "CellHighlight", "EquipName").
// Scenes own it; it owns its cells. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanelCell.h"

class FM_Font;
class cRM_Texture;

class cIP2_2DWeaponPanel : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7028;
    static constexpr uint8_t kRows = 5;
    static constexpr uint8_t kColumns = 10;
    // A selected row or column of this value: none.
    static constexpr uint8_t kNoSelection = 255;
    static constexpr float kMaxCellPitch = 150.0f;
    enum State : uint8_t
    {
        kState_Closed = 0,
        kState_Opening = 1,
        kState_Open = 2,
        kState_Closing = 3,
    };
    enum Texture : uint32_t
    {
        kTexture_PanelBack,
        kTexture_OpenButton,
        kTexture_Cell,
        kTexture_CellHighlight,
        kTexture_EquipName,
        kTextureCount,
    };

    // The scene-file settings (the defaults are Reset's).
    struct Layout
    {
        float openSpeed = 0.45f;
        float openButtonSizeX = 100.0f;
        float openButtonSizeY = 200.0f;
        float namePanelHeight = 65.0f;
        float namePanelTextLMargin = 10.0f;
        float cellGridMarginL = 25.0f;
        float cellGridMarginR = 10.0f;
        float cellGridMarginT = 100.0f;
        float cellGridMarginB = 40.0f;
        float cellInnerPadding = 0.0f;
        float cellAmmoPosX = 5.0f;
        float cellAmmoPosY = 5.0f;
        float cellDelayPosX = 10.0f;
        float cellDelayPosY = 50.0f;
    };

    // The game's hooks (null: not called). Fill and confirm answer non-zero for done.
    struct Hooks
    {
        int32_t (*fill)(cIP2_2DWeaponPanel& panel) = nullptr;
        void (*select)(cIP2_2DWeaponPanel& panel) = nullptr;
        int32_t (*confirm)(cIP2_2DWeaponPanel& panel) = nullptr;
        void (*opened)(cIP2_2DWeaponPanel& panel, int32_t value) = nullptr;
        void (*closed)(cIP2_2DWeaponPanel& panel, int32_t value) = nullptr;
    };
    static void SetHooks(const Hooks& hooks);
    static const Hooks& GetHooks();

    cIP2_2DWeaponPanel();
    ~cIP2_2DWeaponPanel() override = default;

    // ---- the item ----
    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    using cIP2_2DP::Update;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    void OnPress() override;
    void OnDrag(float x, float y) override;
    void OnRelease() override;
    bool OnInputLeft(bool pressed, float x) override;
    bool OnInputRight(bool pressed, float x) override;
    bool OnInputUp(bool pressed, float x) override;
    bool OnInputDown(bool pressed, float x) override;
    bool OnClick(uint32_t flags) override;
    bool OnScrollDrag(float direction, float speed) override { return (void)direction, (void)speed, true; }
    bool OnScrollFling(float x, float y) override { return (void)x, (void)y, true; }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    cNDS_Store* GetDataList() override { return &m_dataStore; }
    bool UpdateData() override;
    bool IsDataDirty() const override { return m_dataDirty != 0; }
    void ClearDataDirty() override { m_dataDirty = 0; }
    void SetDataDirty() override { m_dataDirty = 1; }
    bool PushNDSContext(uint32_t id) override;
    // The editor's outlines of the panel, its open button and its back panel (only while the
    // 2D system is not running). Always false: the normal drawing follows.
    virtual bool DrawEditorOutlines();

    // ---- what the HUD and its scene use ----
    void Open(int32_t value);
    void Close(int32_t value);
    // The match's start: restyled, moved right by half of what a screen wider than 16:9 adds
    // beyond 1920 units, that place its home, closed, nothing selected, no scroll, no drag.
    void ResetForMatch();
    void ClearCellIDs();
    // Whether the cell changed; a place outside the grid changes nothing.
    bool SetCellID(uint32_t row, uint32_t column, uint32_t id);
    bool SetCell(uint32_t row, uint32_t column, uint32_t id, uint32_t iconId, uint8_t count, bool countHidden,
                 uint8_t delay, float lightness, float saturation, const float colour[4]);
    // Selects the first cell holding the ID and shows the token's text as the name; an ID in no
    // cell empties the name and clears the selection.
    void SelectByID(uint32_t id, const char* nameToken);
    void SetEquipName(const char* nameToken);
    // The selected cell's ID; 0 unless both coordinates lie in the grid.
    uint32_t GetSelectedID() const;
    // The first filled cell of the last row that has one; 0 when none is filled.
    uint32_t FindFilledCellID() const;
    // The most cells the game filled in one row: its own count, kept here for it.
    uint32_t GetColumnsInUse() const { return m_columnsInUse; }
    void SetColumnsInUse(uint32_t columns) { m_columnsInUse = columns; }
    // Whether the match lets the panel be shown and used now (asked of the game's link).
    bool IsAvailable() const;
    // The open button was clicked while the panel was closed: the scene's to take.
    bool TakeOpenRequest();
    bool HasOpenRequest() const { return m_openRequest; }

    // ---- pointer steps at positions in the UI's centred frame (as the scene routes drags) ----
    void PressAt(float x, float y);
    void ReleaseAt(float x, float y);
    // A click with the pointer position in the UI's centred frame, or none (pad accept).
    bool ClickAt(bool pressed, const float* centred);

    // ---- the frame's steps, for whoever drives them ----
    // The slide and the fling of one frame of that time step.
    void Step(float step);
    bool ApplyStyle();
    void DoLayout();

    // ---- state ----
    uint8_t GetState() const { return m_state; }
    uint8_t GetSelectedRow() const { return m_selectedRow; }
    uint8_t GetSelectedColumn() const { return m_selectedColumn; }
    // Both coordinates in the grid.
    bool HasSelection() const { return m_selectedRow < kRows && m_selectedColumn < kColumns; }
    const cIP2_2DWeaponPanelCell& GetCell(uint32_t row, uint32_t column) const
    {
        return m_cells[row][column];
    }
    const Layout& GetLayout() const { return m_layout; }
    Layout& EditLayout() { return m_layout; }
    float GetPitch() const { return m_cellSize + m_cellGap; }
    float GetCellSize() const { return m_cellSize; }
    float GetCellGap() const { return m_cellGap; }
    const cIP2_Rect& GetOpenButtonRect() const { return m_openButton; }
    const cIP2_Rect& GetBackPanelRect() const { return m_backPanel; }
    const cIP2_Rect& GetNamePanelRect() const { return m_namePanel; }
    const cIP2_Rect& GetGridRect() const { return m_grid; }
    float GetScroll() const { return m_scroll; }
    void SetScroll(float scroll) { m_scroll = scroll; }
    float GetVelocityX() const { return m_velocity[0]; }
    void SetVelocity(float x, float y) { m_velocity[0] = x, m_velocity[1] = y; }
    // How far the grid scrolls: pitch x 10 - grid width (0 or less: not at all).
    float GetMaxScroll() const { return GetPitch() * float(kColumns) - m_grid.w; }
    bool IsDragging() const { return m_dragging; }
    bool IsDragArmed() const { return m_dragArmed; }
    const float* GetHome() const { return m_home; }
    const float* GetTarget() const { return m_target; }
    const std::string& GetEquipName() const { return m_equipName; }
    cRM_Texture* GetTexture(Texture which) const { return m_textures[which]; }
    const float* GetCellColour() const { return m_cellColour; }
    const float* GetNameColour() const { return m_nameColour; }
    bool IsLayoutDirty() const { return m_layoutDirty; }

private:
    void SetFonts(uint32_t nameFontId, uint32_t cellFontId);
    // The font read from the file, else the default font.
    FM_Font* NameFont();
    FM_Font* CellFont();
    void CloseTo(int32_t value);
    void Select(uint8_t row, uint8_t column);
    void CallSelectHook();
    // A pad release moves the selection by a row or a column (press: nothing); always handled.
    bool MoveSelection(bool pressed, int32_t rows, int32_t columns);
    // After a column move: the fling that brings the column into the grid.
    void BringColumnIn();
    std::string Localised(const char* token) const;
    void PlaceCells();
    void DrawOutline(const cIP2_Rect& rect, const float colour[4]) const;
    void RenderOpen(uint32_t drawLayer);
    const cIP2_Rect* ActiveClip() const;

    cIP2_2DWeaponPanelCell m_cells[kRows][kColumns];
    Layout m_layout;
    float m_cellSize = 100.0f;
    float m_cellGap = 15.0f;
    cIP2_Rect m_openButton;
    cIP2_Rect m_backPanel;
    cIP2_Rect m_namePanel;
    cIP2_Rect m_grid;
    float m_home[2] = {0.0f, 0.0f};
    float m_target[2] = {0.0f, 0.0f};
    uint8_t m_state = kState_Closed;
    uint8_t m_stateAfterSlide = kState_Closed;
    float m_scroll = 0.0f;
    float m_velocity[2] = {0.0f, 0.0f};
    float m_lastPointer[2] = {0.0f, 0.0f};
    bool m_dragging = false;
    bool m_dragArmed = false;
    bool m_openRequest = false;
    bool m_layoutDirty = true;
    // While the base's release runs its click: where the pointer was let go.
    bool m_releasing = false;
    float m_releaseAt[2] = {0.0f, 0.0f};
    uint8_t m_selectedRow = kNoSelection;
    uint8_t m_selectedColumn = kNoSelection;
    cRM_Texture* m_textures[kTextureCount] = {};
    float m_cellColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_nameColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The style's focus sound, taken with its textures.
    std::string m_focusSound;
    FM_Font* m_nameFont = nullptr;
    FM_Font* m_cellFont = nullptr;
    std::string m_equipName;
    cNDS_Store m_dataStore;
    uint8_t m_dataDirty = 0;
    uint32_t m_columnsInUse = 0;
};
