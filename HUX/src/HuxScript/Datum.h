// HuxScript::Datum: a node of the text data language's tree (tuning, configuration, match
// descriptions, saves): a name, an optional value and ordered children, all text tokens until
// a reader converts them. Nodes come from a process-wide pool and are reference-counted; one
// recursive lock guards every datum. Readers and setters live in DatumConvert.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/DatumList.h"
#include "HuxScript/Token.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"

class IXStream;
class TigerHasher;
class XTextStream;
namespace Json
{
class Value;
}

namespace HuxScript
{
class Lexer;
struct DatumParse;

// Deepest nesting a file may give a tree (blocks and dotted names alike, JSON too); deeper
// input fails to load instead of exhausting the stack.
constexpr uint32_t kMaxDatumDepth = 256;

// Counted start-up and shutdown of the datum system (pool and error record). Every module
// that uses datums calls the first before its first datum and the second when done; datums
// must not outlive the last ShutdownDatums.
void InitialiseDatums();
void ShutdownDatums();

class Datum
{
public:
    // Called by the writer after a datum's name and value, before its end.
    typedef void (*SaveCallback)(const Datum* datum, XTextStream& stream, uint32_t depth);

    // A new node from the pool with count 0; the creator adds the first reference.
    static Datum* Create();

    uint32_t AddRef() const;
    // At 0 the node releases its tokens and children and returns to the pool.
    uint32_t Release() const;
    int32_t GetRefCount() const;

    // ---- name and value ----
    // Null or empty text gives the empty token; otherwise kind 3.
    void SetName(const char* text);
    void SetName(const char* text, size_t length);
    void SetName(const Token& name);
    Token GetName() const;
    const char* GetNameText() const;
    uint32_t GetNameHash() const;

    void SetValue(const Token& value);
    // Kind 3; null or empty text clears the value.
    void SetValue(const char* text);
    void SetValue(const char* text, size_t length);
    Token GetValue() const;
    const char* GetValueText() const;
    size_t GetValueLength() const;

    // Where the datum was parsed from: the source name and the line of its name.
    Token GetFile() const;
    int32_t GetLine() const;

    void* GetUserPointer() const;
    void SetUserPointer(void* pointer);

    // ---- children (GetChild borrows; the index must be below the count) ----
    uint32_t GetChildCount() const;
    Datum* GetChild(uint32_t index);
    const Datum* GetChild(uint32_t index) const;
    uint32_t GetChildCapacity() const;

    // Appends (adding a reference) and answers the child.
    Datum* AddChild(Datum* child);
    // A new child sharing both tokens; the list holds its only reference.
    Datum* AddChild(const Token& name, const Token& value);
    Datum* AddChild(const char* name, const Token& value);
    Datum* AddChild(const char* name, const char* value);
    // A new child of two texts at index (count appends).
    Datum* InsertChild(uint32_t index, const char* name, const char* value);
    void SetChild(uint32_t index, Datum* child);
    // At the first entry holding old; nothing when there is none.
    void ReplaceChild(const Datum* oldChild, Datum* newChild);
    // The first match is released and its gap closed; no match changes nothing.
    void RemoveChild(const char* name);
    void RemoveChild(const Token& name);
    void RemoveChild(uint32_t index);
    void RemoveChild(int index) { RemoveChild(static_cast<uint32_t>(index)); }
    void RemoveChild(const Datum* child);
    // Releases every child; the storage is kept (RemoveAllChildren) or freed (ClearChildren).
    void RemoveAllChildren();
    void ClearChildren();

    // ---- lookup (no new references) ----
    // A dotted path, each component matched ignoring case; "" is the datum itself.
    Datum* Find(const char* path);
    const Datum* Find(const char* path) const;
    // The next child named name (ignoring case) from *iterator (null or -1: the first);
    // *iterator moves past it. Null at the end, iterator unchanged.
    Datum* FindNext(const char* name, int32_t* iterator);
    const Datum* FindNext(const char* name, int32_t* iterator) const;
    Datum* FindNext(const Token& name, int32_t* iterator);
    const Datum* FindNext(const Token& name, int32_t* iterator) const;
    Datum* Child(const char* name, int32_t* iterator) { return FindNext(name, iterator); }
    const Datum* Child(const char* name, int32_t* iterator) const { return FindNext(name, iterator); }
    // Index of the first child of that name, 0xFFFFFFFF when none.
    uint32_t IndexOf(const char* name) const;
    // Find, creating missing components (kind-3 names, no value); then sets the value.
    Datum* FindOrCreate(const char* path);
    Datum* FindOrCreate(const char* path, const char* value);
    Datum* FindOrCreate(const char* path, const Token& value);

