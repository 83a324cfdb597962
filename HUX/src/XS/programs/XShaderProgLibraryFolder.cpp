/*
 * Answers program lookups by name and edits the library's entries, all on the one array
 * m_progLibrary. FindProgram scans it and, for an unknown skinned name, hands over to
 * DeriveSkinnedProgram, which clones an entry and its program and appends the pair, so a lookup
 * can grow the library. SetProgramSource and InstallProgramSource both store text through
 * XPsProg::SetSource and then set the changed flags it leaves alone. Programs and entries are
 * returned as borrowed pointers.
 */
#include "XS/programs/XShaderProgLibraryFolder.h"

#include <cstring>

#include "XBase/HuxPtr.h"
#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSNew.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/programs/XPSShaderSource.h"
#include "XS/programs/XPsSkinnedVertProg.h"
#include "XS/programs/XShaderProgLibraryReference.h"

const CLSID CLSID_XShaderProgLibraryFolder = {
    0xB1736CD9, 0xB215, 0x4FA9, {0x94, 0xED, 0xD3, 0xCE, 0x9C, 0xE0, 0x50, 0x63}};

namespace
{
// The mark of entries that a bone count can be derived for.
constexpr const char* kSkinnedMark = ".Skinned.";
// The bone count is the name's last two characters.
constexpr size_t kBoneCountDigits = 2;

HRESULT RegisterLibraryFolderFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("ProgLibrary", &XShaderProgLibraryFolder::m_progLibrary, 0,
                                {.subType = &g_SubType_XShaderProgLibraryReference}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Tests one flag bit per kind: an entry with m_infoFlags 0x4 passes for kLookup_Kind1 and fails
// for kLookup_Kind2, and 0x6 passes for both.
bool Admits(const XShaderProgLibraryReference* entry, uint32_t kind)
{
    switch (kind)
    {
    case XShaderProgLibraryFolder::kLookup_Kind1:
        return (entry->m_infoFlags & XPsProg::kInfoFlag_Kind1) != 0;
    case XShaderProgLibraryFolder::kLookup_Kind2:
        return (entry->m_infoFlags & XPsProg::kInfoFlag_Kind2) != 0;
    // Besides kLookup_Any, a value outside the enum also lands here and admits the entry.
    default:
        return true;
    }
}

// The decimal number the characters form, read as far as they are digits ("7x" is 7).
uint16_t BoneCountFrom(const char* digits)
{
    // "32" goes 3, then 3 * 10 + 2 = 32. A first character that is not a digit leaves 0.
    uint16_t count = 0;
    for (size_t i = 0; i < kBoneCountDigits && digits[i] >= '0' && digits[i] <= '9'; ++i)
        count = static_cast<uint16_t>(count * 10 + (digits[i] - '0'));
    return count;
}

// A clone of the container with one reference for the caller, or null.
template <class T> T* CloneOf(T* original)
{
    XContainer* copy = original->Clone();
    if (copy == nullptr)
        return nullptr;
    // This is the reference that callers take over with Attach, which adds none itself.
    copy->AddRef();
    return static_cast<T*>(copy);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShaderProgLibraryFolder, XContainer, 0, RegisterLibraryFolderFields)

XShaderProgLibraryReference* XShaderProgLibraryFolder::GetEntry(uint32_t index) const
{
    // The bound is checked before the array is indexed, so an empty library answers null for index
    // 0.
    if (index >= m_progLibrary.GetCount())
        return nullptr;
    return XSCast<XShaderProgLibraryReference>(m_progLibrary.GetElementsAs<IXSerializable*>()[index]);
}

XShaderProgLibraryReference* XShaderProgLibraryFolder::FindEntry(const char* name) const
{
    for (uint32_t i = 0, n = GetEntryCount(); i < n; ++i)
    {
        XShaderProgLibraryReference* entry = GetEntry(i);
        if (entry != nullptr && entry->m_name == name)
            return entry;
    }
    return nullptr;
}

XPsProg* XShaderProgLibraryFolder::FindProgram(const char* name, uint32_t kind)
{
    if (name == nullptr)
        return nullptr;
    for (uint32_t i = 0, n = GetEntryCount(); i < n; ++i)
    {
        XShaderProgLibraryReference* entry = GetEntry(i);
        // An entry of the right name that fails the kind is passed over, and a later one of the
        // same name may still answer. The first admitted entry ends the search even when its
        // program is null.
        if (entry != nullptr && entry->m_name == name && Admits(entry, kind))
            return entry->GetProg();
    }
    // A name some entry has already is not derived again: the copy would carry the same
    // flags, fail the same kind check next time and grow the library on every request.
    if (std::strstr(name, kSkinnedMark) != nullptr && FindEntry(name) == nullptr)
        return DeriveSkinnedProgram(name);
    return nullptr;
}

XPsProg* XShaderProgLibraryFolder::DeriveSkinnedProgram(const char* name)
{
    const size_t length = std::strlen(name);
    // "Hair.Skinned.32" has 15 characters, so the first 13, "Hair.Skinned.", are compared and "32"
    // is left as the count.
    const size_t prefixLength = length - kBoneCountDigits; // the mark is longer than the digits
    XShaderProgLibraryReference* original = nullptr;
    for (uint32_t i = 0, n = GetEntryCount(); i < n && original == nullptr; ++i)
    {
        // The first entry with the prefix is taken whatever its own count; if it turns out to have
        // no program, later ones are not tried.
        XShaderProgLibraryReference* entry = GetEntry(i);
        if (entry != nullptr && std::strncmp(entry->m_name, name, prefixLength) == 0)
            original = entry;
    }
    // An entry without a program has nothing to build the copy from.
    if (original == nullptr || original->GetProg() == nullptr)
        return nullptr;

    HuxPtr<XShaderProgLibraryReference> entry;
    entry.Attach(CloneOf(original));
    HuxPtr<XPsProg> program;
    // The program is cloned separately so that the new bone count does not reach the original
    // entry's program.
    program.Attach(CloneOf(original->GetProg()));
    if (entry == nullptr || program == nullptr)
        return nullptr;
    // A program of another class is still copied and filed, but has no bone count to set.
    if (XPsSkinnedVertProg* skinned = XSCast<XPsSkinnedVertProg>(program.Get()))
        skinned->m_boneCount = BoneCountFrom(name + prefixLength);
    XSMarkChanged(program.Get());
    entry->m_name = name;
    // Replaces whatever program the cloned entry came with. Name, count and program are all in
    // place before the entry joins the library.
    entry->SetProg(program.Get());
    // On failure both smart pointers release their copies.
    if (FAILED(AppendEntry(entry.Get())))
        return nullptr;
    return program.Get(); // the entry now holds it
}

HRESULT XShaderProgLibraryFolder::SetProgramSource(const char* name, const char* text)
{
    // A null name, an unknown name and an entry without a program all end in the same E_FAIL,
    // before a source is created.
    XShaderProgLibraryReference* entry = name != nullptr ? FindEntry(name) : nullptr;
    XPsProg* program = entry != nullptr ? entry->GetProg() : nullptr;
    if (program == nullptr)
        return E_FAIL;
    HuxPtr<XPSShaderSource> source;
    source.Attach(XPSShaderSource::Create(kPsProgLanguage_Cg, text));
    if (source == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT hr = program->SetSource(kPsProgLanguage_Cg, source.Get());
    // Returning here keeps the changed flags as they were when nothing was stored.
    if (FAILED(hr))
        return hr;
    XSMarkChanged(entry);
    XSMarkChanged(program);
    return S_OK;
}

bool XShaderProgLibraryFolder::InstallProgramSource(const char* name, XPsProg* program)
{
    // The source is borrowed from program. When there is none the loop still runs, since the
    // answer depends on the name alone.
    const XPSShaderSource* given = program != nullptr ? program->FindSource(kPsProgLanguage_Cg) : nullptr;
    bool found = false;
    for (uint32_t i = 0, n = GetEntryCount(); i < n; ++i)
    {
        XShaderProgLibraryReference* entry = GetEntry(i);
        if (entry == nullptr || name == nullptr || entry->m_name != name)
            continue;
        // Set before the program is looked at, so true means that the name exists, not that a
        // source was stored.
        found = true;
        XPsProg* target = entry->GetProg();
        if (target == nullptr || given == nullptr)
            continue;
        // Each target gets a source object of its own, so a later edit of one does not show in the
        // others.
        HuxPtr<XPSShaderSource> source;
        source.Attach(XPSShaderSource::Create(kPsProgLanguage_Cg, given->m_program));
        if (source != nullptr && SUCCEEDED(target->SetSource(kPsProgLanguage_Cg, source.Get())))
            XSMarkChanged(target);
    }
    return found;
}

HRESULT XShaderProgLibraryFolder::AppendEntry(const char* name, XPsProg* program)
{
    HuxPtr<XShaderProgLibraryReference> entry;
    entry.Attach(XSNew<XShaderProgLibraryReference>());
    if (entry == nullptr)
        return E_OUTOFMEMORY;
    entry->m_name = name;
    // A null program is accepted and gives an entry that holds none.
    entry->SetProg(program);
    return AppendEntry(entry.Get());
}

// Names are not compared here. An entry appended under a name already present stays behind the
// earlier one, which FindEntry returns first.
HRESULT XShaderProgLibraryFolder::AppendEntry(XShaderProgLibraryReference* entry)
{
    if (entry == nullptr)
        return E_POINTER;
    return XContainer::AppendToArrayField(this, XFieldOffsetOf(&XShaderProgLibraryFolder::m_progLibrary),
                                          static_cast<IXSerializable*>(entry));
}

uint32_t XShaderProgLibraryFolder::MergeFrom(const XShaderProgLibraryFolder* other)
{
    if (other == nullptr || other == this)
        return 0;
    uint32_t taken = 0;
    for (uint32_t i = 0, n = other->GetEntryCount(); i < n; ++i)
    {
        XShaderProgLibraryReference* entry = other->GetEntry(i);
        // Names taken earlier in this loop count too: merging A, B, B into a library that has A
        // takes the first B and answers 1.
        if (entry == nullptr || FindEntry(entry->m_name) != nullptr)
            continue;
        // The entry is shared, not cloned, so a change to it shows in both libraries. A failed
        // append is not counted and the loop goes on.
        if (SUCCEEDED(AppendEntry(entry)))
            ++taken;
    }
    return taken;
}
