// The Gui's events: short-lived objects built on their sender's stack and handed to the
// receiver's HandleEvent. Their count is never used to end them: Destroy does nothing.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiObject.h"

namespace Gui
{
class BaseEventImpl : public ObjectImpl
{
public:
    explicit BaseEventImpl(int32_t kind) : m_kind(kind) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    void Destroy() override {}

    int32_t GetKind() const { return m_kind; }

private:
    int32_t m_kind;
};
} // namespace Gui
