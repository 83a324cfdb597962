/*
 * Loads the particle effects at birth and answers lookups until death. The list file names the
 * effect files; each is parsed into a scratch array and then turned into a description at the
 * front of a linked list. The emitter files it names are loaded once into a template table shared
 * by the effects, and descriptions refer to them by index, so a slot must keep its place. The
 * scratch array is reused, so one effect has to be finished before the next is read. The shader
 * bundle comes last and becomes the particle service's render root.
 */
#include "Skurls/Render/ParticleMan.h"

#include <cstring>
#include <memory>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Runtime/RT_Message.h"
#include "WorldSystem/Runtime/WS_ParticleEffectList.h"
#include "WorldSystem/Runtime/WS_TextLines.h"
#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XBase/IXStorage.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XBase/XServiceClass.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XTask/Message.h"
#include "XTask/TaskHandle.h"
#include "XTask/TaskManager.h"

const CLSID CLSID_ParticleMan = {
    0x0006F993, 0x4BC4, 0x41BE, {0xB3, 0xCB, 0xB3, 0x1C, 0x71, 0x65, 0xCF, 0x1A}};

HUX_GAME_CLASS_RECORD(ParticleMan, XServiceClass, Service)

namespace
{
constexpr const char* kFileKey = "File = ";
constexpr const char* kDelayKey = "Delay = ";
constexpr const char* kNameKey = "Name = ";
// Both key lengths must match their keys: the value is cut at this offset from the start of the
// line, so "Delay = 250" leaves "250".
constexpr size_t kFileKeyLength = 7;
constexpr size_t kDelayKeyLength = 8;
constexpr size_t kExtensionLength = 4; // ".txt"

// The file's bytes, or null (logged) when it cannot be read or its name could leave the mount.
using FileBytes = std::unique_ptr<uint8_t, void (*)(uint8_t*)>;

FileBytes ReadParticleFile(const char* name, uint32_t& length, const char* what)
{
    length = 0;
    // The name is checked before a path is built from it, so a refused name never reaches the file
    // system.
    if (!WS_IsSafeParticleName(name))
    {
        GameLogError("particles: %s \"%s\" is not a name inside the particle folder; not opened", what, name);
        return {nullptr, [](uint8_t*) {}};
    }
    // An empty file reads as one holding nothing, not as a missing one.
    static uint8_t s_empty = 0;
    XFile file;
    uint8_t* read = nullptr;
    if (FAILED(file.Open(WS_ParticlePath(name).c_str(), kXStorage_Read)) || !WS_ReadOpenFile(file, read, length))
    {
        GameLogError("particles: %s \"%s\" could not be read", what, name);
        return {nullptr, [](uint8_t*) {}};
    }
    file.Close();
    // The static byte is not heap memory, so its deleter does nothing. Callers can thus take null
    // to mean failure only.
    if (read == nullptr)
        return {&s_empty, [](uint8_t*) {}};
    return {read, [](uint8_t* bytes) { delete[] bytes; }};
}

// A line as the particle files hold it: at most 255 characters, kept whole (a longer one is
// refused rather than cut, since a cut name would open another file).
bool FitsLine(size_t length, const char* file, bool& reported)
{
    // 255 characters pass and 256 do not, which leaves room for the terminator in a 256-byte
    // buffer. The flag belongs to the caller, so each file read logs this once.
    if (length <= ParticleMan::kMaxLineLength)
        return true;
    if (!reported)
        GameLogError("particles: \"%s\" has a line of more than %zu characters; such lines are skipped", file,
                     ParticleMan::kMaxLineLength);
    reported = true;
    return false;
}

bool Contains(const std::string& line, const char* key)
{
    return line.find(key) != std::string::npos;
}

void CopyName(char* to, size_t size, const char* from, size_t length)
{
    // Cuts to the buffer and always terminates: size 256 with length 300 copies 255. The size must
    // be at least 1, or size - 1 would wrap.
    length = length < size - 1 ? length : size - 1;
    std::memcpy(to, from, length);
    to[length] = 0;
}
} // namespace

