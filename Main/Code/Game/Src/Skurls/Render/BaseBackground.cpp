/*
 * Builds the theme's scenery and plays animations on it. Build turns the numbered sections of the
 * theme's "Background" entry into records, each with a mesh, a sound and a table of animation
 * entries. Update then walks the records, and StepRecord decides for each whether to wait, stop,
 * or start an entry that fits the state mask and the event. A request lasts for one update unless
 * the busy flag holds it until all records are idle. Releasing the meshes sets the record count to
 * zero, which leaves later updates nothing to step.
 */
#include "Skurls/Render/BaseBackground.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/RenderLayerNames.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/GeneralRandom.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseBackground = {
    0x5B0E8C41, 0x2A7D, 0x4C19, {0x8E, 0x33, 0x61, 0xD4, 0x0F, 0x9A, 0x27, 0xB5}};

HUX_GAME_CLASS_RECORD(BaseBackground, XEntityClass, BaseEntity)

namespace
{
constexpr float kScaleEpsilon = 1e-9f;
// A draw r = (n mod 1001) x 0.001 makes a rare animation due when r <= 0.005: compared on the
// integer, so that n = 5 counts as the real numbers say (in floats 5 x 0.001 lies above 0.005).
constexpr uint32_t kDrawRange = 1001;
// Remainders 0 to 5 are due: six of 1001, or about 0.6 percent of the draws.
constexpr uint32_t kRareDraws = 5;
constexpr uint32_t kPlayOnce = 2;
constexpr float kPlaySpeed = 1.0f;

// Gives an empty string, never null, for a missing, unreadable or null value, so callers can look
// at the first character without a check.
const char* Text(const HuxScript::Datum* section, const char* name)
{
    const HuxScript::Datum* value = section->Find(name);
    const char* text = nullptr;
    if (value == nullptr || FAILED(HuxScript::AsText(value, &text)) || text == nullptr)
        return "";
    return text;
}

// A missing or unreadable number counts as 0, even if a failed conversion has written something
// into the local.
float Number(const HuxScript::Datum* section, const char* name)
{
    float value = 0.0f;
    if (const HuxScript::Datum* found = section->Find(name))
        if (FAILED(HuxScript::ToNumber(found, &value)))
            value = 0.0f;
    return value;
}

// Unlike Number, this leaves the target as it was when the value is missing or unreadable, so an
// entry keeps its default. The local keeps a failed conversion from touching the target.
template <class T> void ReadNumber(const HuxScript::Datum* section, const char* name, T* out)
{
    if (const HuxScript::Datum* found = section->Find(name))
    {
        T value{};
        if (SUCCEEDED(HuxScript::ToNumber(found, &value)))
            *out = value;
    }
}

// "<prefix><n>": the numbered sections, "Mesh1", "Mesh2", ...
std::string Numbered(const char* prefix, uint32_t number)
{
    return std::string(prefix) + std::to_string(number);
}

// The mesh name: the first literal "%d" of the theme's text stands for the background index.
// Themes can be made by players, so the text is never used as a format.
std::string MeshName(const char* text, uint32_t index)
{
    // "Hill%d_%d" with index 3 becomes "Hill3_%d"; a text without the marker comes back unchanged.
    std::string name(text);
    const size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(index));
    return name;
}
} // namespace

// BackgroundMan casts the result back by the same path, through IXSerializable, so the two casts
// must change together.
IXUnknown* BaseBackground::Create()
{
    return static_cast<IXSerializable*>(new BaseBackground);
}

BaseBackground::BaseBackground(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass()), m_draw(&GeneralRandom::GetUint)
{
}

BaseBackground::~BaseBackground()
{
    ReleaseMeshes();
}

void BaseBackground::Initialise()
{
    BaseEntity::Initialise();
    // Build returns early when the theme has no background; the zero set here then keeps Update
    // from stepping old records.
    m_meshCount = 0;
    m_eventCode = -1;
    m_eventRequested = 0;
    m_stopRequested = 0;
    m_busy = 0;
    Build();
}

