/*
 * Runs short notices through one panel as a small state machine. m_phase is where the panel last
 * rested and m_targetPhase where it is bound: while they differ StepMoving slides it, while both
 * are down Update counts the stay, and while both are up TakeNext looks for work. A pushed notice
 * passes from its queue to m_current and through Fill into the panel's parts, and stays current
 * until TakeNext next runs or Clear is called. These states share one timer, m_elapsed against
 * m_duration, restarted at each change of state. Without a panel from Initialise, Update only
 * keeps the tick current.
 */
#include "Skurls/Gui/FrontEnd/OverlayMan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Skurls/App/GameVars.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Gui/FrontEnd/FeProgressBar.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_OverlayMan = {0x5B0E3C71, 0x94D2, 0x4A8F, {0xB3, 0x61, 0x2C, 0x7E, 0x09, 0xD4, 0x58, 0xA6}};

HUX_GAME_CLASS_RECORD(OverlayMan, XServiceClass, Service)

namespace
{
constexpr float kUpdateInterval = 1.0f / 60.0f;
constexpr float kProgressEpsilon = 1e-9f;
constexpr uint32_t kShownFlags = Gui::BaseItemImpl::kFlag_Visible;
constexpr uint32_t kInteractiveFlags = Gui::BaseItemImpl::kFlag_Enabled | Gui::BaseItemImpl::kFlag_Focusable;
constexpr uint32_t kPhaseUp = 0;
constexpr uint32_t kPhaseDown = 1;

// Every event goes on to the panel's parent.
bool PassOn(Gui::BaseItemImpl*, Gui::BaseEventImpl*)
{
    return false;
}

// Every child shown, and the height of the box round their rectangles (each about its place in
// the list).
float ShowChildrenAndMeasure(const Gui::Handle& dialog)
{
    // The dialog must be valid, since its item is used without a null test; Initialise tests it
    // before the call.
    auto* list = static_cast<Gui::BaseItemImpl*>(dialog.Get());
    if (!list->IsKindOf(Gui::TypeHash(Gui::kType_ListItemImpl)))
        return 0.0f;
    const auto* children = static_cast<Gui::ListItemImpl*>(list);
    // An inside-out range lets the first child set both edges. Children at 10 with height 4 and at
    // -3 with height 2 cover 8..12 and -4..-2, which gives 16; an empty list ends at minus
    // infinity and so returns 0.
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (int32_t i = 0; i < children->GetItemCount(); ++i)
    {
        Gui::BaseItemImpl* child = children->GetItem(i);
        Gui::Vector2 size;
        child->GetSize(&size);
        const float y = children->GetItemTransform(i).ty;
        low = std::min(low, y - size.y * 0.5f);
        high = std::max(high, y + size.y * 0.5f);
        child->SetFlags(kShownFlags, kInteractiveFlags);
    }
    // A child placed at no number, or at infinity, would send the panel to infinity with it.
    const float height = high - low;
    return std::isfinite(height) && height > 0.0f ? height : 0.0f;
}

// The dialog's part of that name when it is of that kind; a part missing, or of another kind,
// is none.
Gui::Handle FindPart(const Gui::Handle& dialog, const char* name, Gui::Hash kind)
{
    if (!static_cast<Gui::BaseItemImpl*>(dialog.Get())->IsKindOf(Gui::TypeHash(Gui::kType_ListItemImpl)))
        return {};
    Gui::Handle part = dialog.FindChild(name);
    if (part.IsValid() && !static_cast<Gui::BaseItemImpl*>(part.Get())->IsKindOf(kind))
        part.Reset();
    return part;
}

// SetFlags takes the bits to set, then the bits to clear, so one call reaches the wanted state
// whatever the part showed before. A missing part is skipped, so callers can pass on what FindPart
// returns untested.
void Show(const Gui::Handle& part, bool shown)
{
    if (part.IsValid())
        part.SetFlags(shown ? kShownFlags : 0, shown ? 0 : kShownFlags);
}

void SetTextFromId(const Gui::Handle& part, const XString& id)
{
    if (part.IsValid())
        Gui::SetItemTextFromId(Gui::TypedHandle<Gui::TextItemImpl>(part), Gui::Hash(id));
}

uint32_t ReadMilliseconds(const char* key, uint32_t fallback)
{
    uint32_t value = fallback;
    // On failure the fallback is returned whatever the call may have left in value.
    return SUCCEEDED(GameVars::ToUint(key, &value)) ? value : fallback;
}
} // namespace

OverlayMan::OverlayMan() : PublishedService(GetStaticClass())
{
    // A virtual call from a constructor runs this class's own version, so an override in a derived
    // class is not reached from here.
    Initialise();
}

OverlayMan::~OverlayMan()
{
    Clear();
}

