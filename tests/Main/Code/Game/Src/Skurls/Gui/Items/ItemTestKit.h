// The drawing items' tests: the Gui started (its factories registered, the render context's
// base layer current) with a recording provider, and items read from records made here.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../GuiTableWriter.h"
#include "DrawableRecorder.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiBlob.h"
#include "platform/ios/TempDir.h"

namespace ItemTestKit
{
using GuiTableWriter::Order;
using GuiTableWriter::Record;

inline std::string Counted(const std::string& text)
{
    Record r(Order::kLittle);
    r.U32(uint32_t(text.size())).Bytes(text);
    return r.Body();
}

// Alpha, red, green, blue, the order records keep colours in.
inline std::string ArgbBytes(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return std::string{char(a), char(r), char(g), char(b)};
}

inline Gui::Colour Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return Gui::Colour::Make(a, r, b, g);
}

inline bool Same(const Gui::Colour& x, const Gui::Colour& y)
{
    return x.Packed() == y.Packed();
}

struct Items : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
        // The root's own text lines take their instances at the first render; they are the
        // framework's, not the test's items', and are not counted.
        Gui::Render();
        rec.made.clear();
    }
    void TearDown() override { Gui::Shutdown(); }

    // The item of that type read from one record: the base part (flags, size), then the
    // class's fields. Empty when the record does not build.
    template <class T>
    Gui::TypedHandle<T> Build(const char* type, uint32_t flags, float w, float h,
                              const std::function<void(Record&)>& fields)
    {
        Record r(Order::kLittle);
        r.Hash(type).Hash("").Hash("Item").U32(flags).Bytes(std::string("\xFF\xFF", 2)).F32(w).F32(h).Hash("");
        fields(r);
        dir.Write("items.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob({{7, r.Build()}}, Order::kLittle),
                                                         Order::kLittle));
        Gui::LoadBlob(dir.File("items.gui64").c_str());
        Gui::TypedHandle<T> item;
        item.CreateFromBlob(Gui::Hash::FromValue(7), nullptr, nullptr);
        Gui::UnloadBlob();
        return item;
    }

    // The class's fields cut at every byte make no item; whole (a last field that ends exactly
    // at the record's end) they make one.
    template <class T> void ExpectOnlyTheWholeRecordBuilds(const char* type, const std::string& fields)
    {
        for (size_t cut = 0; cut <= fields.size(); ++cut)
        {
            auto item = Build<T>(type, 0x1, 10.0f, 10.0f, [&](Record& r) { r.Bytes(fields.substr(0, cut)); });
            EXPECT_EQ(item.IsValid(), cut == fields.size()) << type << " cut at " << cut << " of " << fields.size();
        }
    }

    TempDir dir;
    DrawableRecorder::Recorder rec;
};
} // namespace ItemTestKit
