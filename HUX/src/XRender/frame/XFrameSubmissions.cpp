/*
 * Keeps a map from node address to a held reference and a mark saying the node was submitted since
 * the last frame began. Submitting shows the node and sets the mark; beginning a frame clears the
 * marks it finds and hides and drops the nodes without one. One mutex guards the map.
 */
#include "XRender/frame/XFrameSubmissions.h"

#include <vector>

#include "XS/actions/cullsort/XCullSortActionBase.h"

namespace
{
void SetHidden(XContainer* node, bool hidden)
{
    const uint32_t flag = XCullSortActionBase::kHiddenFlag;
    node->SetFlags(hidden ? (node->GetFlags() | flag) : (node->GetFlags() & ~flag));
}
} // namespace

XFrameSubmissions& XFrameSubmissions::Main()
{
    // Never destroyed: nodes may be let go by instances that go during the exit.
    static XFrameSubmissions* main = new XFrameSubmissions;
    return *main;
}

void XFrameSubmissions::Submit(XContainer* node)
{
    if (node == nullptr)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    Entry& entry = m_nodes[node];
    if (!entry.node)
        entry.node = node;
    // A repeat within the same frame only sets the mark again; the node keeps its one entry.
    entry.submitted = true;
    SetHidden(node, false);
}

void XFrameSubmissions::Forget(XContainer* node)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_nodes.erase(node);
}

void XFrameSubmissions::BeginFrame()
{
    // Let go outside the lock: a node's last reference may take an owner's graph with it.
    std::vector<HuxPtr<XContainer>> dropped;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_nodes.begin(); it != m_nodes.end();)
        {
            if (it->second.submitted)
            {
                // A node submitted once, before frame 1, loses its mark here in frame 1 and is
                // hidden when frame 2 begins.
                it->second.submitted = false;
                ++it;
                continue;
            }
            SetHidden(it->second.node.Get(), true);
            dropped.push_back(std::move(it->second.node));
            it = m_nodes.erase(it);
        }
    }
}

void XFrameSubmissions::Clear()
{
    // Declared before the guard, so it is destroyed after the unlock and the references go outside
    // the lock.
    std::unordered_map<const XContainer*, Entry> dropped;
    std::lock_guard<std::mutex> guard(m_lock);
    dropped.swap(m_nodes);
}

uint32_t XFrameSubmissions::GetHeldCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<uint32_t>(m_nodes.size());
}

bool XFrameSubmissions::IsHeld(const XContainer* node) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nodes.count(node) != 0;
}
