// cIP2_2DAni: the base of every animation step, one entry of an item's event timeline. A step
// covers a window of the timeline (its start and length, in ticks); while a frame touches the
// window the timeline calls Apply. The base carries the window, the link to its timeline, a
// sound it may have started, the keys every step record holds and the eased interpolation the
// value-changing steps share. Step classes override the slots they need; the base answers the
// neutral value of each.
#pragma once

#include <cstdint>

#include <json/value.h>
#include <rapidjson/fwd.h>

#include "WorldSystem/Ids/XIDBase.h"
#include "XBase/HuxPtr.h"
#include "XSound/IXSoundInstance.h"

class cIP2_2DEvent;
class cIP2_2DP;

class cIP2_2DAni : public XIDBase
{
public:
    // What Apply answers, and what the timeline does with it.
    static constexpr int kAniResult_Error = 0;
    static constexpr int kAniResult_Continue = 1;
    static constexpr int kAniResult_Hold = 2;
    static constexpr int kAniResult_Stop = 3;
    static constexpr int kAniResult_Abort = 4;
    static constexpr int kAniResult_Rewind = 5;

    // Categories the editing tools group steps by.
    enum Category
    {
        kCategory_Base = 0,
        kCategory_Media = 1,
        kCategory_Sound = 2,
        kCategory_Text = 3,
        kCategory_Position = 4,
        kCategory_Rotation = 5,
        kCategory_Scale = 6,
        kCategory_Colour = 7,
        kCategory_Control = 8,
        kCategory_Message = 9,
        kCategory_Flow = 10,
    };

    // One colour per corner, RGBA each.
    struct Corners
    {
        float c[4][4];
    };

    cIP2_2DAni() = default;
    ~cIP2_2DAni() override;
    cIP2_2DAni(const cIP2_2DAni&) = delete;
    cIP2_2DAni& operator=(const cIP2_2DAni&) = delete;

    // A new step of the same class with the window, timeline link and editor flag copied.
    cIP2_2DAni* Clone() const override = 0;
    uint16_t GetType() const override { return 0; }
    const char* GetName() const override { return "cIP2_2DAni::Not_Defined"; }
    void SetName(const char*) override {}
    bool IsSelected() const override { return false; }
    void SetSelected(bool) override {}
    bool IsDescendantOf(const XIDBase*) const override { return false; }

    // The window, timeline link and editor flag of another step.
    virtual void CopyFrom(const cIP2_2DAni& other);
    // Each class restores its own defaults first; then the window is empty, the link gone,
    // the sound released and the editor flag set.
    virtual void Reset();
    virtual int GetCategory() const { return kCategory_Base; }
    // Whether whole ticks of the window remain at that time. The timeline asks after every run
    // of the step, so a step may end what it started once the answer is no.
    virtual bool IsRunning(float time);
    virtual int Apply(float time, float delta);
    virtual void Stop() {}
    // Starts the named sound event, stopping the one started before; an empty name keeps it.
    virtual void PlaySoundEvent(const char* eventName);

    // The fractions of the window spent speeding up (in) and from which it slows down (out).
    virtual float GetVelocityIn() const { return 0.0f; }
    virtual void SetVelocityIn(float) {}
    virtual float GetVelocityOut() const { return 1.0f; }
    virtual void SetVelocityOut(float) {}

    // The value families: get answers the stored value (null in the base), set copies one.
    virtual const float* GetTarget2() const { return nullptr; }
    virtual void SetTarget2(const float*) {}
    virtual void SetTarget2XY(float, float) {}
    virtual const float* GetStart2() const { return nullptr; }
    virtual void SetStart2(const float*) {}
    virtual void SetStart2XY(float, float) {}
    virtual const float* GetTarget3() const { return nullptr; }
    virtual void SetTarget3(const float*) {}
    virtual void SetTarget3XYZ(float, float, float) {}
    virtual const float* GetStart3() const { return nullptr; }
    virtual void SetStart3(const float*) {}
    virtual void SetStart3XYZ(float, float, float) {}
    virtual const float* GetTarget4() const { return nullptr; }
    virtual void SetTarget4(const float*) {}
    virtual void SetTarget4RGBA(float, float, float, float) {}
    virtual const float* GetStart4() const { return nullptr; }
    virtual void SetStart4(const float*) {}
    virtual void SetStart4RGBA(float, float, float, float) {}
    virtual const float* GetTargetCorner(int) const { return nullptr; }
    virtual void SetTargetCorner(int, const float*) {}
    virtual void SetTargetCornerRGBA(int, float, float, float, float) {}
    virtual const float* GetStartCorner(int) const { return nullptr; }
    virtual void SetStartCorner(int, const float*) {}
    virtual void SetStartCornerRGBA(int, float, float, float, float) {}

