// The two transforms configuration loaders run after parsing: merging "dialogs" blocks and
// keeping only the blocks of the running target. Both fill a removed child's place with the
// list's last entry, so the order of the remaining children is not kept.
#include "HuxScript/Datum.h"
#include "HuxScript/DatumLock.h"

namespace HuxScript
{
void Datum::MergeDialogs()
{
    DatumLockGuard guard;
    const Token dialogs(kToken_String, "dialogs");
    uint32_t last = m_children.GetCount();
    for (uint32_t i = m_children.GetCount(); i-- > 0;)
        if (m_children[i]->m_name == dialogs)
        {
            last = i;
            break;
        }
    if (last == m_children.GetCount())
        return;
    Datum* target = m_children[last];
    // Positions below i never move while i walks down, so every earlier block is seen once.
    for (uint32_t i = last; i-- > 0;)
    {
        Datum* block = m_children[i];
        if (!(block->m_name == dialogs))
            continue;
        for (Datum* child : block->m_children)
            target->AddChild(child);
        block->ReleaseChildren();
        block->Release();
        m_children.EraseByMovingLast(i);
    }
}

void Datum::SelectTarget(const Datum* activeEntry, const Datum* targetList)
{
    if (activeEntry == nullptr || targetList == nullptr)
        return;
    DatumLockGuard guard;
    uint32_t i = 0;
    while (i < m_children.GetCount())
    {
        Datum* child = m_children[i];
        if (child->m_name == activeEntry->m_name)
        {
            // The block's children take its place (after it, in reverse order), then it goes.
            for (Datum* grandChild : child->m_children)
                if (m_children.Insert(i + 1, grandChild))
                    grandChild->AddRef();
            child->Release();
            m_children.EraseByMovingLast(i);
            continue;
        }
        if (targetList->FindNext(child->m_name, nullptr) != nullptr)
        {
            child->Release();
            m_children.EraseByMovingLast(i);
            continue;
        }
        child->SelectTarget(activeEntry, targetList);
        ++i;
    }
}
} // namespace HuxScript