ParticleMan::ParticleMan() : PublishedService(GetStaticClass()), m_list(new ListEntry[kMaxListEntries]())
{
    if (IXStorage* storage = GetDefaultStorage())
        storage->SetMount("particles", "bootCommon:/Particles/", nullptr);
}

// A death message may have emptied the list already; OnDeath then finds it null and does nothing.
// The service's root is cleared only while it is still this object's, so one set by others stays.
ParticleMan::~ParticleMan()
{
    OnDeath();
    // The service holds the shader root without a reference.
    if (ParticleService* service = ParticleService::GetInstance(); service != nullptr && m_shaderRoot &&
                                                                   service->GetRenderRoot() == m_shaderRoot.Get())
        service->SetRenderRoot(nullptr);
    for (HuxPtr<XParticleEmitter>& templ : m_templates)
        templ.Reset();
}

uint32_t ParticleMan::HashName(const char* name)
{
    return WS_MessageNameHash(name != nullptr ? name : "");
}

const ParticleEffectDesc* ParticleMan::FindEffect(const char* name) const
{
    return FindEffectByHash(HashName(name));
}

const ParticleEffectDesc* ParticleMan::FindEffectByHash(uint32_t hash) const
{
    // Only hashes are compared. The newest description comes first, so of two with the same hash
    // the one added last is found.
    for (const ParticleEffectDesc* desc = m_effects; desc != nullptr; desc = desc->next)
        if (desc->hash == hash)
            return desc;
    return nullptr;
}

XParticleEmitter* ParticleMan::GetTemplate(uint32_t index) const
{
    // Indices come from descriptions; one past the table would be a corrupted description.
    return index < m_templateCount ? m_templates[index].Get() : nullptr;
}

void ParticleMan::SetDetailLevel(float level)
{
    // Caps the level at 1: 1.5 becomes 1 and 0.25 stays. A NaN fails the comparison and becomes 1
    // as well.
    level = level < 1.0f ? level : 1.0f;
    if (ParticleService* service = ParticleService::GetInstance())
        service->SetRateModifier(level);
    ApplyDetailLevel(level);
}

void ParticleMan::ApplyDetailLevel(float level)
{
    // An unchanged level skips the walk over the table. Templates loaded later are not reached
    // here; they take m_detailLevel when they are made.
    if (level == m_detailLevel)
        return;
    m_detailLevel = level;
    for (uint32_t i = 0; i < m_templateCount; ++i)
        if (m_templates[i])
            m_templates[i]->m_rateModifier = level;
}

float ParticleMan::UpdateScheduled(float)
{
    return kTaskLogicStep;
}

int32_t ParticleMan::HandleMessage(Message* message)
{
    if (message != nullptr && message->Type == kTaskMsg_Birth)
    {
        // The base goes first: if it refuses the birth, nothing is loaded. On success the message
        // is not passed to it again.
        if (PublishedService::HandleMessage(message) < 0)
            return static_cast<int32_t>(E_FAIL);
        OnBirth();
        return 0;
    }
    // Frees the descriptions before the base sees the message. Templates and shader root stay
    // until the destructor.
    if (message != nullptr && message->Type == kTaskMsg_Death)
        OnDeath();
    return PublishedService::HandleMessage(message);
}

void ParticleMan::OnBirth()
{
    // Must come first: setting the detail level and handing over the shader root both need the
    // service instance.
    StartParticleService();
    if (GameApp* app = GameApp::GetGameInstance())
        SetDetailLevel(app->GetSettings().ParticleDensity);
    // Templates loaded below start with this value, not with the density set above, as
    // FindOrLoadTemplate copies it into each new one.
    m_detailLevel = 1.0f;
    ReadList();
    for (uint32_t i = 0; i < m_listCount; ++i)
        AddEffect(m_list[i].file);
    LoadShaderBundle();
}

// Pointers handed out by FindEffect are invalid after this.
void ParticleMan::OnDeath()
{
    while (m_effects != nullptr)
    {
        ParticleEffectDesc* desc = m_effects;
        // The head moves on before the delete, because next lives in the description being freed.
        m_effects = desc->next;
        delete desc;
    }
}

