// BaseBackground: the scenery of the current theme, built from the theme's "Background"
// section: up to four meshes behind the landscape, each with up to three animations and a sound.
// While the match runs it keeps every mesh animated: an idle animation when nothing plays, now
// and then a rare one, and animations for posted event codes. The background manager makes one
// as its child. Its draws come from the general generator and its subtree stays out of
// snapshots, so scenery never shifts the logical sequence or a checksum.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

extern const CLSID CLSID_BaseBackground;

class BaseMesh;
class BaseSound;

class BaseBackground : public BaseEntity
{
public:
    static constexpr uint32_t kMaxMeshes = 4;
    static constexpr uint32_t kMaxEntries = 3;
    static constexpr uint32_t kNoEntry = 3;
    static constexpr int32_t kEventIdle = 0;
    static constexpr int32_t kEventRare = 1;
    static constexpr float kRareInterval = 100000.0f;

    struct Entry
    {
        XString soundName;
        int32_t animation = -1;
        uint32_t stateMask = ~0u;
        int32_t eventCode = -1;
        uint8_t interruptible = 1;
    };
    struct Record
    {
        Entry entries[kMaxEntries];
        HuxPtr<BaseMesh> mesh;
        HuxPtr<BaseSound> sound;
        uint32_t entryCount = 0;
        uint32_t currentEntry = kNoEntry;
        float lastRareTime = 0.0f;
        float rareInterval = 0.0f;
        int32_t delay = 0;
    };
    // The generator of the animation step's draws; tests feed their own.
    typedef uint32_t (*DrawSource)();

    uint32_t GetMeshCount() const { return m_meshCount; }
    const Record& GetRecord(uint32_t index) const { return m_records[index]; }
    float GetExtraBackgroundOffset() const { return m_extraOffset; }

    // The inputs of the animation step: nothing here writes them but the step's own resets.
    void PostEvent(int32_t code) { m_eventCode = code; m_eventRequested = 1; }
    void RequestStop() { m_stopRequested = 1; }
    void SetBusy(bool busy) { m_busy = busy ? 1 : 0; }
    void SetStateMask(uint32_t mask) { m_stateMask = mask; }
    int32_t GetEventCode() const { return m_eventCode; }
    uint8_t IsEventRequested() const { return m_eventRequested; }
    uint8_t IsStopRequested() const { return m_stopRequested; }
    uint8_t IsBusy() const { return m_busy; }
    void SetDrawSource(DrawSource source) { m_draw = source; }

    // Resets the step's inputs and builds the meshes from the theme.
    void Initialise() override;
    // The animation step.
    float Update(float gameTime) override;
    // Every mesh drops its instance and goes.
    void OnDetached() override;
    int32_t IsSnapshotEnabled() override { return 0; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseBackground(HuxClass* record = GetStaticClass());
    ~BaseBackground() override;

private:
    void Build();
    void ReleaseMeshes();
    // One record of the animation step; idle answers whether the record counted as idle.
    void StepRecord(Record& record, float gameTime, int32_t* event, bool* idle);
    void StopCurrent(Record& record);

    Record m_records[kMaxMeshes];
    float m_extraOffset = 0.0f;
    uint32_t m_meshCount = 0;
    uint32_t m_stateMask = 0x1;
    int32_t m_eventCode = -1;
    uint8_t m_eventRequested = 0;
    uint8_t m_stopRequested = 0;
    uint8_t m_busy = 0;
    DrawSource m_draw;
};
