#include "Xrm/text/XTextKerning.h"

#include <algorithm>

namespace
{
uint32_t KeyOf(uint16_t first, uint16_t second)
{
    return (uint32_t(first) << 16) | second;
}
} // namespace

int16_t XTextKerning::FindLinear(const uint16_t* records, uint32_t count, uint16_t first, uint16_t second)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t* record = records + 3 * i;
        if (record[0] == first && record[1] == second)
            return static_cast<int16_t>(record[2]);
    }
    return 0;
}

void XTextKerning::Build(const uint16_t* records, uint32_t count)
{
    m_pairs.clear();
    m_pairs.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t* record = records + 3 * i;
        m_pairs.push_back({KeyOf(record[0], record[1]), static_cast<int16_t>(record[2])});
    }
    // Stable, so that of equal pairs the stored first stays first.
    std::stable_sort(m_pairs.begin(), m_pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

int16_t XTextKerning::Find(uint16_t first, uint16_t second) const
{
    const uint32_t key = KeyOf(first, second);
    const auto found = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                                        [](const Pair& pair, uint32_t wanted) { return pair.key < wanted; });
    return found != m_pairs.end() && found->key == key ? found->amount : 0;
}