void ParticleMan::StartParticleService()
{
    // The application normally starts it; it is made here only when there is none.
    if (ParticleService::GetInstance() != nullptr)
        return;
    TaskManager* tasks = TaskManager::GetInstance();
    IXUnknown* made = HuxCreateInstance(&CLSID_ParticleService);
    HuxPtr<ParticleService> service;
    if (made != nullptr)
        service = static_cast<ParticleService*>(static_cast<IXSerializable*>(made));
    // AddTask runs only when both the manager and the service exist, since the tests before it end
    // the expression early. A failure is logged and the birth goes on.
    if (tasks == nullptr || !service || tasks->AddTask(service, kTaskHandle_Root) == kTaskHandle_None)
        GameLogError("particles: the particle service could not be started; no particle will be drawn");
}

void ParticleMan::ReadList()
{
    m_listCount = 0;
    uint32_t length = 0;
    const FileBytes bytes = ReadParticleFile(kListFile, length, "the effect list");
    if (bytes == nullptr)
        return;
    bool longReported = false;
    WS_ForEachLine(reinterpret_cast<const char*>(bytes.get()), length, [&](const char* start, size_t size) {
        // Returning true moves on to the next line; false ends the walk.
        if (!FitsLine(size, kListFile, longReported))
            return true;
        const std::string line(start, size);
        const size_t extension = line.find(".txt");
        // An empty line is dropped here too: it has no extension.
        if (line[0] == '/' || extension == std::string::npos)
            return true;
        if (m_listCount == kMaxListEntries)
        {
            GameLogError("particles: \"%s\" lists more than %u effects; the rest are left out", kListFile,
                         kMaxListEntries);
            return false;
        }
        // Keeps the text up to and including the first ".txt" and drops the rest: "fire.txt 2" is
        // stored as "fire.txt". AddEffect relies on that ending.
        CopyName(m_list[m_listCount++].file, kMaxLineLength + 1, start, extension + kExtensionLength);
        return true;
    });
}

bool ParticleMan::ReadEffectFile(const char* listEntry)
{
    // The scratch array still holds the previous effect. Delays are cleared because a file may
    // give none; names are overwritten as records are taken.
    m_scratchCount = 0;
    for (ScratchEmitter& record : m_scratch)
        record.delay = 0;
    uint32_t length = 0;
    const FileBytes bytes = ReadParticleFile(listEntry, length, "effect file");
    if (bytes == nullptr)
        return false;
    bool longReported = false;
    bool earlyDelayReported = false;
    WS_ForEachLine(reinterpret_cast<const char*>(bytes.get()), length, [&](const char* start, size_t size) {
        if (start[0] == '/')
            return true;
        // Once the emitters are all read, the next line that is not a comment ends the file.
        if (m_scratchCount == ParticleEffectDesc::kMaxEmitters)
            return false;
        if (!FitsLine(size, listEntry, longReported))
            return true;
        const std::string line(start, size);
        if (Contains(line, kFileKey))
        {
            // The check for a full array above keeps this index in range. The new record is the
            // one that following delay lines apply to.
            ScratchEmitter& record = m_scratch[m_scratchCount++];
            // "File = a.b" has 10 characters and gives "a.b"; the bare key has 7 and gives an
            // empty name.
            const size_t from = size > kFileKeyLength ? kFileKeyLength : size;
            CopyName(record.file, sizeof(record.file), start + from, size - from);
        }
        else if (!Contains(line, kNameKey) && Contains(line, kDelayKey))
        {
            if (m_scratchCount == 0)
            {
                if (!earlyDelayReported)
                    GameLogError("particles: \"%s\" gives a delay before its first emitter; it is ignored",
                                 listEntry);
                earlyDelayReported = true;
                return true;
            }
            // The delay goes to the latest emitter, so its line must follow that emitter's file
            // line; of several, the last one counts.
            m_scratch[m_scratchCount - 1].delay =
                WS_ParseDelayMilliseconds(size > kDelayKeyLength ? line.c_str() + kDelayKeyLength : "");
        }
        return true;
    });
    // A readable file without emitters still succeeds, and AddEffect lists it with a count of 0.
    return true;
}