    // A new tree: tokens copied (deep) or shared; line and user pointer copied.
    HuxPtr<Datum> Clone(bool deep) const;

    // ---- text: parsing ----
    // A file through the default storage, by virtual path ("scripts:/Scripts/Crates.txt").
    static HuxPtr<Datum> Load(const char* path);
    // The whole stream, named sourceName in messages and file fields.
    static HuxPtr<Datum> Load(const char* sourceName, IXStream* stream);
    // Text in memory from text to end (end excluded); one top-level statement.
    static HuxPtr<Datum> Load(const char* sourceName, const char* text, const char* end);
    // The statement parser: the lexer's current token starts the statement.
    HRESULT Load(Lexer& lexer);

    // ---- text: writing, hashing, transforms (DatumWriter.cpp, DatumTransforms.cpp) ----
    // CR-LF lines, four spaces per depth. Texts that the lexer could not read back as the
    // same token are written in a form that cannot change the tree's shape.
    void Save(XTextStream& stream, uint32_t depth, SaveCallback callback = nullptr) const;
    void Save(XTextStream& stream) const { Save(stream, 0); }
    // Name bytes, then value bytes, then every child, depth first; no separators.
    void AddToHash(TigerHasher& hasher) const;
    // The children of every earlier "dialogs" child move into the last one.
    void MergeDialogs();
    // Keeps the blocks of the active target, drops those of the other listed targets.
    void SelectTarget(const Datum* activeEntry, const Datum* targetList);

    // ---- JSON import (DatumJson.cpp) ----
    // The file becomes one child named by the path.
    HRESULT LoadJson(const char* path);
    HRESULT LoadJson(const char* name, const char* text, size_t length);
    // One JSON value as children of this datum (a null name: into this datum itself).
    HRESULT AddJsonValue(const char* name, const Json::Value& value);

protected:
    Datum();
    virtual ~Datum();
    // Destroys the node and returns it to the pool.
    virtual void Delete() const;

private:
    Datum(const Datum&) = delete;
    Datum& operator=(const Datum&) = delete;

    // The unlocked bodies the public operations share; the caller holds the datum lock.
    // A new node holding one reference.
    static Datum* CreateLocked();
    void ReleaseLocked() const;
    Datum* FindLocked(const char* path) const;
    Datum* FindNextLocked(const Token* token, const char* name, int32_t* iterator) const;
    Datum* AppendNew(const Token& name, const Token& value);
    void ReleaseChildren();
    HRESULT ParseStatement(DatumParse& parse, uint32_t depth);
    HRESULT ParseBlock(DatumParse& parse, uint32_t depth);
    HRESULT AddJsonLocked(const char* name, const Json::Value& value, uint32_t depth);
    void SaveLocked(XTextStream& stream, uint32_t depth, SaveCallback callback) const;
    Datum* CloneLocked(bool deep) const;
    // After every change of the name: its hash and length kept beside it, so that a lookup
    // walking the children compares them without reaching into each name's text block.
    void NoteName();
    // Whether the name is the n bytes of text ignoring ASCII case; hash is that of the bytes.
    bool NameIs(uint32_t hash, const char* text, size_t n) const;
    // The first child named the n bytes of text (hash theirs), or null. A long list is walked
    // through a copy of its names' hashes and lengths, made again whenever the list or any
    // name anywhere changed since: a definition section of a hundred keys then costs one pass
    // over two small arrays instead of a visit to every child.
    Datum* FindChildLocked(uint32_t hash, const char* text, size_t n) const;
    struct NameIndex;
    static constexpr uint32_t kIndexedChildren = 12;
    // Every name change anywhere makes each copy of names out of date.
    static void NoteNameChange();
    static void DropNameIndex(NameIndex* index);

    mutable int32_t m_refCount;
    Token m_name;
    uint32_t m_nameHash;
    uint32_t m_nameLength = 0;
    Token m_value;
    Token m_file;
    int32_t m_line;
    DatumList m_children;
    void* m_pUser;
    mutable NameIndex* m_pNameIndex = nullptr;
};

typedef HuxPtr<Datum const> DatumConstPtr;
typedef HuxPtr<Datum> DatumPtr;
} // namespace HuxScript