void OverlayMan::Initialise()
{
    const Gui::TypedHandle<Gui::ListItemImpl> overlays = Gui::GetOverlays();
    const Gui::Vector2 screen = Gui::GetScreenSize();
    // When the option cannot be read, m_enabled keeps the value it had, which is 1 for a new
    // object.
    bool enabled = true;
    if (SUCCEEDED(GameVars::ToBool("?OverlaysEnabled", &enabled)))
        m_enabled = enabled ? 1 : 0;
    if (m_enabled == 0)
        return;
    m_animationTime = ReadMilliseconds("?OverlayAnimationTime", kDefaultAnimationTime);
    m_visibleTime = ReadMilliseconds("?OverlayVisibleTime", kDefaultVisibleTime);
    if (overlays.IsValid())
        m_dialog = overlays.AddChild(Gui::Hash(kDialogName), &PassOn, nullptr);
    // The first Update then measures its step from here and not from tick 0.
    m_lastTick = GameFlow::ReadTickCount();
    if (!m_dialog.IsValid())
    {
        // Without the Gui there is nowhere to show a notice; with it, the blob lacks the panel.
        if (overlays.IsValid())
            GameLogWarning("overlays: the template \"%s\" is not in the GUI blob; no notice is shown", kDialogName);
        return;
    }
    const float h = ShowChildrenAndMeasure(m_dialog);
    // Both places are centre points, hence the half height. With a screen height of 100 and h =
    // 20, the hidden y is 51 + 10 = 61, the shown y is 48 - 10 = 38, and a 500 ms slide has a
    // velocity of -0.046 per millisecond.
    m_hiddenPos = {0.0f, 0.51f * screen.y + 0.5f * h};
    m_shownPos = {0.0f, 0.48f * screen.y - 0.5f * h};
    m_direction[0] = 1.0f;
    m_direction[1] = -1.0f;
    // With no slide time the panel jumps: it has no speed, and its place is snapped as the phase
    // ends.
    m_velocity = m_animationTime > 0 ? (m_shownPos - m_hiddenPos) / float(m_animationTime) : Gui::Vector2{};
    m_dialog.SetFlags(0, kShownFlags | kInteractiveFlags);
    PlaceDialog(m_phase == kPhaseDown ? m_shownPos : m_hiddenPos);
}

void OverlayMan::Clear()
{
    if (m_dialog.IsValid())
    {
        if (m_dialog.GetParent().IsValid())
            m_dialog.Detach();
        else
            m_dialog.ReleaseHandle();
    }
    for (auto& queue : m_queues)
        queue.clear();
    m_current.reset();
}

void OverlayMan::Push(uint32_t priority, const XString& title, const XString& message, const OverlayVisual& visual,
                      float value, float min, float max)
{
    if (priority >= kQueueCount || m_enabled == 0)
        return;
    auto overlay = std::make_unique<Overlay>();
    overlay->Title = title;
    overlay->Message = message;
    overlay->Visual = visual;
    overlay->Value = value;
    overlay->Min = min;
    overlay->Max = max;
    // An empty or reversed range means a notice without a bar: 0..10 gives 1, while 0..0 or 5..2
    // gives 0. A bound that is no number also gives 0, because the comparison fails.
    overlay->HasProgress = max - min > kProgressEpsilon ? 1 : 0;
    m_queues[priority].push_back(std::move(overlay));
}

float OverlayMan::Update(float)
{
    const uint32_t now = GameFlow::ReadTickCount();
    if (m_enabled == 0 || !m_dialog.IsValid())
    {
        // Keeping the tick current stops idle time from arriving later as one huge step.
        m_lastTick = now;
        return kUpdateInterval;
    }
    // The count may wrap: the difference is taken unsigned.
    const uint32_t dt = now - m_lastTick;
    if (m_phase != m_targetPhase)
        StepMoving(dt);
    else if (m_phase == kPhaseDown)
    {
        // Summed in 64 bits and capped, so a long gap cannot wrap the timer back to a small value
        // and prolong the stay.
        m_elapsed = uint32_t(std::min<uint64_t>(uint64_t(m_elapsed) + dt, UINT32_MAX));
        if (m_elapsed > m_duration)
        {
            // Only the target changes here. m_phase stays down until the slide ends, which sends
            // the next Update into StepMoving and selects the upward direction there.
            m_targetPhase = kPhaseUp;
            m_elapsed = 0;
            m_duration = m_animationTime;
        }
    }
    else
        TakeNext();
    m_lastTick = now;
    return kUpdateInterval;
}

void OverlayMan::StepMoving(uint32_t dt)
{
    // The direction is indexed by the phase being left, so this must come before m_phase changes
    // below: +1 leaving up, -1 leaving down. At -0.046 per millisecond, a 16 ms step moves y by
    // -0.736 on the way down and +0.736 on the way back.
    Gui::Vector2 position = GetDialogPosition() + m_velocity * (m_direction[m_phase] * float(dt));
    m_elapsed = uint32_t(std::min<uint64_t>(uint64_t(m_elapsed) + dt, UINT32_MAX));
    // A slide of no time ends at the first update after it began.
    if (m_elapsed > m_duration || m_duration == 0)
    {
        m_phase = m_targetPhase;
        // The end test is strict, so a slide can overshoot: 16 ms steps finish a 500 ms slide at
        // 512. Taking the exact resting place drops that excess, and no drift builds up from
        // notice to notice.
        position = m_phase == kPhaseDown ? m_shownPos : m_hiddenPos;
        m_elapsed = 0;
        // This times the stay after a slide down. After a slide up it goes unread, as TakeNext
        // sets the duration again before the next slide.
        m_duration = m_visibleTime;
        if (m_phase == kPhaseDown)
        {
            const Gui::Handle backing = FindPart(m_dialog, "BackingPanel", Gui::TypeHash(Gui::kType_MeshItemImpl));
            if (backing.IsValid())
                backing.PlayAnimation("Go", false, 1.0f);
        }
        else
            m_dialog.SetFlags(0, kShownFlags);
    }
    PlaceDialog(position);
}

