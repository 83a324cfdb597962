// The flow item's tests: style and item records in a blob the test loads, flows made in code at
// a size and set a text, and what their pages drew (each glyph run of each text object, and the
// children placed).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "Skurls/Gui/Items/GuiFlowItem.h"
#include "Skurls/Gui/Items/GuiFlowLayout.h"

namespace FlowTestKit
{
using namespace ItemTestKit;

inline std::string PageStyle(int32_t vAlign, uint8_t paraGap)
{
    Record r(Order::kLittle);
    r.Hash("FlowPageStyle").U32(uint32_t(vAlign)).Bytes(std::string(1, char(paraGap)));
    return r.Build();
}

inline std::string ParaStyle(int32_t align, uint8_t lineGap)
{
    Record r(Order::kLittle);
    r.Hash("FlowParaStyle").U32(uint32_t(align)).Bytes(std::string{char(lineGap), 0});
    return r.Build();
}

inline std::string FontStyle(const std::string& font, float size, uint8_t minSpace, uint8_t space, uint8_t maxSpace,
                             const std::string& argb = ArgbBytes(255, 255, 255, 255))
{
    Record r(Order::kLittle);
    r.Hash("FlowFontStyle").Bytes(Counted(font)).F32(size).Bytes(argb);
    r.Bytes(std::string{char(minSpace), char(space), char(maxSpace)});
    return r.Build();
}

// An item record: the base part (name, shown, the size), then the class's fields.
inline std::string ItemRecord(const char* type, const char* name, float w, float h, const std::string& fields = "")
{
    Record r(Order::kLittle);
    r.Hash(type).Hash("").Hash(name).U32(0x1).Bytes(std::string("\xFF\xFF", 2)).F32(w).F32(h).Hash("");
    r.Bytes(fields);
    return r.Build();
}

// A flow item's record whose markup is the translation of the text id.
inline std::string FlowRecord(const char* name, const char* textId, float w = 100.0f, float h = 100.0f)
{
    Record r(Order::kLittle);
    r.U32(0).U32(0).Hash(textId);
    return ItemRecord("FlowItemImpl", name, w, h, r.Body());
}

struct Flows : Items
{
    Flows() { rec.unitWidthPerChar = 1.0f; }

    // The records by name, loaded as the blob (kept loaded until the test ends).
    void Load(const std::map<std::string, std::string>& records)
    {
        std::vector<GuiTableWriter::Entry> entries;
        for (const auto& [name, record] : records)
            entries.push_back({Gui::Hash(name.c_str()), record});
        dir.Write("flow.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob(entries, Order::kLittle), Order::kLittle));
        Gui::LoadBlob(dir.File("flow.gui64").c_str());
    }

    Gui::TypedHandle<Gui::FlowItemImpl> Flow(float w, float h, const char* text)
    {
        Gui::TypedHandle<Gui::FlowItemImpl> flow(new Gui::FlowItemImpl());
        flow->SetFlags(0x1, 0);
        flow->SetSize({w, h});
        flow->SetText(Gui::Text(text));
        return flow;
    }

    // "word@x,y" for every glyph run drawn, font by font as the text objects were made.
    std::string Runs() const
    {
        std::string out;
        for (const auto& text : rec.Of("text"))
        {
            if (!text->alive)
                continue;
            for (const auto& run : text->appended)
            {
                char line[160];
                std::snprintf(line, sizeof(line), "%s%s@%g,%g", out.empty() ? "" : " ", run.text.c_str(),
                              double(run.x), double(run.y));
                out += line;
            }
        }
        return out;
    }

    // The node kinds of the shown document in order: s space, w word, r paragraph, p page,
    // f font, i item.
    static std::string Kinds(const Gui::FlowItemImpl* flow)
    {
        std::string out;
        const Gui::Flow::Document* document = flow->GetShownDocument();
        for (const Gui::Flow::Node* n = document != nullptr ? document->GetFirst() : nullptr; n != nullptr; n = n->next)
            out += " swrpfi"[n->kind];
        return out;
    }

    void TearDown() override
    {
        Gui::UnloadBlob();
        Items::TearDown();
    }
};
} // namespace FlowTestKit
