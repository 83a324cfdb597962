// The fragmenting bombs and their fragments: cluster, banana and mortar bombs, the static mortar's
// shell and the Ming vase burst into a spray of fragments when they explode (chain on
// explosion), and the fragments fly as missiles that go off on contact. Apart from the static
// mortar shell's trail at launch none has behaviour of its own: each constructor sets the missile
// (or, for the vase, the dynamite) up, and the equipment row named by GetSourceEquip gives the
// rest. None adds a field, so each saves exactly its base's blocks.
#pragma once

#include <cstdint>

#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Payload/MissilePayload.h"

namespace FragmentingGroups
{
// Land, the creature groups but the riders, crates, sentry guns, magnets, drums, vehicles, guns.
constexpr uint32_t kSetA = 0xC473E;
// Set A without the ropers, with the ocean.
constexpr uint32_t kSetB = 0xCC71E;
// Set A without the sentry guns.
constexpr uint32_t kSetC = 0xC453E;
} // namespace FragmentingGroups

// One configured class: its source equipment and the engine's boilerplate.
#define HUX_FRAGMENTING_PAYLOAD_CLASS(Name, Base)                                                            \
    extern const CLSID CLSID_##Name;                                                                         \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        uint32_t GetSourceEquip() override;                                                                  \
        static IXUnknown* Create();                                                                          \
        static HuxClass* GetStaticClass();                                                                   \
                                                                                                             \
    protected:                                                                                               \
        explicit Name(HuxClass* record = GetStaticClass());                                                  \
        ~Name() override;                                                                                    \
    };

HUX_FRAGMENTING_PAYLOAD_CLASS(ClusterBombPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(ClusterFragmentPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(ClusterFragmentMk2Payload, ClusterFragmentPayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(MingVaseFragmentPayload, ClusterFragmentPayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(BananaBombPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(BananaFragmentPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(MortarPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(MortarFragmentPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(StaticMortarFragmentPayload, MissilePayload)
HUX_FRAGMENTING_PAYLOAD_CLASS(MingVasePayload, DynamitePayload)

#undef HUX_FRAGMENTING_PAYLOAD_CLASS

// The static mortar gun's shell: a mortar shell along its flight whose trail starts at launch.
extern const CLSID CLSID_StaticMortarPayload;
class StaticMortarPayload : public MissilePayload
{
public:
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticMortarPayload(HuxClass* record = GetStaticClass());
    ~StaticMortarPayload() override;
};
