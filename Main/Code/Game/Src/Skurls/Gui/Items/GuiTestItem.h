// Gui::TestItemImpl: an entry of the developer test menu, a bar with a label on the left and a
// value on the right that can open its own entries as a sub-menu (a horizontal bar, or a list
// that swings into place), driven by five menu inputs.
#pragma once

#include <memory>

#include "Skurls/Gui/GuiDrawables.h"
#include "Skurls/Gui/Items/GuiListItem.h"

namespace Gui
{
class TestItemImpl : public ListItemImpl
{
public:
    static constexpr uint32_t kFlag_Open = 0x40;
    static constexpr uint32_t kFlag_InBar = 0x200;
    static constexpr uint32_t kFlag_OpensBar = 0x400;
    static constexpr int32_t kRows = 64;
    static constexpr float kRowHeight = 19.0f;
    static constexpr float kTextSize = 15.0f;
    static constexpr float kTextInset = 2.0f;
    static constexpr float kSwingStep = 0.17453294f;
    static constexpr float kSwingDecay = 0.975f;
    enum MenuInput : uint32_t
    {
        kInput_Up,
        kInput_Down,
        kInput_Left,
        kInput_Right,
        kInput_Select,
        kInputCount,
    };

    explicit TestItemImpl(BlobReader* reader = nullptr);
    ~TestItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    bool HandleEvent(BaseEventImpl* event) override;
    void GetSize(Vector2* out) override;
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;

    void SelectRow(int32_t user, int32_t index);
    void SetOpen(int32_t user, bool open);

    // Shown at once, on a drawn entry too.
    void SetLabel(const char* text);
    void SetValue(const char* text);
    void SetRowIndex(int32_t row) { m_rowIndex = row; }
    int32_t GetRowIndex() const { return m_rowIndex; }
    bool IsOpen() const { return HasAnyFlag(kFlag_Open); }
    bool IsFocused() const { return m_focused != 0; }
    float GetSwingPhase() const { return m_swingPhase; }
    float GetSwingAmplitude() const { return m_swingAmplitude; }
    bool HasTexts() const { return m_labelText != nullptr; }

    // The logical inputs the menu answers to (-1: none); the Gui's start sets them.
    static void SetMenuInputs(int32_t up, int32_t down, int32_t left, int32_t right, int32_t select);
    static int32_t GetMenuInput(MenuInput input);

    static BaseItemImpl* Create(BlobReader* reader);

private:
    // The answer to a completed press.
    bool HandlePress(BaseEventImpl* event);
    void SetTextColours();
    // Children's indices by row; -1 where no child has the row.
    void RowTable(int32_t rows[kRows]) const;
    TestItemImpl* ChildAt(int32_t index) const;
    void LayOutChildren();

    Text m_label;
    Text m_value;
    std::unique_ptr<IText> m_labelText;
    std::unique_ptr<IText> m_valueText;
    std::unique_ptr<ISprite> m_background;
    uint8_t m_focused = 0;
    int32_t m_rowIndex = 0;
    float m_swingPhase = 0.0f;
    float m_swingAmplitude = 0.0f;
};
} // namespace Gui
