/*
 * Finds the rows and word columns the two images share, then ANDs them word by word until a common
 * bit turns up.
 */
#include "Skurls/Physics/Collision/BitmapWordsOverlap.h"

#include <algorithm>

#include "Skurls/Physics/Collision/BitmapImage.h"

bool BitmapWordsOverlap(const BitmapImage1& base, int32_t x, int32_t y, const BitmapImage1& moving)
{
    const int64_t mw = moving.GetWidth();
    const int64_t mh = moving.GetHeight();
    const int64_t bw = base.GetWidth();
    const int64_t bh = base.GetHeight();
    if (int64_t(y) + mh < 1 || int64_t(x) + mw < 1 || x >= bw || y >= bh)
        return false;
    const int64_t rowBegin = std::max<int64_t>(y, 0);
    const int64_t rowEnd = std::min<int64_t>(int64_t(y) + mh, bh);
    const int64_t columnBegin = std::max<int64_t>(x, 0);
    // Rounding up stays within both rows, which are whole words long. With x = 32, a moving width
    // of 40 and a base width of 100, columns 32..72 become 32..96: two words, from base word 1 and
    // moving word 0.
    const int64_t columnEnd = (std::min<int64_t>(int64_t(x) + mw, bw) + 31) & ~int64_t(31);
    // Word indices of the first column in both images; x is a multiple of 32.
    const int64_t baseWord = columnBegin / 32;
    const int64_t movingWord = (columnBegin - x) / 32;
    const int64_t words = (columnEnd - columnBegin) / 32;
    for (int64_t r = rowBegin; r < rowEnd; ++r)
    {
        const uint32_t* b = base.GetRowWords(int32_t(r)) + baseWord;
        const uint32_t* m = moving.GetRowWords(int32_t(r - y)) + movingWord;
        for (int64_t k = 0; k < words; ++k)
        {
            if ((b[k] & m[k]) != 0)
                return true;
        }
    }
    return false;
}
