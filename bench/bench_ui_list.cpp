// A list building its rows from a menu template of 10 and of 40 items: every row is a copy of
// the template entered into the scene whose links among its own items are rewritten pair by
// pair to the copy's, against copying and entering the same rows without the rewrite in the
// same run. 50 rows are asked for; a scene holds 999 items, so the 40-item template stops at
// the rows that fit (the rows made are reported). Goal: within 3x at 10 items.
#include <benchmark/benchmark.h>

#include <vector>

#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"

namespace
{
constexpr int32_t kRows = 50;
constexpr float kRowHeight = 10.0f;

struct ListScene
{
    explicit ListScene(int64_t items)
    {
        ui.GetClock().SetPlayMode(2);
        scene.Initialise(0);
        rowTemplate = scene.CreateItem(cIP2_2DMenu::kType, 2, 0);
        rowTemplate->SetRectXYWH(0, 0, 200, kRowHeight);
        // A chain of children, each bound to the one before: links the rewrite must follow.
        uint32_t parent = rowTemplate->GetFullID(), previous = parent;
        for (int64_t i = 1; i < items; ++i)
        {
            cIP2_2DP* part = scene.CreateItem(cIP2_2DMenu::kType, uint32_t(2 + i), i % 3 == 0 ? parent : previous);
            part->GetBinding().m_DataParentID = previous;
            part->GetBinding().m_SendToID = rowTemplate->GetFullID();
            previous = part->GetFullID();
        }
        list = static_cast<cIP2_2DList*>(scene.CreateItem(cIP2_2DList::kType, uint32_t(items + 2), 0));
        list->SetRectXYWH(0, 0, 200, kRowHeight * float(kRows - 2));
        list->SetTemplateID(rowTemplate->GetFullID());
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* rowTemplate = nullptr;
    cIP2_2DList* list = nullptr;
};

void BM_ListBuildRows(benchmark::State& state)
{
    ListScene s(state.range(0));
    int32_t rows = 0;
    for (auto _ : state)
    {
        s.list->BuildRows(0.0f);
        rows = s.list->GetRowItemCount();
        s.list->DestroyRows();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ListBuildRows)->Arg(10)->Arg(40);

// The same copies entered and deleted, nothing rewritten.
void BM_CloneRowsOnly(benchmark::State& state)
{
    ListScene s(state.range(0));
    s.list->BuildRows(0.0f);
    const int32_t rows = s.list->GetRowItemCount();
    s.list->DestroyRows();
    std::vector<uint32_t> made;
    for (auto _ : state)
    {
        made.clear();
        for (int32_t i = 0; i < rows; ++i)
        {
            cIP2_2DP* copy = s.rowTemplate->Clone();
            copy->SetParent(s.list, true);
            s.scene.InsertItemTree(copy);
            made.push_back(copy->GetFullID());
        }
        for (uint32_t id : made)
            s.scene.DeleteItem(id);
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CloneRowsOnly)->Arg(10)->Arg(40);
} // namespace
