// Gui::TextItemImpl: one line of text in a named font, aligned left, right or centred in the
// item, in one colour or a two-colour blend, with an optional shadow. A text a little too wide
// is shrunk to fit; a much wider one scrolls through the item on the text's ticker, a step
// each frame.
#pragma once

#include <memory>

#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiDrawables.h"
#include "Skurls/Gui/GuiText.h"

namespace Gui
{
class TextItemImpl : public BaseItemImpl
{
public:
    static constexpr uint32_t kFlag_Shadow = 0x40;
    static constexpr uint32_t kFlag_Blend = 0x80;
    static constexpr uint32_t kFlag_Rebuild = 0x1000000;
    static constexpr float kDefaultSize = 15.0f;
    enum Alignment : int32_t
    {
        kAlign_Left = 0,
        kAlign_Centre = 1,
        kAlign_Right = 2,
    };

    explicit TextItemImpl(BlobReader* reader = nullptr);
    ~TextItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // Kinds 0 and 1 step a scrolling text's ticker.
    bool HandleEvent(BaseEventImpl* event) override;
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;

    void SetText(const Text& text);
    const Text& GetText() const { return m_text; }
    void SetFontSize(uint32_t size);
    void SetAlignLeft();
    void SetAlignRight();
    // Shown from the next rebuild on.
    void SetFont(const char* name) { m_fontName = name; }
    void SetColours(const Colour& colour, const Colour& second, const Colour& shadow);

    const Text& GetFontName() const { return m_fontName; }
    float GetFontSize() const { return m_size; }
    float GetFit() const { return m_fit; }
    float GetTickerPhase() const { return m_tickerPhase; }
    float GetVisibleWidth() const { return m_visibleWidth; }
    int32_t GetAlignment() const { return m_alignment; }
    bool HasInstance() const { return m_instance != nullptr; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    // The text's scale in the item, or 0 when it cannot be drawn (a size or width of 0).
    float DrawScale() const;
    void StepTicker();

    Text m_fontName;
    Text m_text;
    float m_size = kDefaultSize;
    float m_fit = 1.0f;
    Colour m_colour;
    Colour m_colour2;
    Colour m_shadowColour;
    std::unique_ptr<IText> m_instance;
    float m_tickerPhase = -1.0f;
    float m_visibleWidth = 0.0f;
    // The item's width when the instance was made.
    float m_layoutWidth = 0.0f;
    int32_t m_alignment = kAlign_Centre;
    Affine2D m_alignOffset;
};
} // namespace Gui
