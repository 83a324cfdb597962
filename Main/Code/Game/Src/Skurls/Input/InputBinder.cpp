/*
 * Maps actions to the mappers that compute their values from input sources, and converts those
 * bindings to and from datum trees. Each mapper sits in the slot of its action's index, so reading
 * a value is a direct lookup, while names are resolved through the action table. Loading reads a
 * binding's mapper tree recursively and stores it only if the whole tree was read; saving writes
 * each binding under its action's name. The lists of sources are caches, filled on demand and
 * checked against one change count that all binders share.
 */
#include "Skurls/Input/InputBinder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"

namespace
{
// One slot per action and the one beyond them that the users size their binders to.
constexpr uint32_t kMaxSlots = kMaxInputActions + 1;

// Counts the changes to what any binder or mapper reads; 0 is never a count, so a binder that
// has collected nothing yet always collects.
std::atomic<uint64_t> g_sourceChanges{1};

// Relaxed order is enough because the count is only compared for equality; no other data is
// published through it.
uint64_t SourceChanges()
{
    return g_sourceChanges.load(std::memory_order_relaxed);
}

const HuxScript::Datum* ChildNamed(const HuxScript::Datum* datum, const char* name)
{
    return datum->FindNext(name, nullptr);
}

// A bound of a Map datum: a finite real number, or 0 and false. Binders come from save data:
// a bound that is not a number, or overflows, must not reach the line's division.
bool ReadBound(const HuxScript::Datum* datum, const char* name, float* out)
{
    *out = 0.0f;
    const HuxScript::Datum* child = ChildNamed(datum, name);
    if (child == nullptr)
        return false;
    const HuxScript::Token value = child->GetValue();
    const int32_t kind = value.GetKind();
    // The kind is checked first because strtod turns text that is no number into 0, which would
    // pass for a real bound.
    if (kind != HuxScript::kToken_Signed && kind != HuxScript::kToken_Unsigned && kind != HuxScript::kToken_Real)
        return false;
    const float bound = static_cast<float>(std::strtod(value.GetText(), nullptr));
    // Text such as 1e999 is a number by kind but comes out of strtod as infinity, and is refused
    // here.
    if (!std::isfinite(bound))
        return false;
    *out = bound;
    return true;
}
// A member of a Map or Xor. A member written without a value is how an absent member is saved:
// it reads back as an empty member, so a binder with half a Xor unbound survives its save.
HRESULT ReadMember(const HuxScript::Datum* member, HuxPtr<InputMapper>* out, uint32_t depth)
{
    out->Reset();
    // The out pointer is already empty, so success here means an empty member and not a failure.
    if (member->GetValueLength() == 0 && member->GetChildCount() == 0)
        return S_OK;
    return InputBinder::ReadMapper(member, out, depth);
}
} // namespace

// Only the mappers are taken over. The source lists are left out, and the copy gathers its own
// when first asked.
InputBinder::InputBinder(const InputBinder& other) : HuxAutoObject(), m_mappers(other.m_mappers) {}

InputBinder::~InputBinder() = default;

void InputBinder::NoteSourcesChanged()
{
    // Must be called whenever what a mapper reads changes. The count is shared, so one call makes
    // every binder collect again at its next query.
    g_sourceChanges.fetch_add(1, std::memory_order_relaxed);
}

// The binder's own lists hold its sources no longer than its mappers do.
void InputBinder::DropSources()
{
    NoteSourcesChanged();
    m_sources.clear();
    m_actionsReading.clear();
}

void InputBinder::EnsureSlot(uint32_t n)
{
    // Slots are only ever added. Asking for slot 5 of an empty binder makes six, the first five
    // without a mapper; an index of kMaxSlots or more is ignored, which bounds the memory used.
    if (n < kMaxSlots && n >= m_mappers.size())
        m_mappers.resize(static_cast<size_t>(n) + 1);
}

void InputBinder::SetMappingAt(uint32_t action, InputMapper* mapper)
{
    // EnsureSlot refuses the same indices without saying so, so this check is what keeps the write
    // below within the vector.
    if (action >= kMaxSlots)
        return;
    EnsureSlot(action);
    m_mappers[action] = mapper;
    // The old mapper's sources may no longer be read by anything, so the cached lists can't stay.
    DropSources();
}

HRESULT InputBinder::SetMapping(const char* action, InputMapper* mapper)
{
    const int32_t index = FindInputAction(action);
    if (index < 0)
        return E_FAIL;
    SetMappingAt(static_cast<uint32_t>(index), mapper);
    return S_OK;
}

