// Gui::TextItemImpl, the item that shows one line of text. Here the part game code reaches
// through the text helpers: the text it shows.
#pragma once

#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiText.h"

namespace Gui
{
class TextItemImpl : public BaseItemImpl
{
public:
    explicit TextItemImpl(BlobReader* reader = nullptr) : BaseItemImpl(reader) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;

    void SetText(const Text& text) { m_text = text; }
    const Text& GetText() const { return m_text; }

private:
    Text m_text;
};
} // namespace Gui
