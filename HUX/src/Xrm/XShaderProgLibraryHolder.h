// XShaderProgLibraryHolder: the program library the graphical resource manager owns: one
// XShaderProgLibraryFolder, null until loaded or created. It loads the boot library
// ("bootBundles:/ShaderProgLibrary.hux") and merges later ones, resolves program names for
// the renderer and installs new source texts. Held by value in the manager; no lock of its own.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/HuxTypes.h"

class XPsProg;
class XShaderProgLibraryFolder;

class XShaderProgLibraryHolder
{
public:
    // Where the game's initialisation loads the boot library from.
    static constexpr const char* kBootLibraryPath = "bootBundles:/ShaderProgLibrary.hux";

    XShaderProgLibraryHolder() = default;
    ~XShaderProgLibraryHolder();
    XShaderProgLibraryHolder(const XShaderProgLibraryHolder&) = delete;
    XShaderProgLibraryHolder& operator=(const XShaderProgLibraryHolder&) = delete;

    // The library, or null.
    XShaderProgLibraryFolder* GetLibrary() const;

    // Reads the archive at path. Without a library the object read becomes it; otherwise
    // every entry whose name the library lacks is appended and the rest dropped. Answers the
    // read's result; an archive whose root is not a program library is refused with E_FAIL
    // and changes nothing. progress, when given, ticks as the reader goes.
    HRESULT LoadShaderProgramLibrary(const char* path, XObjectProgressFunc progress = nullptr);

    // The program of the first entry of that name the kind admits (0 any, 1 "InfoFlags" bit
    // value 4, 2 bit value 2), a skinned entry derived for another bone count, or null (also
    // without a library). No reference is added.
    XPsProg* FindShaderProgram(const char* name, uint32_t kind);

    // Installs text as the Cg source of the entry of that name and marks entry and program
    // changed; E_FAIL without a library or such an entry.
    HRESULT SetShaderProgramSource(const char* name, const char* text);

    // Creates an empty library when there is none. Entries of that name get the program's Cg
    // source, after which every live shader instance forgets its uniform slots and every live
    // XPsShape its parameter slots; without such entries the program is appended under the
    // name. Answers 0 (E_POINTER for a null program, E_OUTOFMEMORY when no library can be made).
    HRESULT AddShaderProgram(const char* name, XPsProg* program);

private:
    HuxPtr<XShaderProgLibraryFolder> m_library;
};
