// The super banana bomb and its fragments: fragmenting bombs configured as the banana bomb that
// the player also sets off by hand. While a real-world one flies its named input handler sits on
// the payload routing node; a press of the trigger of the gadget that launched it (fire for the
// primary gadget, alternative fire for the secondary) makes it explode, the bomb releasing its
// fragments, each of which goes off on a later press. Each saves a 28-byte block in front of the
// missile's; the handler id in it is this machine's own and survives a load.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Payload/Animals/PayloadInputLatch.h"
#include "Skurls/Payload/MissilePayload.h"

// What both classes keep and do for their trigger: the latch of the two followed actions, the
// handler's registration and its place on the payload node.
class SuperBananaTrigger
{
public:
    struct Block
    {
        PayloadInputLatch<2> input;
        int32_t handlerId;
        // 0 launched by the primary gadget, 1 by the secondary.
        uint32_t inputSlot;
    };

    SuperBananaTrigger(const char* handlerName, InputActionSlotMap& slots) : m_name(handlerName), m_slots(slots)
    {
        m_block.input.Clear();
        m_block.handlerId = 0;
        m_block.inputSlot = 0;
    }

    // A fresh handler id registered with the routing under the class's name.
    void Register(void* context, int32_t (*callback)(void*, int32_t, int32_t, float));
    void Unregister(const void* context);
    // On or off the payload node; never in a simulation world.
    void Listen(MissilePayload& owner, bool on) const;
    void Route(int32_t kind, int32_t action, float value) { m_block.input.Route(m_slots, kind, action, value); }
    // True once per press of the launching gadget's trigger, which it uses up.
    bool TakePress();

    Block& GetBlock() { return m_block; }
    const Block& GetBlock() const { return m_block; }

private:
    const char* m_name;
    InputActionSlotMap& m_slots;
    Block m_block;
};

static_assert(sizeof(SuperBananaTrigger::Block) == 28, "the super banana block is 28 bytes");
static_assert(offsetof(SuperBananaTrigger::Block, handlerId) == 20, "handler id");
static_assert(offsetof(SuperBananaTrigger::Block, inputSlot) == 24, "input slot");

#define HUX_SUPER_BANANA_CLASS(Name)                                                                         \
    extern const CLSID CLSID_##Name;                                                                         \
    class Name : public MissilePayload                                                                       \
    {                                                                                                        \
    public:                                                                                                  \
        using Block = SuperBananaTrigger::Block;                                                             \
        static constexpr const char* kHandlerName = #Name;                                                   \
                                                                                                             \
        void Initialise() override;                                                                          \
        float Update(float gameTime) override;                                                               \
        HUX_SNAPSHOT_BLOCK_SLOTS                                                                             \
        void PostSnapshotLoad() override;                                                                    \
        void Kill() override;                                                                                \
        uint32_t GetSourceEquip() override;                                                                  \
        void Deploy(const PayloadSpawnDesc& description) override;                                           \
                                                                                                             \
        const Block& GetTriggerBlock() const { return m_trigger.GetBlock(); }                                \
        Block& TriggerBlock() { return m_trigger.GetBlock(); }                                               \
        static InputActionSlotMap& ActionSlots();                                                            \
                                                                                                             \
        static IXUnknown* Create();                                                                          \
        static HuxClass* GetStaticClass();                                                                   \
                                                                                                             \
    protected:                                                                                               \
        explicit Name(HuxClass* record = GetStaticClass());                                                  \
        ~Name() override;                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);                    \
                                                                                                             \
        SuperBananaTrigger m_trigger;                                                                        \
    };

HUX_SUPER_BANANA_CLASS(SuperBananaBombPayload)
HUX_SUPER_BANANA_CLASS(SuperBananaFragmentPayload)

#undef HUX_SUPER_BANANA_CLASS
