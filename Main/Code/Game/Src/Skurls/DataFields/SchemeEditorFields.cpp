/*
 * Expands a table of index ranges at compile time into one flat list, then pairs each index with
 * the callback found for it and registers the rows together. The order of kRanges is therefore the
 * order of registration and of GetIndex.
 */
#include "Skurls/DataFields/SchemeEditorFields.h"

#include <array>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/SchemeListFields.h"
#include "Skurls/DataFields/SchemeNameFields.h"
#include "Skurls/DataFields/SchemeOptionFields.h"
#include "Skurls/DataFields/WeaponOptionFields.h"

namespace
{
// Index ranges, first and last: 29 carries nothing and is left out.
struct Range
{
    uint16_t first;
    uint16_t last;
};
constexpr Range kRanges[] = {
    {6, 28},    {30, 47},   {253, 290}, {311, 311}, {412, 421}, {440, 440}, {447, 447},
    {449, 449}, {528, 529}, {551, 551}, {644, 647}, {677, 677}, {699, 702}, {707, 708},
    {727, 727},
};

// Both ends belong to a range, hence the + 1: {6, 28} gives 23 indices and {311, 311} gives 1. The
// sum is 108.
constexpr size_t CountIndices()
{
    size_t count = 0;
    for (const Range& range : kRanges)
        count += static_cast<size_t>(range.last - range.first + 1);
    return count;
}
constexpr size_t kIndexCount = CountIndices();

constexpr std::array<uint16_t, kIndexCount> MakeIndices()
{
    std::array<uint16_t, kIndexCount> indices{};
    size_t next = 0;
    // The counter is wider than the bounds, so a range ending at 65535 would still finish.
    for (const Range& range : kRanges)
        for (uint32_t index = range.first; index <= range.last; ++index)
            indices[next++] = static_cast<uint16_t>(index);
    return indices;
}
constexpr std::array<uint16_t, kIndexCount> kIndices = MakeIndices();

cNDS_FieldCallback Find(uint16_t index)
{
    // The first finder that knows the index wins: 9 stops here. One that no finder knows ends as
    // null.
    if (cNDS_FieldCallback field = SchemeOptionFields::Find(index))
        return field;
    if (cNDS_FieldCallback field = WeaponOptionFields::Find(index))
        return field;
    if (cNDS_FieldCallback field = SchemeListFields::Find(index))
        return field;
    return SchemeNameFields::Find(index);
}
} // namespace

namespace SchemeEditorFields
{
size_t GetIndexCount()
{
    return kIndexCount;
}

uint16_t GetIndex(size_t position)
{
    return position < kIndexCount ? kIndices[position] : 0;
}
} // namespace SchemeEditorFields

bool RegisterSchemeEditorFields(cIP2_CallbackInterface* callbacks)
{
    DataFieldRow rows[kIndexCount] = {};
    for (size_t i = 0; i < kIndexCount; ++i)
        rows[i] = {kIndices[i], Find(kIndices[i])};
    return RegisterFieldRows(callbacks, rows);
}
