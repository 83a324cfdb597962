/*
 * Hands out 32-byte blocks from one shared pool. Read holds the lock across the fill, the stir and
 * the copy, while Stir itself takes no lock and works on whatever block it is given.
 */
#include "XMath/XEntropyPool.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <sys/random.h>

#include "XBase/TigerHasher.h"

namespace
{
struct PoolState
{
    std::mutex lock;
    bool filled = false;
    uint8_t bytes[XEntropyPool::kPoolSize] = {};
};

PoolState& GetPool()
{
    // Constructed on the first call; the language makes that initialisation thread-safe.
    static PoolState pool;
    return pool;
}
} // namespace

bool XEntropyPool::Fill(uint8_t* pool)
{
    uint32_t done = 0;
    while (done < kPoolSize)
    {
        const ssize_t got = getrandom(pool + done, kPoolSize - done, 0);
        if (got < 0)
        {
            // A signal may cut a long request short; anything else means no secure source.
            if (errno == EINTR)
                continue;
            return false;
        }
        // getrandom may return fewer bytes than asked, so the loop continues from where it
        // stopped.
        done += static_cast<uint32_t>(got);
    }
    return true;
}

void XEntropyPool::Stir(uint8_t* pool)
{
    for (uint32_t offset = 0; offset < kPoolSize; offset += kWindow)
    {
        // 4,096 is not a multiple of 24: the 171st window starts at 4,080 and takes only 16 digest
        // bytes.
        const uint32_t n = kPoolSize - offset < kWindow ? kPoolSize - offset : kWindow;
        TigerHasher hasher;
        hasher.Update(pool, kPoolSize);
        const uint8_t* digest = hasher.Final();
        for (uint32_t i = 0; i < n; ++i)
            pool[offset + i] ^= digest[i];
    }
}

HRESULT XEntropyPool::Read(uint8_t* out)
{
    PoolState& pool = GetPool();
    std::lock_guard<std::mutex> guard(pool.lock);
    if (!pool.filled)
    {
        // Predictable output is worse than none: without the secure source nothing is handed out.
        if (!Fill(pool.bytes))
        {
            std::memset(out, 0, kReadSize);
            return E_FAIL;
        }
        // Set only after a complete fill, so a failed attempt starts again from byte 0.
        pool.filled = true;
    }
    Stir(pool.bytes);
    std::memcpy(out, pool.bytes, kReadSize);
    return S_OK;
}
