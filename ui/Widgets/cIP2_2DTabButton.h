// cIP2_2DTabButton: one tab of a tab strip: a styled panel with a title that belongs to a
// numbered tab group and names a menu, its page. Selecting it deselects the group's other tabs,
// hides their pages and shows its own; its click selects and never leaves the screen. It looks
// one of four ways: selected or not, focused or not. The scene's focus system keeps the groups.
// Scenes own it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Widgets/IP2_ButtonTitle.h"
#include "ui/Widgets/IP2_StateLook.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

class cIP2_2DTabButton : public cIP2_PCListFrame
{
public:
    static constexpr uint16_t kType = 7015;
    enum State
    {
        kState_NotSelected,
        kState_Selected,
        kState_FocusedNotSelected,
        kState_FocusedSelected,
    };

    cIP2_2DTabButton();

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void ResolveResources() override;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    // The press changes nothing; the release selects the tab (not one released away from it).
    bool OnClick(uint32_t flags) override;
    bool Click(uint32_t flags) override { return OnClick(flags); }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    void ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion = false) override;
    // The frame's checks, then the page, which must be a menu of the scene.
    bool AnalyseIDs() override;

    int32_t* GetDataValuePtr() override { return &m_DataValue; }
    void SetDataValue(int32_t value) override { m_DataValue = value; }
    void SetDataText(const char* text) override;
    void SetText(const char* text, uint8_t flags) override;
    bool IsDataDirty() const override { return m_bDataDirty != 0; }
    void ClearDataDirty() override { m_bDataDirty = 0; }
    void SetDataDirty() override { m_bDataDirty = 1; }

    // This tab selected, the group's others deselected, the pages shown and hidden to match.
    void Select();
    // Its page hidden, not selected, not focused.
    void Deselect();
    bool IsSelected() const override { return m_bSelected; }
    // Whether a selecting click came since the last call; the mark is taken.
    bool TakePressed();

    void SetTitle(const char* text, bool translated) { m_title.Set(*this, text, translated, false); }
    std::string GetTitle() const { return m_title.m_Title.GetBuffer(); }
    void SetFontID(uint32_t fontId) { m_title.SetFontID(*this, fontId, false); }
    uint32_t GetFontID() const { return m_title.m_FontID; }
    // The item's font by number stays the base's; this one sets the title's font itself.
    using cIP2_PCListFrame::SetFont;
    void SetFont(FM_Font* font) { m_title.m_pFont = font; }
    int32_t GetState() const { return m_State; }
    float GetTargetScale() const { return m_look.m_TargetScale; }
    float GetCurrentScale() const { return m_look.m_CurrentScale; }
    bool ApplyStyle();

    uint32_t GetTabButtonGroup() const { return m_TabButtonGroup; }
    void SetTabButtonGroup(uint32_t group) { m_TabButtonGroup = group; }
    uint32_t GetTabMenuID() const { return m_TabMenuID; }
    void SetTabMenuID(uint32_t id) { m_TabMenuID = id; }
    bool IsFirstTab() const { return m_bFirstTab; }
    void SetFirstTab(bool on) { m_bFirstTab = on; }
    bool UsesShoulderButtons() const { return m_bUsesShoulderButtons; }
    void SetUsesShoulderButtons(bool on) { m_bUsesShoulderButtons = on; }
    bool LosesFocusWhenClicked() const { return m_bLoseFocusWhenClicked; }
    void SetLoseFocusWhenClicked(bool on) { m_bLoseFocusWhenClicked = on; }

private:
    void ResetFields();
    // The state the table gives for a move, then its scale aimed at and a redraw.
    void MoveTo(int32_t state);
    // Deselected as the other tabs of a selection are.
    void DropSelection();
    void ShowMenu(bool shown);
    void DrawTitle();

    IP2_ButtonTitle m_title;
    IP2_StateLook m_look;
    float m_TextColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_DataValue = 1;
    bool m_bUsesShoulderButtons = false;
    bool m_bLoseFocusWhenClicked = false;
    bool m_bKeepLoadedSize = false;
    uint32_t m_TabButtonGroup = 0;
    uint32_t m_TabMenuID = 0;
    bool m_bFirstTab = false;
    int32_t m_State = kState_NotSelected;
    bool m_bSelected = false;
    bool m_bPressed = false;
    cIPB_String m_FocusSound;
};
