// OverlayMan: the drop-down notices shown over the screens and over play. A notice (a title and
// a message by text id, an optional icon mesh and an optional progress bar) waits in one of three
// queues by priority; one at a time the "DropdownDialog" panel under "GuiOverlays" slides down
// from the top edge, stays, and slides back up, on the tick count so the slide takes the same
// time at any frame rate. The game flow makes the one instance at service start; the milestone
// service pushes its reward notices here.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "Skurls/Gui/GuiObject.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_OverlayMan;

// How a notice's icon looks: the mesh, the animation it plays, and two names the dialog leaves
// to other callers.
struct OverlayVisual
{
    XString MeshName;
    XString AnimationName;
    XString Extra1;
    XString Extra2;
};

// One notice, owned by its queue and then by the manager while it is shown.
struct Overlay
{
    XString Title;
    XString Message;
    OverlayVisual Visual;
    float Value = 0.0f;
    float Min = 0.0f;
    float Max = 1.0f;
    uint8_t HasProgress = 0;
};

class OverlayMan : public PublishedService<OverlayMan>
{
public:
    static constexpr uint32_t kQueueCount = 3;
    static constexpr uint32_t kDefaultAnimationTime = 500;
    static constexpr uint32_t kDefaultVisibleTime = 3000;
    static constexpr const char* kDialogName = "DropdownDialog";

    OverlayMan();
    static HuxClass* GetStaticClass();

    // Queues a notice of priority 0..2 while notices are enabled; priority 3 and above, and every
    // push while disabled, are dropped.
    void Push(uint32_t priority, const XString& title, const XString& message, const OverlayVisual& visual,
              float value, float min, float max);
    // Steps the panel on the tick count; answers the delay to the next update (a logic step).
    float Update(float time) override;
    // The program's task manager runs services by their schedule.
    float UpdateScheduled(float time) override { return Update(time); }
    uint32_t GetUpdateFlags() override { return kTaskUpdateFlag_Scheduled; }
    // Reads the options and builds the panel under "GuiOverlays"; the constructor calls it.
    virtual void Initialise();
    // The panel detached and released, every notice deleted; the destructor calls it.
    virtual void Clear();

    // ---- what the panel is doing, for the screens and tests ----
    uint32_t GetQueueLength(uint32_t priority) const;
    // The notice at that place of the queue, or null.
    const Overlay* PeekQueue(uint32_t priority, uint32_t index) const;
    const Overlay* GetCurrent() const { return m_current.get(); }
    const Gui::Handle& GetDialog() const { return m_dialog; }
    uint32_t GetPhase() const { return m_phase; }
    uint32_t GetTargetPhase() const { return m_targetPhase; }
    bool IsEnabled() const { return m_enabled != 0; }
    const Gui::Vector2& GetHiddenPos() const { return m_hiddenPos; }
    const Gui::Vector2& GetShownPos() const { return m_shownPos; }
    // Where the panel stands in its parent; the hidden place when it has none.
    Gui::Vector2 GetDialogPosition() const;

protected:
    ~OverlayMan() override;

private:
    // One update's step of a panel on its way up or down.
    void StepMoving(uint32_t dt);
    // At rest up: the next notice (priorities 2, 1, 0) taken and the panel sent down.
    void TakeNext();
    void Fill(const Overlay& overlay);
    void PlaceDialog(const Gui::Vector2& position);

    std::deque<std::unique_ptr<Overlay>> m_queues[kQueueCount];
    Gui::Handle m_dialog;
    Gui::Vector2 m_hiddenPos;
    Gui::Vector2 m_shownPos;
    Gui::Vector2 m_velocity;
    float m_direction[2] = {1.0f, -1.0f};
    std::unique_ptr<Overlay> m_current;
    uint32_t m_elapsed = 0;
    uint32_t m_duration = 0;
    uint32_t m_lastTick = 0;
    uint32_t m_animationTime = kDefaultAnimationTime;
    uint32_t m_visibleTime = kDefaultVisibleTime;
    uint32_t m_phase = 0;
    uint32_t m_targetPhase = 0;
    uint8_t m_enabled = 1;
};
