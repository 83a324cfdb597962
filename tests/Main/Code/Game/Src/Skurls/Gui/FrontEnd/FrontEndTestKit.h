// The front-end tests' records: items written field by field as the GUI blob holds them (an
// item's type and callback hashes, its base part, its class's fields), a blob of several
// records loaded for the test's life, and a tick count the test moves by hand.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../Items/ItemTestKit.h"
#include "Skurls/Flow/GameFlow.h"

namespace FrontEndTestKit
{
using GuiTableWriter::Order;
using GuiTableWriter::Record;
using ItemTestKit::Counted;

// A child of a list, or a record's item: type and callback (none), then the base part.
inline Record Item(const char* type, const char* name, float w, float h, uint32_t flags = 0x1)
{
    Record r(Order::kLittle);
    r.Hash(type).Hash("").Hash(name).U32(flags).Bytes(std::string("\0\xFF", 2)).F32(w).F32(h).Hash("");
    return r;
}

inline std::string TextItem(const char* name, float w = 200.0f, float h = 30.0f)
{
    Record r = Item("TextItemImpl", name, w, h);
    r.Bytes(Counted("Font")).Hash("").Bytes(std::string(1, char(20)));
    r.Bytes(std::string(8, '\xFF')).Bytes(std::string("\xFF\0\0\0", 4)).Hash("Centre");
    return r.Body();
}

inline std::string MeshItem(const char* name, const char* mesh, float w = 100.0f, float h = 100.0f)
{
    Record r = Item("MeshItemImpl", name, w, h);
    r.F32(1.0f).F32(1.0f).Bytes(Counted(mesh)).Bytes(Counted(""));
    return r.Body();
}

// A list's part after its base part: the children, then each one's place.
inline std::string ListPart(const std::vector<std::pair<std::string, Gui::Vector2>>& children)
{
    Record r(Order::kLittle);
    r.U32(uint32_t(children.size()));
    for (const auto& child : children)
        r.Bytes(child.first);
    r.U32(uint32_t(children.size()));
    for (const auto& child : children)
        r.F32(child.second.x).F32(child.second.y).F32(0.0f);
    return r.Body();
}

inline std::string ProgressBar(const char* name, float pumpTime, int32_t textChild,
                               const std::vector<std::pair<std::string, Gui::Vector2>>& children, float w = 200.0f,
                               float h = 20.0f)
{
    Record r = Item("FeProgressBarImpl", name, w, h);
    r.Bytes(ListPart(children)).F32(pumpTime).U32(uint32_t(textChild));
    return r.Body();
}

// A record whose body is one item as a list child holds it.
inline std::string RecordOf(const std::string& item)
{
    Record r(Order::kLittle);
    r.Bytes(item);
    return r.Build();
}

inline std::string PumpRecord()
{
    return RecordOf(Item("BaseItemImpl", "Pump", 0.0f, 0.0f, 0).Body());
}

// The records written as one GUI blob and loaded, in the folder given.
inline void LoadRecords(const TempDir& dir, const std::vector<GuiTableWriter::Entry>& records)
{
    dir.Write("frontend.gui64",
              GuiTableWriter::GuiFile(GuiTableWriter::Blob(records, Order::kLittle), Order::kLittle));
    Gui::LoadBlob(dir.File("frontend.gui64").c_str());
}

// The game's tick count while the object lives, moved by the test.
class HandTicks
{
public:
    HandTicks() { GameFlow::SetTickSource(&Read); }
    ~HandTicks() { GameFlow::SetTickSource(nullptr); }
    HandTicks(const HandTicks&) = delete;
    HandTicks& operator=(const HandTicks&) = delete;

    static uint32_t& Now()
    {
        static uint32_t now = 0;
        return now;
    }
    void Set(uint32_t now) { Now() = now; }
    void Advance(uint32_t ms) { Now() += ms; }

private:
    static uint32_t Read() { return Now(); }
};
} // namespace FrontEndTestKit