void OverlayMan::TakeNext()
{
    // Testing before the decrement visits 2, 1, 0 and stops without the unsigned index wrapping. A
    // higher priority goes first but never interrupts a notice already on the panel.
    for (uint32_t priority = kQueueCount; priority-- > 0;)
    {
        auto& queue = m_queues[priority];
        if (queue.empty())
            continue;
        // The assignment deletes the previous notice, and pop_front then removes only the emptied
        // pointer.
        m_current = std::move(queue.front());
        queue.pop_front();
        m_targetPhase = kPhaseDown;
        m_elapsed = 0;
        m_duration = m_animationTime;
        // Filled while the panel is still hidden, so the previous notice's contents do not show.
        Fill(*m_current);
        m_dialog.SetFlags(kShownFlags, 0);
        return;
    }
    m_current.reset();
}

Gui::Vector2 OverlayMan::GetDialogPosition() const
{
    // The parent holds the only record of the panel's place, so each slide step continues from
    // wherever the panel really stands.
    const Gui::Handle parent = m_dialog.IsValid() ? m_dialog.GetParent() : Gui::Handle();
    const float* at = parent.IsValid() ? parent.GetChildPosition(m_dialog) : nullptr;
    return at != nullptr ? Gui::Vector2{at[0], at[1]} : m_hiddenPos;
}

void OverlayMan::PlaceDialog(const Gui::Vector2& position)
{
    const Gui::Handle parent = m_dialog.GetParent();
    if (parent.IsValid())
        parent.SetChildPosition(m_dialog, position.x, position.y);
}

// The notice on the panel is not counted, having left its queue in TakeNext.
uint32_t OverlayMan::GetQueueLength(uint32_t priority) const
{
    return priority < kQueueCount ? uint32_t(m_queues[priority].size()) : 0;
}

const Overlay* OverlayMan::PeekQueue(uint32_t priority, uint32_t index) const
{
    // The manager keeps ownership of the notice returned, so the pointer must not be deleted or
    // kept past its removal.
    if (priority >= kQueueCount || index >= m_queues[priority].size())
        return nullptr;
    return m_queues[priority][index].get();
}

void OverlayMan::Fill(const Overlay& overlay)
{
    const Gui::Hash textKind = Gui::TypeHash(Gui::kType_TextItemImpl);
    if (const Gui::Handle mesh = FindPart(m_dialog, "Mesh", Gui::TypeHash(Gui::kType_MeshItemImpl)); mesh.IsValid())
    {
        // Without a mesh name the part is hidden and keeps its old mesh, which the next notice
        // with an icon replaces.
        const bool hasIcon = !overlay.Visual.MeshName.IsEmpty();
        if (hasIcon)
        {
            mesh.SetMesh(overlay.Visual.MeshName);
            mesh.PlayAnimation(overlay.Visual.AnimationName, true, 1.0f);
        }
        Show(mesh, hasIcon);
    }
    // The pair of texts that goes with the bar, or the pair that stands alone.
    const bool progress = overlay.HasProgress != 0;
    const Gui::Handle title = FindPart(m_dialog, progress ? "Title1" : "Title2", textKind);
    const Gui::Handle message = FindPart(m_dialog, progress ? "Message1" : "Message2", textKind);
    SetTextFromId(title, overlay.Title);
    SetTextFromId(message, overlay.Message);
    Show(title, true);
    Show(message, true);
    // The panel is reused, so the other pair may still be visible from the previous notice and has
    // to be hidden each time.
    Show(FindPart(m_dialog, progress ? "Title2" : "Title1", textKind), false);
    Show(FindPart(m_dialog, progress ? "Message2" : "Message1", textKind), false);
    // A part named so that is no progress bar is only shown and hidden.
    const Gui::Handle bar = FindPart(m_dialog, "ProgressBar", Gui::TypeHash(Gui::kType_BaseItemImpl));
    if (progress && bar.IsValid() && static_cast<Gui::BaseItemImpl*>(bar.Get())->IsKindOf(FeProgressBarImpl::kTypeHash))
    {
        auto* progressBar = static_cast<FeProgressBarImpl*>(bar.Get());
        progressBar->SetRange(overlay.Min, overlay.Max);
        progressBar->SetValue(true, overlay.Value);
    }
    Show(bar, progress);
}
