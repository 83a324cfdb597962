#include "HuxScript/TokenReleases.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace HuxScript
{
namespace
{
// Guarded by the datum lock.
uint32_t g_depth = 0;
char* g_gathered = nullptr;
int32_t g_releases = 0;
} // namespace

void TokenReleases::Begin()
{
    ++g_depth;
}

void TokenReleases::Flush()
{
    if (g_gathered == nullptr)
        return;
    Token held;
    held.m_text = g_gathered;
    // All but one of the gathered releases at once; the last goes as any release does.
    if (g_releases > 1)
        std::atomic_ref<int32_t>(held.GetHeader()->refCount)
            .fetch_sub(g_releases - 1, std::memory_order_acq_rel);
    g_gathered = nullptr;
    g_releases = 0;
    held.ReleaseText();
}

void TokenReleases::End()
{
    if (--g_depth == 0)
        Flush();
}

void TokenReleases::Release(Token& token)
{
    if (g_depth == 0 || token.m_text == Token::EmptyText())
    {
        token.ReleaseText();
        return;
    }
    if (token.m_text != g_gathered)
    {
        // Another token: the one gathered so far is released, and this one gathered instead.
        Flush();
        g_gathered = token.m_text;
    }
    ++g_releases;
    token.m_text = Token::EmptyText();
}
} // namespace HuxScript
