/*
 * Owns the one mutex, built thread-safely on first call.
 */
#include "XS/actions/cullsort/XCullSortSkinLock.h"

std::recursive_mutex& XCullSortSkinLock()
{
    static std::recursive_mutex lock;
    return lock;
}
