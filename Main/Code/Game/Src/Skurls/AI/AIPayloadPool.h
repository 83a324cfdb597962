// AIPayloadPool: the payloads of one kind that a simulation world made once, when it was set up,
// and hands out to its shot trials. The world's payload manager owns them as its paused children;
// the pool only lists them.
#pragma once

#include <cstdint>
#include <vector>

class BasePayload;

class AIPayloadPool
{
public:
    // Whether a payload still live may be handed out again.
    bool MayRecycle() const { return m_mayRecycle != 0; }
    void SetMayRecycle(bool mayRecycle) { m_mayRecycle = mayRecycle ? 1 : 0; }

    uint32_t GetCount() const { return uint32_t(m_payloads.size()); }
    bool IsEmpty() const { return m_payloads.empty(); }
    // Null past the count.
    BasePayload* Get(uint32_t i) const { return i < m_payloads.size() ? m_payloads[i] : nullptr; }
    void Add(BasePayload* payload) { m_payloads.push_back(payload); }
    void Clear();

private:
    uint8_t m_mayRecycle = 0;
    std::vector<BasePayload*> m_payloads;
};
