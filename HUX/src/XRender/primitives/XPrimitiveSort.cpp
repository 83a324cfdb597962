/*
 * Puts one layer's records in draw order and divides that order into batches. SortPrimitives
 * rearranges the pointer array by ComparePrimitives, GroupPrimitiveBatches walks the result and
 * asks JoinsBatch whether each record extends the open run, and ResolveIndirectPrimitives then
 * fetches referenced textures. As resolution runs last, sorting and batching see the texture
 * pointer stored in the record, not the one behind its reference. Batch sizes and resolved values
 * are written into the records themselves.
 */
#include "XRender/primitives/XPrimitiveSort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace
{
constexpr double kDepthTolerance = 1e-9;
// Ranges this short are finished by insertion.
constexpr uint64_t kInsertionRun = 16;

// Comparing instead of subtracting keeps the sign right for values far apart, whose difference
// could overflow.
int CompareInts(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Depths closer than the tolerance count as equal.
int CompareDepths(float a, float b)
{
    // Neighbouring floats from 1/64 upwards are already further apart than the tolerance, so it
    // only merges distinct depths smaller than that. A NaN difference fails both tests and counts
    // as equal.
    const double difference = static_cast<double>(a - b);
    if (difference > kDepthTolerance)
        return 1;
    if (difference < -kDepthTolerance)
        return -1;
    return 0;
}

int CompareTextures(const HMetalTexture* a, const HMetalTexture* b)
{
    if (a == b)
        return 0;
    // std::less orders pointers to unrelated objects, which the built-in operator does not
    // promise. The order follows addresses, so it can differ between runs.
    return std::less<const HMetalTexture*>()(a, b) ? -1 : 1;
}

bool Less(const XPrimitive* a, const XPrimitive* b)
{
    return ComparePrimitives(a, b) < 0;
}

void InsertionSort(XPrimitive** a, uint64_t n)
{
    for (uint64_t i = 1; i < n; ++i)
    {
        XPrimitive* value = a[i];
        uint64_t j = i;
        // The bound is tested before a[j - 1] is read, and equal records are not passed.
        for (; j > 0 && Less(value, a[j - 1]); --j)
            a[j] = a[j - 1];
        a[j] = value;
    }
}

// The heap algorithms index only inside the range whatever the comparison says.
void HeapSort(XPrimitive** a, uint64_t n)
{
    std::make_heap(a, a + n, Less);
    std::sort_heap(a, a + n, Less);
}

// Puts the median of the first, middle and last entries first, as the pivot.
void ChoosePivot(XPrimitive** a, uint64_t n)
{
    // These are references to array slots, so the swaps move the entries. Values 7, 3, 5 become 3,
    // 5, 7, and the last swap leaves 5, 3, 7 with the median in front, where Partition expects it.
    XPrimitive*& low = a[0];
    XPrimitive*& middle = a[n / 2];
    XPrimitive*& high = a[n - 1];
    if (Less(middle, low))
        std::swap(middle, low);
    if (Less(high, middle))
    {
        std::swap(high, middle);
        if (Less(middle, low))
            std::swap(middle, low);
    }
    std::swap(low, middle);
}

// Splits around a[0] and answers the pivot's final place. Both scans test their bound, so a
// comparison that is not a strict order cannot walk them out of the range.
uint64_t Partition(XPrimitive** a, uint64_t n)
{
    XPrimitive* const pivot = a[0];
    uint64_t i = 0;
    uint64_t j = n;
    for (;;)
    {
        // Both scans stop at records equal to the pivot, which splits a run of equal records near
        // its middle instead of at one end.
        do
            ++i;
        while (i < n && Less(a[i], pivot));
        do
            --j;
        while (j > 0 && Less(pivot, a[j]));
        if (i >= j)
            break;
        std::swap(a[i], a[j]);
    }
    std::swap(a[0], a[j]);
    return j;
}

void IntroSort(XPrimitive** a, uint64_t n, uint32_t depthBudget)
{
    while (n > kInsertionRun)
    {
        if (depthBudget == 0)
        {
            // Reached when splits have been too uneven for the budget; the heap sort keeps the
            // worst case at n log n.
            HeapSort(a, n);
            return;
        }
        --depthBudget;
        ChoosePivot(a, n);
        // The pivot belongs to neither side, so the range shrinks on every turn even if one side
        // is empty.
        const uint64_t p = Partition(a, n);
        // Recurse into the smaller side so the stack stays logarithmic.
        const uint64_t leftCount = p;
        const uint64_t rightCount = n - p - 1;
        if (leftCount < rightCount)
        {
            IntroSort(a, leftCount, depthBudget);
            a += p + 1;
            n = rightCount;
        }
        else
        {
            IntroSort(a + p + 1, rightCount, depthBudget);
            n = leftCount;
        }
    }
    InsertionSort(a, n);
}

bool SameScissor(const XPrimitive& a, const XPrimitive& b)
{
    return a.scissorX == b.scissorX && a.scissorY == b.scissorY && a.scissorWidth == b.scissorWidth &&
           a.scissorHeight == b.scissorHeight;
}
} // namespace

int ComparePrimitives(const XPrimitive* a, const XPrimitive* b)
{
    // Records of different kinds ignore depth: with equal keys the lower type value draws first.
    if (a->type != b->type)
    {
        if (a->key != b->key)
            return CompareInts(a->key, b->key);
        return CompareInts(a->type, b->type);
    }
    // Texture decides only after key and depth tie, so grouping by texture does not override the
    // depth order.
    if (a->texture0 != b->texture0)
    {
        if (a->key != b->key)
            return CompareInts(a->key, b->key);
        if (const int byDepth = CompareDepths(a->depth, b->depth))
            return byDepth;
        return CompareTextures(a->texture0, b->texture0);
    }
    // Lines sharing a texture compare by whole width alone: 1.2 and 1.9 both become 1 and tie,
    // whatever their keys and depths.
    if (a->type == kPrimitive_Line)
    {
        const float wa = std::trunc(a->width);
        const float wb = std::trunc(b->width);
        return wa < wb ? -1 : (wa > wb ? 1 : 0);
    }
    if (a->key != b->key)
        return CompareInts(a->key, b->key);
    if (const int byDepth = CompareDepths(a->depth, b->depth))
        return byDepth;
    // NewPrimitive numbers records as it hands them out, so creation order survives here although
    // the sort is not stable.
    return CompareInts(a->sequence, b->sequence);
}

void SortPrimitives(XPrimitive** order, uint64_t count)
{
    if (order == nullptr || count < 2)
        return;
    // Allows two levels of splitting per halving of the count: 1000 records halve nine times,
    // giving a budget of 18.
    uint32_t depthBudget = 0;
    for (uint64_t n = count; n > 1; n >>= 1)
        depthBudget += 2;
    IntroSort(order, count, depthBudget);
}

bool JoinsBatch(const XPrimitive& head, const XPrimitive& m)
{
    // Both records must have useFx 0; any other value keeps a record in a batch of its own.
    if (m.useFx != head.useFx || m.useFx != 0)
        return false;
    const bool headScissor = (head.flags & kPrimitiveFlag_Scissor) != 0;
    const bool scissor = (m.flags & kPrimitiveFlag_Scissor) != 0;
    if (scissor != headScissor || (scissor && !SameScissor(head, m)))
        return false;
    if (m.texture0 != head.texture0 || m.type != head.type)
        return false;
    // These kinds get one batch per record, even when everything else matches.
    if (m.type == kPrimitive_Model || m.type == kPrimitive_Silhouette || m.type == kPrimitive_Bake)
        return false;
    // Depth must match exactly here, so records the sort treated as equal within its tolerance can
    // still fall into separate batches.
    if (m.depth != head.depth || m.flags != head.flags || m.shaderValue != head.shaderValue)
        return false;
    if (m.type == kPrimitive_Quad && (m.param0 != head.param0 || m.param1 != head.param1))
        return false;
    if (m.type == kPrimitive_Line && m.width != head.width)
        return false;
    return true;
}

uint64_t GroupPrimitiveBatches(XPrimitive* const* order, uint64_t count)
{
    uint64_t batches = 0;
    XPrimitive* head = nullptr;
    for (uint64_t i = 0; i < count; ++i)
    {
        XPrimitive* m = order[i];
        m->batchSize = 0;
        if (m->type == kPrimitive_None)
        {
            // A batch is a run of consecutive records, so an empty one ends it.
            head = nullptr;
            continue;
        }
        // Candidates are tested against the head, and only the open run can grow. Records A A B A,
        // where B does not match, get sizes 2, 0, 1, 1 and the answer 3.
        if (head != nullptr && JoinsBatch(*head, *m))
        {
            ++head->batchSize;
            continue;
        }
        head = m;
        head->batchSize = 1;
        ++batches;
    }
    return batches;
}

void ResolveIndirectPrimitives(XPrimitive* const* order, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
    {
        XPrimitive* p = order[i];
        if ((p->flags & kPrimitiveFlag_Indirect) == 0)
            continue;
        // A null reference leaves the record's own value in place. The references are read only
        // now, so what they point at must stay valid until the flush.
        if (p->textureRef0 != nullptr)
            p->texture0 = *p->textureRef0;
        if (p->textureRef1 != nullptr)
            p->texture1 = *p->textureRef1;
        if (p->textureRef2 != nullptr)
            p->texture2 = *p->textureRef2;
        if (p->uvSource != nullptr)
        {
            p->uLeft = p->uvSource[0];
            p->vTop = p->uvSource[1];
            p->uRight = p->uvSource[2];
            p->vBottom = p->uvSource[3];
        }
        // With the flag cleared, a second call skips the record.
        p->flags &= ~kPrimitiveFlag_Indirect;
    }
}