void BaseBackground::Build()
{
    HuxScript::Datum* theme = ThemeMan::GetCurrentThemeDatum();
    const HuxScript::Datum* background = theme != nullptr ? theme->Find("Background") : nullptr;
    if (background == nullptr)
        return;
    m_extraOffset = 0.0f;
    GameVars::ToFloat("Camera.ExtraBackgroundOffset", &m_extraOffset);
    bool disabled = false;
    GameVars::ToBool("?DisableBackground", &disabled);
    m_meshCount = 0;

    XVector2f customOffset = MatchSpec::GetBackgroundOffset();
    XVector2f customScale = MatchSpec::GetBackgroundScale();
    // One bad axis resets both: a scale of 2 by 0 becomes 1 by 1, not 2 by 1. Negative scales are
    // replaced too.
    if (customScale.x < kScaleEpsilon || customScale.y < kScaleEpsilon)
        customScale = {1.0f, 1.0f};
    bool noCustom = false;
    GameVars::ToBool("DisableCustomBackgrounds", &noCustom);
    if (noCustom)
    {
        customOffset = {0.0f, 0.0f};
        customScale = {1.0f, 1.0f};
    }
    const uint32_t index = MatchSpec::GetBackgroundIndex() != 0 ? MatchSpec::GetBackgroundIndex() : 1;

    // The section number and the record count run apart. With Mesh1, a Mesh2 that names no mesh,
    // and Mesh3, records 0 and 1 come from sections 1 and 3. The first missing number ends the
    // loop, so a Mesh5 after a gap at 4 is not read.
    for (uint32_t number = 1; !disabled && m_meshCount < kMaxMeshes; ++number)
    {
        const HuxScript::Datum* section = background->Find(Numbered("Mesh", number).c_str());
        if (section == nullptr)
            break;
        const char* mesh = Text(section, "Mesh");
        if (mesh[0] == 0)
            continue;
        Record& record = m_records[m_meshCount];
        const char* scene = Text(section, "Scene");
        // "Locator" would hang this mesh under the first one's instance, but neither has an
        // instance before a render update loads them, so at build time there is nothing to join.
        const float position[3] = {Number(section, "Offset.x") + customOffset.x,
                                   Number(section, "Offset.y") + customOffset.y,
                                   Number(section, "Offset.z") + m_extraOffset};
        const float scale[3] = {Number(section, "Scale.x") * customScale.x, Number(section, "Scale.y") * customScale.y,
                                Number(section, "Scale.z")};

        record.mesh.Reset();
        if (IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_BaseMesh))
            record.mesh = static_cast<BaseMesh*>(static_cast<IXSerializable*>(made));
        // The slot can still hold a sound from an earlier build, or from a section whose mesh
        // could not be made, since that slot is used again. It has to leave the tree before the
        // pointer lets go of it.
        if (record.sound)
            TaskMan::DetachChild(this, record.sound.Get());
        record.sound.Reset();
        record.sound.Attach(BaseSound::Create("", this));
        // The scenery's draws are this machine's own: its sounds and meshes reach no checksum.
        if (record.sound)
            record.sound->DisableSnapshot();
        record.entryCount = 0;
        record.currentEntry = kNoEntry;
        record.delay = 0;
        // The slot is not counted, so the next section fills it again.
        if (!record.mesh)
            continue;
        record.mesh->DisableSnapshot();
        AddChild(record.mesh.Get());
        record.mesh->SetMeshName(MeshName(mesh, index).c_str());
        // A scene name without a known layer leaves the mesh in the render pass it already has.
        if (const char* pass = FindRenderLayerName(scene))
            record.mesh->SetRenderPass(pass);
        record.mesh->SetPosition(position[0], position[1], position[2]);
        record.mesh->SetScale(scale[0], scale[1], scale[2]);

        for (uint32_t a = 1; record.entryCount < kMaxEntries; ++a)
        {
            const HuxScript::Datum* animation = section->Find(Numbered("Animation", a).c_str());
            if (animation == nullptr)
                break;
            Entry& entry = record.entries[record.entryCount];
            // The slot may hold values of an animation turned down below, and ReadNumber does not
            // overwrite a field the theme leaves out, so the defaults are put back first.
            entry = Entry();
            entry.soundName = Text(animation, "SoundName");
            ReadNumber(animation, "State", &entry.stateMask);
            ReadNumber(animation, "EventCode", &entry.eventCode);
            bool interruptible = true;
            if (const HuxScript::Datum* found = animation->Find("Interruptible"))
                HuxScript::ToBool(found, &interruptible);
            entry.interruptible = interruptible ? 1 : 0;
            entry.animation = record.mesh->GetAnimationIndex(Text(animation, "Name"));
            // An animation the mesh does not have gives a negative index; the count stays, and the
            // next one overwrites this slot.
            if (entry.animation >= 0)
                ++record.entryCount;
        }
        ++m_meshCount;
    }
}

