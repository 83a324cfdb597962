// What the scheme list's two source files share: the entries, the seams and the flags. Each
// entry is a scheme of its own on the heap, so that removing one moves pointers and never
// assigns schemes (an assignment keeps the target's kind and modified flag).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Schemes/SchemeList.h"

namespace SchemeListState
{
// A cached lookup not made yet; -1 is a lookup that found nothing.
constexpr int32_t kNotLooked = -2;

struct State
{
    std::vector<std::unique_ptr<Scheme>> entries;
    SchemeList::Catalogue* catalogue = nullptr;
    SchemeList::Storage* storage = nullptr;
    bool listChanged = false;
    // Players whose schemes changed while the save manager was busy, one bit each: written
    // when it is idle again.
    uint32_t pendingSaves = 0;
    // Positions, not schemes: built-in schemes come first and never move.
    int32_t intermediate = kNotLooked;
    int32_t pro = kNotLooked;
};

State& Get();

// The entry, or null for an index at or past the end.
inline Scheme* Entry(uint32_t index)
{
    State& state = Get();
    return index < state.entries.size() ? state.entries[index].get() : nullptr;
}
} // namespace SchemeListState