InputMapper* InputBinder::GetMapping(uint32_t action) const
{
    return action < m_mappers.size() ? m_mappers[action].Get() : nullptr;
}

HRESULT InputBinder::GetActionValue(uint32_t action, float* value) const
{
    *value = 0.0f;
    // A slot that exists without a mapper succeeds with 0; only an index past the slots fails,
    // also with 0 written.
    if (action >= m_mappers.size())
        return E_FAIL;
    if (m_mappers[action])
        *value = m_mappers[action]->GetValue();
    return S_OK;
}

HRESULT InputBinder::GetActionValueByName(const char* action, float* value) const
{
    const int32_t index = FindInputAction(action);
    // Here the value is left untouched, unlike the failure in GetActionValue, which sets it to 0.
    if (index < 0)
        return E_FAIL;
    return GetActionValue(static_cast<uint32_t>(index), value);
}

void InputBinder::Clear()
{
    // The slots stay and only their mappers go, so actions that had a slot still read as 0 with
    // success.
    for (HuxPtr<InputMapper>& mapper : m_mappers)
        mapper.Reset();
    DropSources();
}

void InputBinder::ReplaceSource(InputSource* source)
{
    for (HuxPtr<InputMapper>& mapper : m_mappers)
    {
        if (mapper)
            mapper->ReplaceSource(source);
    }
}

void InputBinder::CollectSources(InputSourceList* list) const
{
    for (const HuxPtr<InputMapper>& mapper : m_mappers)
    {
        if (mapper)
            mapper->CollectSources(list);
    }
}

const InputSourceList& InputBinder::GetSources() const
{
    const uint64_t changes = SourceChanges();
    // Any change to any binder brings a new collection, even if this one is the same as before;
    // that costs time but never leaves a stale list.
    if (m_sourcesSeen != changes)
    {
        m_sources.clear();
        CollectSources(&m_sources);
        m_sourcesSeen = changes;
    }
    return m_sources;
}

const std::vector<uint32_t>& InputBinder::GetActionsReading(const InputSource* source) const
{
    const uint64_t changes = SourceChanges();
    // Only the last source asked about is remembered, so alternating between two sources scans all
    // the mappers every time. The returned list is reused too: a call for another source
    // overwrites it.
    if (m_actionsSeen == changes && m_readSource == source)
        return m_actionsReading;
    m_actionsReading.clear();
    InputSourceList read;
    for (uint32_t action = 0; action < m_mappers.size(); ++action)
    {
        if (!m_mappers[action])
            continue;
        read.clear();
        m_mappers[action]->CollectSources(&read);
        // An action is listed once however often its mapper reads the source, and the list is in
        // rising index order.
        if (std::find(read.begin(), read.end(), source) != read.end())
            m_actionsReading.push_back(action);
    }
    m_readSource = source;
    m_actionsSeen = changes;
    return m_actionsReading;
}

bool InputBinder::PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument)
{
    for (const HuxPtr<InputSource>& source : GetSources())
    {
        bool isConnected = false;
        bool wasReassigned = false;
        int32_t changeArgument = -1;
        // At most one change is reported per call. The sources after it are not asked, so a caller
        // that wants all changes repeats the call until it returns false. The outputs are written
        // only when it returns true.
        if (!source->TakeConnectionChange(&isConnected, &wasReassigned, &changeArgument))
            continue;
        *connected = isConnected;
        *reassigned = wasReassigned;
        *argument = changeArgument;
        return true;
    }
    return false;
}

// ---- the datum form -------------------------------------------------------------------------

HRESULT InputBinder::Load(const HuxScript::Datum* datum)
{
    if (datum == nullptr)
        return E_FAIL;
    // Any other name is taken as a single binding, whose name is the action it binds.
    if (datum->GetName() != "Binder")
        return LoadBinding(datum);
    HRESULT result = S_OK;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
    {
        // A failed binding doesn't stop the rest: with three children and a bad second one, the
        // first and third are bound and the result is still E_FAIL.
        if (FAILED(LoadBinding(datum->GetChild(i))))
            result = E_FAIL;
    }
    return result;
}

HRESULT InputBinder::LoadBinding(const HuxScript::Datum* datum)
{
    if (datum == nullptr)
        return E_FAIL;
    HuxPtr<InputMapper> mapper;
    // The mapper is read before anything is stored, so a failure leaves the action's earlier
    // binding in place. A successful read can also give no mapper, and that clears the binding.
    if (FAILED(ReadMapper(datum, &mapper)))
        return E_FAIL;
    const int32_t action = FindInputAction(datum->GetNameText());
    if (action < 0)
        return E_FAIL;
    SetMappingAt(static_cast<uint32_t>(action), mapper);
    return S_OK;
}

