#include "Skurls/Gui/FrontEnd/FeProgressBar.h"

#include <algorithm>
#include <cmath>

#include "Skurls/Gui/FrontEnd/TimeSpan.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiTextItem.h"

namespace
{
constexpr float kRangeEpsilon = 1e-9f;
constexpr float kMoveEpsilon = 1e-5f;
constexpr float kFullEnough = 0.99999f;
} // namespace

FeProgressBarImpl::FeProgressBarImpl(Gui::BlobReader* reader) : ListItemImpl(reader)
{
    if (reader == nullptr)
        return;
    m_pumpTime = reader->Read<float>();
    m_textChild = reader->Read<int32_t>();
}

FeProgressBarImpl::~FeProgressBarImpl()
{
    // The pump item may outlive the bar on the Gui's tick list: it must not step a bar that is
    // gone.
    if (m_pumpItem.IsValid())
    {
        Gui::BaseItemImpl* pump = static_cast<Gui::BaseItemImpl*>(m_pumpItem.Get());
        pump->SetCallback(nullptr);
        pump->SetUserData(nullptr);
    }
}

bool FeProgressBarImpl::IsKindOf(Gui::Hash type) const
{
    return type == kTypeHash || ListItemImpl::IsKindOf(type);
}

Gui::Hash FeProgressBarImpl::GetTypeHash() const
{
    return kTypeHash;
}

void FeProgressBarImpl::SetRange(float min, float max)
{
    m_min = min;
    m_max = max;
}

float FeProgressBarImpl::FractionOf(float value) const
{
    const float width = m_max - m_min;
    // A range of no width (or none at all) divides by nothing: full from its maximum on.
    if (!(width > kRangeEpsilon))
        return value >= m_max ? 1.0f : 0.0f;
    const float t = (value - m_min) / width;
    // Written so that a value that is no number fills nothing.
    if (!(t > 0.0f))
        return 0.0f;
    return std::min(t, 1.0f);
}

void FeProgressBarImpl::WriteText()
{
    if (m_textChild == -1)
        return;
    // The index comes from the record: one outside the children, or a child that is no text
    // item, gets no text.
    if (m_textChild < 0 || m_textChild >= GetItemCount())
        return;
    Gui::BaseItemImpl* child = GetItem(m_textChild);
    if (!child->IsKindOf(Gui::TypeHash(Gui::kType_TextItemImpl)))
        return;
    // A value that is no number, or no finite one, shows 0.
    const auto shown = [](float v) { return std::isfinite(v) ? TruncateToUnsigned(v + 0.5f) : 0u; };
    Gui::SetItemTextF(Gui::TypedHandle<Gui::TextItemImpl>(static_cast<Gui::TextItemImpl*>(child)), "%u / %u",
                      shown(m_value), shown(m_max));
}

void FeProgressBarImpl::SetValue(bool immediate, float value)
{
    const float t = FractionOf(value);
    m_value = value;
    WriteText();
    if (std::fabs(m_targetFraction - t) <= kMoveEpsilon)
        return;
    m_targetFraction = t;
    // A bar that fills up overshoots past full before it settles.
    m_animTarget = t == 1.0f && m_shownFraction < kFullEnough ? kOvershoot : t;
    if (immediate)
    {
        m_shownFraction = t;
        m_animFraction = m_animTarget;
    }
    else if (m_animFraction > 1.0f && t > m_shownFraction)
        m_animFraction = 1.0f;
    if (!m_pumpItem.IsValid())
        m_pumpItem.CreateFromBlob(Gui::Hash(kPumpRecord), &FeProgressBarImpl::Pump, this);
    AskForTick();
}

void FeProgressBarImpl::AskForTick()
{
    if (m_pumpItem.IsValid())
        static_cast<Gui::BaseItemImpl*>(m_pumpItem.Get())->RequestTick();
}

bool FeProgressBarImpl::Step()
{
    // A pump time of none fills at once, as does one that is no number.
    const float step = m_pumpTime > 0.0f ? kPumpStepMs * 1.5f / (m_pumpTime * 1000.0f) : INFINITY;
    float next = m_animFraction;
    if (m_animFraction < m_animTarget - step)
        next += step;
    else if (m_animFraction > m_animTarget + step)
        next -= step;
    // A step too small to move the fill (a pump time of ages) would tick for ever: it settles.
    if (next == m_animFraction)
    {
        m_animFraction = m_animTarget;
        m_shownFraction = std::min(m_animTarget, 1.0f);
        return false;
    }
    m_animFraction = next;
    m_shownFraction = std::min(m_animFraction, 1.0f);
    return true;
}

bool FeProgressBarImpl::Pump(Gui::BaseItemImpl* item, Gui::BaseEventImpl* event)
{
    auto* bar = static_cast<FeProgressBarImpl*>(item->GetUserData());
    if (bar == nullptr || event->GetKind() != Gui::kEvent_Tick)
        return true;
    if (bar->Step())
        bar->AskForTick();
    return true;
}

Gui::BaseItemImpl* FeProgressBarImpl::Create(Gui::BlobReader* reader)
{
    return new FeProgressBarImpl(reader);
}