void ParticleMan::AddEffect(const char* listEntry)
{
    if (!ReadEffectFile(listEntry))
        return;
    ParticleEffectDesc* desc = new ParticleEffectDesc;
    const size_t nameLength = std::strlen(listEntry);
    // Needs an entry that ends in ".txt", or the subtraction would cut the name or wrap:
    // "fire.txt" has 8 characters and leaves "fire". The hash is taken from this short name, so
    // lookups must leave the extension out.
    CopyName(desc->name, sizeof(desc->name), listEntry, nameLength - kExtensionLength);
    desc->hash = HashName(desc->name);
    for (uint32_t j = 0; j < m_scratchCount; ++j)
    {
        uint32_t index = 0;
        // Fails only when the table is full. The emitters stored so far are kept, and the count
        // rises with each one, so it never covers an unfilled entry.
        if (!FindOrLoadTemplate(m_scratch[j].file, index))
            break;
        desc->emitters[j] = {index, m_scratch[j].delay};
        desc->emitterCount = j + 1;
    }
    desc->next = m_effects;
    m_effects = desc;
}

bool ParticleMan::FindOrLoadTemplate(const char* file, uint32_t& index)
{
    // Effects naming the same emitter file share one slot. The match is by hash alone.
    const uint32_t hash = HashName(file);
    for (uint32_t i = 0; i < m_templateCount; ++i)
    {
        if (m_templateHashes[i] == hash)
        {
            index = i;
            return true;
        }
    }
    if (m_templateCount == kMaxTemplates)
    {
        if (!m_templatesFullReported)
            GameLogError("particles: more than %u emitter files; \"%s\" and the later ones are left out",
                         kMaxTemplates, file);
        m_templatesFullReported = true;
        return false;
    }
    HuxPtr<XParticleEmitter> templ;
    IXSerializable* read = nullptr;
    if (!WS_IsSafeParticleName(file))
        GameLogError("particles: emitter file \"%s\" is not a name inside the particle folder; not opened", file);
    else if (FAILED(HuxReadObjectFromFile(WS_ParticlePath(file).c_str(), &read, nullptr)) || read == nullptr)
        GameLogError("particles: emitter file \"%s\" could not be loaded", file);
    // Lets go of the object read when the function ends; the table keeps a clone.
    HuxPtr<IXSerializable> loaded;
    loaded.Attach(read);
    if (XParticleEmitter* emitter = loaded ? XSCast<XParticleEmitter>(loaded.Get()) : nullptr)
        templ = XSCast<XParticleEmitter>(emitter->Clone());
    else if (loaded)
        GameLogError("particles: emitter file \"%s\" holds no emitter", file);
    // ApplyDetailLevel reaches only templates already in the table, so a new one takes the current
    // level here.
    if (templ)
        templ->m_rateModifier = m_detailLevel;
    // A file that failed to load takes a slot too, with a null template. Its hash is then found
    // next time, so it is neither read nor logged again, and GetTemplate returns null for it.
    index = m_templateCount++;
    m_templates[index] = templ;
    m_templateHashes[index] = hash;
    return true;
}

void ParticleMan::LoadShaderBundle()
{
    IXSerializable* read = nullptr;
    if (FAILED(HuxReadObjectFromFile(kShaderBundlePath, &read, nullptr)) || read == nullptr)
    {
        GameLogError("particles: the shader bundle \"%s\" could not be loaded; no particle will be drawn",
                     kShaderBundlePath);
        return;
    }
    HuxPtr<IXSerializable> loaded;
    loaded.Attach(read);
    XGroup* root = XSCast<XGroup>(loaded.Get());
    if (root == nullptr)
    {
        GameLogError("particles: the shader bundle \"%s\" holds no group", kShaderBundlePath);
        return;
    }
    // The member keeps the clone alive for the service, which is why the destructor withdraws it
    // there.
    m_shaderRoot = XSCast<XGroup>(root->Clone());
    if (ParticleService* service = ParticleService::GetInstance())
        service->SetRenderRoot(m_shaderRoot);
    // Reached once the file has loaded and held a group, even if there is no service to take the
    // root.
    m_shaderBundleLoaded = 1;
}
