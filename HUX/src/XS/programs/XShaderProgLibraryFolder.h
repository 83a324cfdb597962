// XShaderProgLibraryFolder: the program library, entries searched in array order (the first
// match wins). The graphical resource manager owns one; these operations are the lookups and
// edits it answers with, so they hold the library's rules: lookup kinds, the derivation of
// skinned entries for another bone count, source installation and merging.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XShaderProgLibraryFolder;

class XPsProg;
class XShaderProgLibraryReference;

class XShaderProgLibraryFolder : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 1;

    // Lookup kinds: any entry, entries with "InfoFlags" bit value 4, with bit value 2.
    enum LookupKind : uint32_t
    {
        kLookup_Any = 0,
        kLookup_Kind1 = 1,
        kLookup_Kind2 = 2
    };

    static XContainerClass* GetStaticClass();

    uint32_t GetEntryCount() const { return m_progLibrary.GetCount(); }
    // The entry at index, or null (also for an element of another class).
    XShaderProgLibraryReference* GetEntry(uint32_t index) const;
    // The first entry with exactly this name, or null.
    XShaderProgLibraryReference* FindEntry(const char* name) const;

    // The program of the first entry named name that the kind admits. Failing that, a name
    // holding ".Skinned." that no entry has is answered by a copy of the first entry whose name
    // begins with the name less its last two characters, built for the bone count those
    // characters give and appended under the requested name. Null when nothing fits (also for
    // a name an entry has that the kind does not admit); no reference is added.
    XPsProg* FindProgram(const char* name, uint32_t kind);

    // Wraps text as a "kPsProgLanguage_Cg" source, installs it into the program of the entry
    // of that name and marks entry and program changed. E_FAIL without such an entry (or when
    // it holds no program).
    HRESULT SetProgramSource(const char* name, const char* text);

    // Installs the first "kPsProgLanguage_Cg" source of program, as a new source, into the
    // program of every entry of that name and marks those programs changed. Answers whether
    // any entry had the name.
    bool InstallProgramSource(const char* name, XPsProg* program);

    // Appends a new entry holding program under name. E_OUTOFMEMORY when none can be made.
    HRESULT AppendEntry(const char* name, XPsProg* program);
    // Appends an existing entry (reference added).
    HRESULT AppendEntry(XShaderProgLibraryReference* entry);

    // Appends every entry of other whose name this library lacks; the others are dropped.
    // Answers how many were taken.
    uint32_t MergeFrom(const XShaderProgLibraryFolder* other);

    HuxArrayRef<HuxContainerArray> m_progLibrary;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShaderProgLibraryFolder() = default;
    ~XShaderProgLibraryFolder() override = default;

private:
    // Step 3 of FindProgram.
    XPsProg* DeriveSkinnedProgram(const char* name);
};
