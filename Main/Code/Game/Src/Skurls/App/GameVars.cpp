/*
 * Keeps the game variables as one tree of script datums and reads and writes them by path. Writes
 * of single values meet in SetToken, which finds or creates the node and raises a change count;
 * typed reads meet in ReadValue, which picks the converter from the output's type. The camera and
 * interest lookups remember their top-level section until that count moves or the root is
 * replaced. Create or Set has to supply a root first: until then writes fail and reads leave their
 * output untouched.
 */
#include "Skurls/App/GameVars.h"

#include <type_traits>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "XApp/GeneralRandom.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxPtr.h"

namespace
{
using HuxScript::Datum;

// A top-level section remembered with the change count it was looked up at.
struct SectionCache
{
    const char* name;
    const Datum* section = nullptr;
    uint32_t count = 0;
    // Needed beside the count: a new cache holds count 0, which equals the change count before the
    // first write, and its null section would pass for a finished lookup.
    bool valid = false;
};

struct Variables
{
    HuxPtr<Datum> root;
    // Goes up with each stored value and each LoadFile. A new root does not change it, so
    // ReplaceRoot has to invalidate the caches itself.
    uint32_t changes = 0;
    bool datumsStarted = false;
    SectionCache camera{"Camera"};
    SectionCache interest{"Interest"};
};

// Never destroyed: the application's shutdown may run from an exit handler, after the
// destructors of statics made later than that handler was registered.
Variables& State()
{
    static Variables* state = new Variables;
    return *state;
}

// A cached section points into the tree: a new root, or none, makes it point at freed nodes.
void ReplaceRoot(Datum* root)
{
    Variables& state = State();
    state.camera.valid = false;
    state.interest.valid = false;
    state.root = root;
}

// A section that was not found is remembered too, as null, and is not searched for again until the
// count moves. The pointer should not be kept across a write or a load.
const Datum* Section(SectionCache& cache)
{
    Variables& state = State();
    if (!state.root)
        return nullptr;
    if (!cache.valid || cache.count != state.changes)
    {
        cache.section = state.root->FindNext(cache.name, nullptr);
        cache.count = state.changes;
        cache.valid = true;
    }
    return cache.section;
}

// Null in gives null out, so lookups can be chained and tested once at the end.
const Datum* ChildOf(const Datum* datum, const char* name)
{
    return datum != nullptr ? datum->FindNext(name, nullptr) : nullptr;
}

// The datum reader of the output's type over the root; missing while there is no root.
template <class T> HRESULT ReadValue(const char* path, T* out, HRESULT missing = E_FAIL)
{
    const Datum* root = State().root;
    if (root == nullptr)
        return missing;
    // The bool case must come before the arithmetic one: bool is an arithmetic type as well and
    // would otherwise be read as a number.
    if constexpr (std::is_same_v<T, const char*>)
        return HuxScript::AsText(root, path, out);
    else if constexpr (std::is_same_v<T, bool>)
        return HuxScript::ToBool(root, path, out);
    else if constexpr (std::is_arithmetic_v<T>)
        return HuxScript::ToNumber(root, path, out);
    else
        return HuxScript::ToVector(root, path, out);
}

HRESULT SetToken(const char* path, const HuxScript::Token& value)
{
    Variables& state = State();
    if (!state.root || state.root->FindOrCreate(path, value) == nullptr)
        return E_FAIL;
    // Counted only once the value is stored; a failed write leaves the cached sections valid.
    ++state.changes;
    return S_OK;
}
} // namespace

