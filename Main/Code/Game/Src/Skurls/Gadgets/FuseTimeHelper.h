// FuseTimeHelper: the list of fuse times (or other numbered choices) a gadget offers, the one
// selected and the "FuseNext" input that steps through them. The gadget manager keeps one for
// all its gadgets; a gadget loads its list at set-up, cycles it each frame its owner may change
// the fuse and reads the value when it fires. Each change is shown as a commentary line and
// remembered in the current team's HUD settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/XString.h"

extern const CLSID CLSID_FuseTimeHelper;

class FuseTimeHelper : public BaseEntity
{
public:
    static constexpr uint32_t kMaxValues = 8;

    struct Block
    {
        float inputValue;
        float resetValue;
        uint8_t channelBits;
        uint8_t channelMask;
        uint8_t pad10[2];
        int32_t handlerId;
        uint8_t unused16[4];
        int32_t smallestIndex;
        uint32_t currentIndex;
        uint32_t count;
        float values[kMaxValues];
        int32_t allianceFilter;
    };

    void Initialise() override;

    // The gadget datum's "FuseTimeHelper" list and "FuseType" text; index clamped to the list.
    virtual void Load(HuxScript::Datum* gadget, int32_t index);
    // Once per logic frame while the gadget allows fuse changes.
    virtual void Cycle();
    float GetValue() const;
    uint32_t GetIndex() const { return m_block.currentIndex; }
    uint32_t GetCount() const { return m_block.count; }
    int32_t GetSmallestIndex() const { return m_block.smallestIndex; }
    void SetIndex(uint32_t index);
    void SelectNearest(float value);
    void SetAllianceFilter(int32_t alliance) { m_block.allianceFilter = alliance; }
    void ResetInput();
    // After a load: on or off the gadget node as the loaded gadgets say (unless simulated).
    void SetListening(bool on);
    // The translated "FuseType" of the gadget datum ("Gui.Common.FuseSeconds" when empty): Load
    // reads it, and a load reads it again for the gadget in use (no snapshot carries the text).
    void ReadDisplayFormat(const HuxScript::Datum* gadget);
    // The message of a choice: the value cut to a whole number put into the format's one "%s".
    static XString FormatMessage(const XString& format, float value);
    // The translated message format the value is put into.
    const XString& GetDisplayFormat() const { return m_displayFormat; }
    int32_t GetHandlerId() const { return m_block.handlerId; }
    const Block& GetBlock() const { return m_block; }

    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit FuseTimeHelper(HuxClass* record = GetStaticClass());
    ~FuseTimeHelper() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void ShowAndRemember();

    Block m_block;
    XString m_displayFormat;
    int32_t m_simulationIndex = -1;
};

static_assert(sizeof(FuseTimeHelper::Block) == 68, "the fuse block is 68 bytes");
static_assert(offsetof(FuseTimeHelper::Block, handlerId) == 12, "handler id at 12");
static_assert(offsetof(FuseTimeHelper::Block, values) == 32, "values at 32");
static_assert(offsetof(FuseTimeHelper::Block, allianceFilter) == 64, "filter at 64");
