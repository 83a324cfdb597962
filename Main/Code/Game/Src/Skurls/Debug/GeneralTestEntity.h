// GeneralTestEntity: a debug entity of the game task tree. It owns a test sound and a debug
// keyboard, reads the keyboard every logic frame and takes part in snapshots with a 24-byte
// state block of its own. The last one constructed is published.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"

class BaseSound;
class DebugKeyboard;

extern const CLSID CLSID_GeneralTestEntity;

class GeneralTestEntity : public BaseEntity
{
public:
    // The state block as it lies in snapshots.
    struct State
    {
        uint64_t value;       // 0 after Initialise
        int32_t index;        // -1 after Initialise
        uint8_t reserved[11]; // 0
        uint8_t flag;         // 0 after Initialise
    };
    static_assert(sizeof(State) == 24, "the block is 24 bytes");
    static constexpr const char* kTestSoundEvent = "SkurlsNext/Weapons/TestBeep";

    // The block set; the test sound unless simulated; a new keyboard.
    void Initialise() override;
    // Reads the keyboard; answers 1.0 (every frame).
    float Update(float gameTime) override;
    // Lets go of the keyboard.
    void OnDetached() override;
    uint32_t GetSnapshotSize(uint8_t flag) override;
    uint32_t SaveSnapshot(uint8_t* out) override;
    uint32_t LoadSnapshot(const uint8_t* in) override;
    uint32_t CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare,
                             uint32_t flags) override;
    const char* GetSnapshotFieldName(uint32_t offset) override;
    uint32_t GetSnapshotChecksum() override;
    XString DescribeSnapshot() override;

    State& GetState() { return m_state; }
    BaseSound* GetTestSound() const { return m_pSound; }
    DebugKeyboard* GetKeyboard() const { return m_pKeyboard; }

    // The last constructed instance, or null.
    static GeneralTestEntity* GetInstance();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    GeneralTestEntity();
    ~GeneralTestEntity() override;

private:
    State m_state = {};
    HuxPtr<BaseSound> m_pSound;
    HuxPtr<DebugKeyboard> m_pKeyboard;
};