namespace GameVars
{
HRESULT Create()
{
    Variables& state = State();
    if (!state.datumsStarted)
    {
        HuxScript::InitialiseDatums();
        state.datumsStarted = true;
    }
    // The new root is made before the old one is replaced, so running out of memory leaves the
    // present variables in place. A second call that succeeds starts again with an empty tree.
    HuxPtr<Datum> root = Datum::Create();
    if (!root)
        return E_OUTOFMEMORY;
    ReplaceRoot(root);
    return S_OK;
}

void Destroy()
{
    Variables& state = State();
    // The tree is let go before the datum system is shut down. A repeated call finds the flag
    // cleared and skips the shutdown.
    ReplaceRoot(nullptr);
    if (state.datumsStarted)
    {
        HuxScript::ShutdownDatums();
        state.datumsStarted = false;
    }
}

HRESULT LoadFile(const char* path)
{
    Variables& state = State();
    // Raised before the outcome is known; after a failed load this costs no more than a fresh
    // section lookup.
    ++state.changes;
    if (!state.root)
        return E_FAIL;
    HuxPtr<Datum> loaded = Datum::Load(path);
    if (!loaded)
        return E_FAIL;
    for (uint32_t i = 0; i < loaded->GetChildCount(); ++i)
    {
        Datum* key = loaded->GetChild(i);
        // Replacement is by whole top-level key: the old entry of that name goes before the loaded
        // one is added, and keys the file does not name stay.
        state.root->RemoveChild(key->GetName());
        state.root->AddChild(key);
    }
    return S_OK;
}

Datum* Get()
{
    return State().root;
}

void Set(Datum* datum)
{
    ReplaceRoot(datum);
}

uint32_t GetChangeCount()
{
    return State().changes;
}

HRESULT SetText(const char* path, const char* text)
{
    return SetToken(path, HuxScript::Token(HuxScript::kToken_String, text));
}

HRESULT SetBool(const char* path, bool flag)
{
    // Stored as an identifier token, not as a string.
    return SetToken(path, HuxScript::Token(HuxScript::kToken_Identifier, flag ? "true" : "false"));
}

HRESULT SetUint(const char* path, uint32_t value)
{
    HuxScript::Token token;
    if (FAILED(token.PrintF(HuxScript::kToken_Unsigned, "%u", value)))
        return E_FAIL;
    return SetToken(path, token);
}

HRESULT SetInt(const char* path, int32_t value)
{
    HuxScript::Token token;
    if (FAILED(token.PrintF(HuxScript::kToken_Signed, "%d", value)))
        return E_FAIL;
    return SetToken(path, token);
}

HRESULT AsText(const char* path, const char** out)
{
    return ReadValue(path, out);
}

HRESULT ToBool(const char* path, bool* out)
{
    // Without a root this answers S_FALSE, which passes a SUCCEEDED test, so callers should set
    // the output to their default first.
    return ReadValue(path, out, S_FALSE);
}

HRESULT ToUint(const char* path, uint32_t* out)
{
    return ReadValue(path, out);
}

HRESULT ToInt(const char* path, int32_t* out)
{
    return ReadValue(path, out);
}

HRESULT ToFloat(const char* path, float* out)
{
    return ReadValue(path, out);
}

HRESULT ToVector2(const char* path, XVector2f* out)
{
    return ReadValue(path, out);
}

HRESULT ToVector3(const char* path, XVector3f* out)
{
    return ReadValue(path, out);
}

HRESULT FindSection(const char* path, Datum** out)
{
    if (out == nullptr)
        return E_POINTER;
    Datum* root = Get();
    *out = root != nullptr ? root->Find(path) : nullptr;
    // The output is written on failure too, as null.
    return *out != nullptr ? S_OK : E_FAIL;
}

uint32_t GetRandomSeed(bool logical)
{
    uint32_t seed = 0;
    // A seed given by the variable is returned as it is, whichever generator was asked for, and no
    // random number is drawn.
    if (SUCCEEDED(ToUint("?RandomSeed", &seed)))
        return seed;
    const uint32_t next = logical ? LogicalRandom::GetUint() : GeneralRandom::GetUint();
    // The remainder lies between 0 and 2147483646, so it also fits a signed integer: 4294967295
    // gives 1.
    return next % 2147483647u;
}

bool ShouldAutoBakeWorld()
{
    const char* landscape = nullptr;
    // A landscape override turns baking off; an empty one counts as none.
    if (SUCCEEDED(AsText("?LoadLandscapeOverride", &landscape)) && landscape != nullptr &&
        landscape[0] != '\0')
        return false;
    bool bake = true;
    // Set again because a failed read may have changed the output; baking is the default.
    if (Get() != nullptr && FAILED(ToBool("AutoBakeWorld", &bake)))
        bake = true;
    return bake;
}

// A missing name does not always end the search. For "A", "B", "C", a C missing under A/B is
// looked for under A, and if it is missing there too the answer is A itself. If A has no B, C is
// sought in A and then in the camera section. Only a missing section or first name gives null.
const Datum* FindCameraValue(const char* name1, const char* name2, const char* name3, const char* name4)
{
    const Datum* fallback = Section(State().camera);
    const Datum* current = fallback;
    if (name1 != nullptr)
        current = ChildOf(current, name1);
    if (current == nullptr)
        return nullptr;
    if (name2 != nullptr)
    {
        if (const Datum* child = ChildOf(current, name2))
        {
            fallback = current;
            current = child;
        }
    }
    if (name3 != nullptr)
    {
        const Datum* child = ChildOf(current, name3);
        if (child == nullptr)
            child = ChildOf(fallback, name3);
        current = child != nullptr ? child : fallback;
    }
    if (name4 != nullptr)
    {
        if (const Datum* child = ChildOf(current, name4))
            current = child;
    }
    return current;
}

float GetCameraFloat(const char* name1, const char* name2, const char* name3, const char* name4)
{
    float value = 0.0f;
    // The lookup may stop at a group rather than a value; whatever cannot be read as a number
    // gives 0.
    if (FAILED(HuxScript::ToNumber(FindCameraValue(name1, name2, name3, name4), &value)))
        return 0.0f;
    return value;
}

// Unlike the camera lookup this has no fallback: one name that is not found makes the result null.
// Null names are skipped, so "A", null, "B" reads A/B.
const Datum* FindInterestValue(const char* name1, const char* name2, const char* name3, const char* name4)
{
    const Datum* current = Section(State().interest);
    for (const char* name : {name1, name2, name3, name4})
    {
        if (name != nullptr)
            current = ChildOf(current, name);
    }
    return current;
}

int32_t GetInterestIndex(const char* name1, const char* name2, const char* name3, const char* name4)
{
    const Datum* value = FindInterestValue(name1, name2, name3, name4);
    return CameraInterestFromName(value != nullptr ? value->GetValueText() : nullptr);
}

uint32_t GetDebugWeapon()
{
    const char* wanted = nullptr;
    if (FAILED(AsText("?AIDebugWeapon", &wanted)) || wanted == nullptr)
        return kNoDebugWeapon;
    for (uint32_t index = 0; index < kEquipCount; ++index)
    {
        // The XString makes this a comparison of text; two plain pointers would compare addresses.
        // An unknown name ends in kNoDebugWeapon, like an unset one.
        if (XString(GetEquipName(index)) == wanted)
            return index;
    }
    return kNoDebugWeapon;
}
} // namespace GameVars
