/*
 * Registers RandomSound and RandomStereoSound with the class system and builds them through their
 * CreateInstance factories. The stereo entity owns its two BaseSound members outright, so it
 * passes initialise, update and detach on to both of them itself. For each class the saved block
 * adds one byte, m_variantState, to what its base class saves.
 */
#include "Skurls/Sound/RandomSound.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_RandomSound = {0x4F1A0C6E, 0x2B7D, 0x4E93, {0x9A, 0x51, 0x0C, 0x7E, 0x33, 0xD8, 0x6B, 0x12}};
const CLSID CLSID_RandomStereoSound = {
    0x7C2E91B4, 0x5D08, 0x4A3F, {0xB6, 0x2D, 0x81, 0x4F, 0x9E, 0x07, 0xC5, 0x3A}};

namespace
{
constexpr HuxClassDescriptor kRandomDescriptor = {
    "RandomSound", 0, sizeof(RandomSound), &CLSID_RandomSound, &g_GameModule, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kStereoDescriptor = {
    "RandomStereoSound", 0, sizeof(RandomStereoSound), &CLSID_RandomStereoSound, &g_GameModule, 0, 0, 0,
    nullptr};
// Registration runs during static initialisation. GetStaticClass keeps its record in a
// function-local static, so the record is built on first call and its parent's record is fetched
// before it.
HuxClassRegistrar s_randomRegistrar(RandomSound::GetStaticClass());
HuxClassRegistrar s_stereoRegistrar(RandomStereoSound::GetStaticClass());
} // namespace

// The byte first, then the whole sound (its block and the task part).
HUX_SNAPSHOT_BLOCK_DEFINE(RandomSound, BaseSound, &m_variantState)
HUX_SNAPSHOT_BLOCK_DEFINE(RandomStereoSound, BaseEntity, &m_variantState)

HuxClass* RandomSound::GetStaticClass()
{
    static XEntityClass record(&kRandomDescriptor, BaseSound::GetStaticClass(), &RandomSound::CreateInstance);
    return &record;
}

IXUnknown* RandomSound::CreateInstance()
{
    return static_cast<IXSerializable*>(new RandomSound);
}

RandomSound::RandomSound() : BaseSound(GetStaticClass()) {}

HuxClass* RandomStereoSound::GetStaticClass()
{
    static XEntityClass record(&kStereoDescriptor, BaseEntity::GetStaticClass(),
                               &RandomStereoSound::CreateInstance);
    return &record;
}

IXUnknown* RandomStereoSound::CreateInstance()
{
    return static_cast<IXSerializable*>(new RandomStereoSound);
}

RandomStereoSound::RandomStereoSound() : BaseEntity(GetStaticClass()) {}

// The body runs before the members' own destructors, so both sounds are still whole when they are
// unlinked. One with a null m_pLiveClass is on no list and is skipped.
RandomStereoSound::~RandomStereoSound()
{
    // The embedded sounds are never released, which is where an object leaves its class's list
    // of live objects: they leave it here, or the list would keep them past their storage.
    for (BaseSound* sound : {&m_right, &m_left})
        if (sound->m_pLiveClass != nullptr)
            HuxUnlinkLiveInstance(sound);
}

void RandomStereoSound::Initialise()
{
    BaseEntity::Initialise();
    m_left.Initialise();
    m_right.Initialise();
}

float RandomStereoSound::Update(float gameTime)
{
    m_left.UpdateSound();
    m_right.UpdateSound();
    return BaseEntity::Update(gameTime);
}

void RandomStereoSound::OnDetached()
{
    // Both sounds detach before the entity does, while their owner is still attached.
    m_left.DetachSound();
    m_right.DetachSound();
    BaseEntity::OnDetached();
}
