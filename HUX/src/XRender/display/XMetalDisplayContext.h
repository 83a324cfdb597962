// XMetalDisplayContext: the display context of the Metal display. Metal needs nothing per
// display (the device, queue and view are the Metal device's), so it keeps its few fields at
// zero and answers every request with success.
#pragma once

#include <cstdint>

#include "XRender/display/XDisplayContext.h"

class XMetalDisplayContext final : public XDisplayContext
{
public:
    XMetalDisplayContext() = default;
    ~XMetalDisplayContext() override { Clear(); }

    int32_t Initialise() override { return 0; }
    XDisplayContext* Reset() override
    {
        Clear();
        return this;
    }
    bool IsReady() const override { return m_state[kStateBytes - 1] != 0; }
    // Metal shares nothing between displays: the handle is ignored.
    int32_t ShareFrom(void*) override { return 0; }
    void* GetHandle() const override { return m_handle; }
    int32_t Activate() override { return 0; }

private:
    static constexpr uint32_t kStateBytes = 4;

    void Clear()
    {
        m_value = 0;
        m_handle = nullptr;
        for (uint8_t& byte : m_state)
            byte = 0;
    }

    uint64_t m_value = 0;
    void* m_handle = nullptr;
    uint8_t m_state[kStateBytes] = {};
};