float BaseBackground::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    // A local copy: when a record turns the idle event into the rare one, the records after it in
    // this update see the change, but m_eventCode does not.
    int32_t event = m_eventCode;
    uint32_t idle = 0;
    for (uint32_t i = 0; i < m_meshCount; ++i)
    {
        bool wasIdle = false;
        StepRecord(m_records[i], gameTime, &event, &wasIdle);
        idle += wasIdle ? 1 : 0;
    }
    // While busy, no record starts anything and the request is kept. Once all are idle the flag
    // drops, the next update can act on the request, and that update clears it.
    if (m_busy != 0)
    {
        if (idle == m_meshCount)
            m_busy = 0;
    }
    else
    {
        m_eventRequested = 0;
        m_stopRequested = 0;
        m_eventCode = 0;
    }
    return 1.0f;
}

void BaseBackground::StepRecord(Record& record, float gameTime, int32_t* event, bool* idle)
{
    BaseMesh* mesh = record.mesh.Get();
    if (mesh == nullptr)
        return;
    bool eligible = true;
    if (mesh->IsAnyAnimationPlaying())
    {
        if (m_stopRequested != 0)
        {
            // A stopped record is not counted as idle in this update; that waits until a later one
            // finds nothing playing.
            if (record.currentEntry != kNoEntry)
                StopCurrent(record);
            return;
        }
        // Without a request a playing animation runs on. With no current entry there is nothing in
        // the table to judge it by, so it is left alone too.
        if (m_eventRequested == 0 || record.currentEntry == kNoEntry)
            return;
        eligible = record.entries[record.currentEntry].interruptible != 0;
    }
    else
    {
        if (record.delay < 0)
        {
            // A negative delay counts up by one per update: -3 holds the record for three updates,
            // and the fourth goes on to draw.
            ++record.delay;
            return;
        }
        const uint32_t r = m_draw() % kDrawRange;
        // Time alone also makes a rare animation due, once the record's interval has passed. Both
        // are restarted here even if no entry then fits the rare event.
        if (*event == kEventIdle && (r <= kRareDraws || gameTime - record.lastRareTime >= record.rareInterval))
        {
            record.lastRareTime = gameTime;
            record.rareInterval = kRareInterval;
            *event = kEventRare;
        }
        record.delay = 0;
        *idle = true;
    }
    // An idle record has already reported itself above, so Update can count it even while the busy
    // flag blocks a start.
    if (!eligible || m_busy != 0)
        return;
    uint32_t chosen[kMaxEntries];
    uint32_t count = 0;
    // An entry fits if it shares at least one state bit and has exactly this event: a mask of 6
    // fits state 2 but not state 1.
    for (uint32_t e = 0; e < record.entryCount; ++e)
        if ((record.entries[e].stateMask & m_stateMask) != 0 && record.entries[e].eventCode == *event)
            chosen[count++] = e;
    // Leaves a playing animation untouched when nothing can replace it, and keeps the remainder
    // below from dividing by zero.
    if (count == 0)
        return;
    const uint32_t k = m_draw();
    // Must run before currentEntry is overwritten, because StopCurrent finds the old animation
    // through it.
    if (record.currentEntry != kNoEntry)
        StopCurrent(record);
    // With entries 1, 4 and 6 chosen and a draw of 8, 8 mod 3 is 2, which picks entry 6.
    const uint32_t pick = chosen[k % count];
    const Entry& entry = record.entries[pick];
    mesh->SetAnimationByIndex(entry.animation, false, false, kPlayOnce, 0, kPlaySpeed, 0.0f);
    mesh->StartAnimation(entry.animation);
    record.currentEntry = pick;
    if (record.sound && !entry.soundName.IsEmpty())
    {
        record.sound->SetEventName(entry.soundName);
        record.sound->Play(0);
    }
}

// Needs a current entry, since it indexes the table with it; both calls in StepRecord test for
// kNoEntry first.
void BaseBackground::StopCurrent(Record& record)
{
    record.mesh->StopAnimation(record.entries[record.currentEntry].animation);
    record.currentEntry = kNoEntry;
    if (record.sound && record.sound->IsPlaying())
        record.sound->Stop(0);
}

// Goes over all slots, not only the counted ones. It can run twice, on detaching and on
// destruction; the second time the pointers are empty. The reload request has to come before the
// pointer is given up.
void BaseBackground::ReleaseMeshes()
{
    for (Record& record : m_records)
    {
        if (record.mesh)
            record.mesh->RequestReload();
        record.mesh.Reset();
    }
    m_meshCount = 0;
}

void BaseBackground::OnDetached()
{
    BaseEntity::OnDetached();
    ReleaseMeshes();
}
