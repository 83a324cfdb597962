/*
 * Sorts focus keys by packing each into a 64-bit integer whose numeric order matches
 * IP2_FocusKeyBefore. Sets that do not fit, or that hold ties the integer cannot settle, are
 * sorted with that comparison instead.
 */
#include "ui/Items/IP2_FocusOrder.h"

#include <algorithm>

#include "ui/Items/cIP2_2DP.h"

namespace
{
constexpr size_t kMaxPacked = 255;
constexpr size_t kMaxScenes = 64;
constexpr int kPlaceBits = 8;
constexpr int kIndexBits = 16;
constexpr int kSceneBits = 6;
// From the top: bit 63 null item, bit 62 inactive, then 32 bits of height, 6 of scene rank, 16 of
// index and 8 of place.
constexpr int kHeightShift = kPlaceBits + kIndexBits + kSceneBits;

// A height as an unsigned number that grows as the height falls (the higher item first); both
// zeros alike, and every height that is not a number after all the others.
uint64_t HeightCode(float y)
{
    if (std::isnan(y))
        return 0xFFFFFFFFu;
    const uint32_t bits = std::bit_cast<uint32_t>(y == 0.0f ? 0.0f : y);
    // Raw float bits rise with positive values but fall with negative ones, so negatives are
    // inverted and positives get the top bit. The final inversion puts higher first: 2.0 gives
    // 0x3FFFFFFF, 1.0 gives 0x407FFFFF and -1.0 gives 0xBF800000.
    const uint32_t rising = (bits & 0x80000000u) != 0 ? ~bits : (bits | 0x80000000u);
    return ~rising;
}
} // namespace

// The sorted vector must not be keys itself, because the last loop reads keys while writing
// sorted.
void IP2_SortFocusKeys(const std::vector<IP2_FocusKey>& keys, std::vector<IP2_FocusKey>* sorted,
                       std::vector<uint64_t>* scratch)
{
    const auto before = [](const IP2_FocusKey& a, const IP2_FocusKey& b) { return IP2_FocusKeyBefore(a, b); };
    const auto compareAll = [&]() {
        *sorted = keys;
        std::sort(sorted->begin(), sorted->end(), before);
    };
    const size_t count = keys.size();
    // The scenes in address order, each packed as its rank.
    const cIP2_2DScene* scenes[kMaxScenes];
    size_t sceneCount = 0;
    bool packable = count <= kMaxPacked;
    for (size_t i = 0; i < count && packable; ++i)
    {
        const cIP2_2DScene* scene = keys[i].scene;
        if (std::find(scenes, scenes + sceneCount, scene) != scenes + sceneCount)
            continue;
        if (sceneCount == kMaxScenes)
            packable = false;
        else
            scenes[sceneCount++] = scene;
    }
    if (!packable)
        return compareAll();
    // The same std::less as in the comparison, so ranks agree with its scene order.
    std::sort(scenes, scenes + sceneCount, std::less<const cIP2_2DScene*>());
    std::vector<uint64_t>& packed = *scratch;
    packed.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const IP2_FocusKey& key = keys[i];
        const uint64_t rank = uint64_t(std::lower_bound(scenes, scenes + sceneCount, key.scene,
                                                        std::less<const cIP2_2DScene*>()) -
                                       scenes);
        // Rank 1, index 5 and place 2 give the low 30 bits 0x1000502. Null items carry only their
        // place, so they end up last in their given order.
        packed[i] = key.item == nullptr
                        ? (uint64_t(1) << 63) | i
                        : (uint64_t(key.active ? 0 : 1) << 62) | (HeightCode(key.y) << kHeightShift) |
                              (rank << (kPlaceBits + kIndexBits)) | (uint64_t(key.index & 0xFFFFu) << kPlaceBits) | i;
    }
    std::sort(packed.begin(), packed.end());
    // Two keys alike but for their items' addresses: the comparison orders them.
    for (size_t i = 1; i < count; ++i)
        if ((packed[i] >> kPlaceBits) == (packed[i - 1] >> kPlaceBits) && (packed[i] >> 63) == 0)
            return compareAll();
    sorted->resize(count);
    for (size_t i = 0; i < count; ++i)
        (*sorted)[i] = keys[size_t(packed[i] & 0xFFu)];
}

IP2_FocusKey IP2_MakeFocusKey(const cIP2_2DP* item, const cIP2_2DScene* activeScene)
{
    IP2_FocusKey key;
    IP2_ReadFocusKey(item, activeScene, &key);
    return key;
}

// Reads both items again on each call, whereas sorting prepared keys does not.
bool IP2_FocusCandidateBefore(const cIP2_2DP* a, const cIP2_2DP* b, const cIP2_2DScene* activeScene)
{
    return IP2_FocusKeyBefore(IP2_MakeFocusKey(a, activeScene), IP2_MakeFocusKey(b, activeScene));
}
