#include "Skurls/Sound/BaseSound.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseSound = {0x9B3E57C1, 0x48D2, 0x4A6F, {0x83, 0x0C, 0xD5, 0x29, 0x6E, 0xB4, 0x17, 0xF0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "BaseSound", 0, sizeof(BaseSound), &CLSID_BaseSound, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(BaseSound::GetStaticClass());
} // namespace

HuxClass* BaseSound::GetStaticClass()
{
    static XEntityClass record(&kDescriptor, BaseEntity::GetStaticClass(), &BaseSound::CreateInstance);
    return &record;
}

IXUnknown* BaseSound::CreateInstance()
{
    return static_cast<IXSerializable*>(new BaseSound);
}

BaseSound::BaseSound(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

BaseSound* BaseSound::Create(TaskObject* parent, const char* eventName)
{
    if (parent == nullptr)
        return nullptr;
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_BaseSound, GetStaticClass(), "sound", "sound entity");
    BaseSound* sound = static_cast<BaseSound*>(task.Get());
    if (sound == nullptr)
        return nullptr;
    sound->AddRef();
    sound->m_eventName = eventName;
    parent->AddChild(sound);
    return sound;
}

bool BaseSound::IsPlaying()
{
    return m_playing;
}

void BaseSound::Play()
{
    m_playing = true;
}

void BaseSound::Stop(int32_t)
{
    m_playing = false;
}

void BaseSound::SetParameter(const char*, float) {}

void BaseSound::PlayAt(float x, float y)
{
    SetPosition(x, y);
    Play();
}

void BaseSound::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}
