/*
 * Works a caller-supplied array through one index, m_top, which is -1 when empty.
 */
#include "Skurls/AI/AICommandStack.h"

#include "Skurls/App/SkurlsModule.h"

BasicAICommandStack::BasicAICommandStack(uint32_t* items, int32_t capacity) : m_items(items), m_capacity(capacity) {}

bool BasicAICommandStack::Push(uint32_t value, const char* label)
{
    if (m_top + 1 >= m_capacity)
    {
        GameLogWarning("AICommandStack: full at %d values, %s 0x%x is not pushed", m_capacity,
                       label != nullptr ? label : "a value", value);
        return false;
    }
    m_items[++m_top] = value;
    return true;
}

void BasicAICommandStack::Pop(int32_t n)
{
    if (n <= 0)
        return;
    // With three values m_top is 2: taking two leaves 0, taking three or more gives -1.
    m_top = n > m_top ? -1 : m_top - n;
}

uint32_t BasicAICommandStack::Peek(int32_t offset) const
{
    // Widened to 64 bits so that an extreme offset cannot overflow the sum.
    const int64_t at = int64_t(m_top) + offset;
    return at >= 0 && at <= m_top ? m_items[at] : 0u;
}