    // The rate of change of the constant-speed phase, per component (0 without start or target).
    virtual void GetPeakRate2(float out[2]) const;
    virtual void GetPeakRate3(float out[3]) const;
    virtual void GetPeakRate4(float out[4]) const;
    virtual void GetPeakRateCorner(int corner, float out[4]) const;
    // The eased value at that time; false without a start or target.
    virtual bool ValueAt2(float out[2], float time) const;
    virtual bool ValueAt3(float out[3], float time) const;
    virtual bool ValueAt4(float out[4], float time) const;
    virtual bool ValueAtCorner(float out[4], int corner, float time) const;

    // Writes one information line when the step acts on the item of that index.
    virtual void ReportReference(uint32_t index) const { (void)index; }
    virtual void GetTimelinePosition(float out[3]) const;
    virtual float GetLength() const { return m_length; }
    virtual float GetUnitScale() const { return 1.0f; }
    virtual void RemapIDs() {}
    virtual void ReplaceID(uint32_t oldIndex, uint32_t newIndex) { (void)oldIndex, (void)newIndex; }
    // The common keys ("aniType", window, editor flag); classes add theirs after them.
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    cIP2_2DEvent* GetOwnerEvent() const { return m_pOwnerEvent; }
    void SetOwnerEvent(cIP2_2DEvent* event) { m_pOwnerEvent = event; }
    // The owner timeline's item, or null.
    cIP2_2DP* GetOwnerItem() const;
    float GetStart() const { return m_time_start; }
    void SetStart(float start) { m_time_start = start; }
    void SetLength(float length) { m_length = length; }
    float GetEnd() const { return m_time_start + m_length; }
    bool GetEditorActive() const { return m_editor_active; }
    void SetEditorActive(bool on) { m_editor_active = on; }
    IXSoundInstance* GetSound() const { return m_sound.Get(); }

protected:
    // The owner timeline's current and previous time become that time (nothing without one).
    void SetTimelineTime(float time) const;
    // The step's window is closed: the timeline goes on from its end.
    void CloseWindow() const { SetTimelineTime(GetEnd()); }
    // A setter's window: one of at most a tick (not only of none) is closed as it writes, so
    // it acts once; a longer one writes on every frame of it.
    void CloseShortWindow() const
    {
        if (m_length <= 1.0f)
            CloseWindow();
    }
    // Whether the UI runs (play mode 2 and above) rather than being edited.
    static bool IsUiRunning();
    // The item a receiver names in the owner item's scene: 0 is the owner item itself; null
    // when it names nothing.
    cIP2_2DP* FindReceiver(uint32_t receiver) const;
    // The receiver conventions of steps that act on another item.
    static uint32_t RemapReceiver(uint32_t receiver);
    static uint32_t ReplaceReceiver(uint32_t receiver, uint32_t oldIndex, uint32_t newIndex)
    {
        return receiver == oldIndex ? newIndex : receiver;
    }
    // "Event [%s] --> Ani: <words> --> Time [%d] --> Item: [%s][%s][%d]" for the owner item.
    void LogReference(const char* words) const;
    // The eased value of n components between start and target at that time.
    bool Ease(int n, const float* start, const float* target, float time, float* out) const;
    void PeakRate(int n, const float* start, const float* target, float* out) const;

    cIP2_2DEvent* m_pOwnerEvent = nullptr;
    float m_time_start = 0.0f;
    float m_length = 0.0f;
    HuxPtr<IXSoundInstance> m_sound;
    bool m_editor_active = true;
};