HuxPtr<HuxScript::Datum> InputBinder::Save() const
{
    HuxPtr<HuxScript::Datum> binder(HuxScript::Datum::Create());
    binder->SetName("Binder");
    for (uint32_t i = 0; i < m_mappers.size(); ++i)
    {
        // A slot past the registered actions has no name to be read back under.
        const char* name = GetInputActionName(i);
        // Actions without a mapper are left out, so loading the result into a binder that already
        // has bindings doesn't clear those actions.
        if (!m_mappers[i] || name == nullptr)
            continue;
        HuxPtr<HuxScript::Datum> binding = m_mappers[i]->Save();
        // The mapper's datum is renamed to the action, since LoadBinding finds the action by the
        // datum's name and the mapper's kind by its value.
        binding->SetName(name);
        binder->AddChild(binding);
    }
    return binder;
}

HRESULT InputBinder::ReadMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out, uint32_t depth)
{
    out->Reset();
    // Save data nests as deep as it likes; the readers recurse once a level.
    if (datum == nullptr || depth > kMaxMapperDepth)
        return E_FAIL;
    const char* kind = datum->GetValueText();
    if (std::strcmp(kind, "Get") == 0)
        return ReadGetMapper(datum, out);
    if (std::strcmp(kind, "Xor") == 0)
        return ReadXorMapper(datum, out, depth);
    if (std::strcmp(kind, "Map") == 0)
        return ReadMapMapper(datum, out, depth);
    return E_FAIL;
}

HRESULT InputBinder::ReadGetMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out)
{
    out->Reset();
    const HuxScript::Datum* sourceName = ChildNamed(datum, "Source");
    if (sourceName == nullptr)
        return E_FAIL;
    // A source without a value is an unbound control: it succeeds with no mapper.
    if (sourceName->GetValueLength() == 0)
        return S_OK;
    InputSource* source = FindInputSource(sourceName->GetValueText());
    if (source == nullptr || source->GetDevice() == nullptr)
        return E_FAIL;
    const HuxScript::Datum* control = ChildNamed(datum, "Action");
    if (control == nullptr)
        return E_FAIL;
    uint32_t index = 0;
    // The control is looked up by name on the source's device and only its index is kept, so the
    // device must already know its controls when the binding is loaded.
    if (FAILED(source->GetDevice()->FindControlIndex(control->GetValueText(), &index)))
        return E_FAIL;
    *out = new InputMapGet(source, index);
    return S_OK;
}

HRESULT InputBinder::ReadMapMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out, uint32_t depth)
{
    float bounds[4];
    bool read = true;
    const char* const names[4] = {"Imin", "Imax", "Omin", "Omax"};
    // ReadBound stands before the && on purpose: it runs for every bound even after one has
    // failed, and so sets all four. The other way round, a bad Imin would leave the rest
    // uninitialised.
    for (uint32_t i = 0; i < 4; ++i)
        read = ReadBound(datum, names[i], &bounds[i]) && read;
    HuxPtr<InputMapper> inner;
    const HuxScript::Datum* innerDatum = ChildNamed(datum, "Mapper");
    // The Mapper child itself is required, but it may be empty, which gives a map without an inner
    // mapper.
    if (innerDatum == nullptr || FAILED(ReadMember(innerDatum, &inner, depth + 1)))
        read = false;
    *out = new InputMapMap(inner, bounds[0], bounds[1], bounds[2], bounds[3]);
    return read ? S_OK : E_FAIL;
}

HRESULT InputBinder::ReadXorMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out, uint32_t depth)
{
    bool read = true;
    HuxPtr<InputMapper> members[2];
    const char* const names[2] = {"MapperA", "MapperB"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        // A missing member is no failure: it stays empty.
        const HuxScript::Datum* member = ChildNamed(datum, names[i]);
        // Both members are read even if the first fails. Each goes one level deeper, which is what
        // makes the depth limit in ReadMapper end the recursion.
        if (member != nullptr && FAILED(ReadMember(member, &members[i], depth + 1)))
            read = false;
    }
    *out = new InputMapXor(members[0], members[1]);
    // On failure the out pointer still holds the partly filled mapper, so callers must go by the
    // result; LoadBinding drops it.
    return read ? S_OK : E_FAIL;
}
