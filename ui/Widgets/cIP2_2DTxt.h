// cIP2_2DTxt: a UI text item: one line of text in its item's place. Scenes own it.
#pragma once

#include <string>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DTxt : public cIP2_2DP
{
public:
    // Its look is its own, not the base item's plain quad: it draws nothing of the base's.
    void Render() override {}
    void Reset() override;
    void SetText(const std::string& text) { m_text = text; }
    // The item base's form: the text a binding or a flow hands the item.
    void SetText(const char* text, uint8_t flags) override
    {
        (void)flags;
        m_text = text != nullptr ? text : "";
    }
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};
