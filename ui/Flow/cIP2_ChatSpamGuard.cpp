/*
 * Compares each chat line, lowercased, with the one before it and measures the gap between them;
 * text and time are stored on every check, even when the line is judged spam.
 */
#include "ui/Flow/cIP2_ChatSpamGuard.h"

#include <cctype>

#include "XBase/HuxClock.h"

bool cIP2_ChatSpamGuard::IsChatSpam(const char* line)
{
    std::string lowered = line != nullptr ? line : "";
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool repeated = lowered == m_lastText;
    m_lastText = std::move(lowered);
    const float now = m_clock != nullptr ? m_clock() : HuxGetTimeSeconds();
    const float since = now - m_lastTime;
    m_lastTime = now;
    if (!repeated && since > kRepeatWindow)
        return false;
    m_count += 1.0f;
    // The sixth counted line at 10 s blocks until 13 s; the count stays above 5, so each later
    // counted line renews the block.
    if (m_count > kCountLimit)
        m_blockedUntil = now + kBlockLength * kBlockFactor;
    return now < m_blockedUntil;
}

void cIP2_ChatSpamGuard::Reset()
{
    // The assignment below would wipe an installed clock too.
    const Clock clock = m_clock;
    *this = cIP2_ChatSpamGuard();
    m_clock = clock;
}

cIP2_ChatSpamGuard& GetChatSpamGuard()
{
    // Never destroyed: chat may be checked from exit handlers after the statics are gone.
    static cIP2_ChatSpamGuard* guard = new cIP2_ChatSpamGuard;
    return *guard;
}
