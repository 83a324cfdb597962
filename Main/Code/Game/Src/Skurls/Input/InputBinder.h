// InputBinder: one local user's bindings, a mapper per input action index. A mapper is a small
// expression over source controls: InputMapGet reads one control, InputMapMap rescales another
// mapper, InputMapXor lets one of two mappers through. The user layer asks the binder for every
// action's value once per logic frame; the save data and the remap screens keep binders as a
// "Binder" datum, which Load and Save read and write. Copies share their mappers, which are not
// changed after construction except that a Get follows its user to another pad of its device.
#pragma once

#include <cstdint>
#include <vector>

#include "HuxScript/Datum.h"
#include "XBase/HuxAutoObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class InputSource;

typedef std::vector<HuxPtr<InputSource>> InputSourceList;

class InputMapper : public HuxAutoObject
{
public:
    virtual float GetValue() const = 0;
    // Appends the sources read that the list does not hold yet.
    virtual void CollectSources(InputSourceList* list) const = 0;
    // The mapper's datum (unnamed: the caller names it after the action or the member).
    virtual HuxPtr<HuxScript::Datum> Save() const = 0;
    // A Get reads the source instead of its own when both are of one device.
    virtual void ReplaceSource(InputSource* source) = 0;
    // Takes the pending connection changes of the sources read.
    virtual bool PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument) = 0;
    // The names of the controls read on the source.
    virtual void CollectControlNames(const InputSource* source, std::vector<XString>* list) const = 0;
};

class InputMapGet : public InputMapper
{
public:
    InputMapGet(InputSource* source, uint32_t control);
    // The control found through the source; a name its device lacks reads 0.
    InputMapGet(InputSource* source, const char* control);

    float GetValue() const override;
    void CollectSources(InputSourceList* list) const override;
    HuxPtr<HuxScript::Datum> Save() const override;
    void ReplaceSource(InputSource* source) override;
    bool PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument) override;
    void CollectControlNames(const InputSource* source, std::vector<XString>* list) const override;

private:
    HuxPtr<InputSource> m_pSource;
    uint32_t m_control;
};

class InputMapMap : public InputMapper
{
public:
    // Below iMin gives oMin, above iMax oMax, and the line between them in between.
    InputMapMap(InputMapper* inner, float iMin, float iMax, float oMin, float oMax);

    float GetValue() const override;
    void CollectSources(InputSourceList* list) const override;
    HuxPtr<HuxScript::Datum> Save() const override;
    void ReplaceSource(InputSource* source) override;
    bool PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument) override;
    void CollectControlNames(const InputSource* source, std::vector<XString>* list) const override;

private:
    HuxPtr<InputMapper> m_pInner;
    float m_iMin;
    float m_iMax;
    float m_oMin;
    float m_oMax;
};

class InputMapXor : public InputMapper
{
public:
    // A's value while B's is 0, B's while A's is 0, else 0: opposite directions held together
    // cancel.
    InputMapXor(InputMapper* a, InputMapper* b);

    float GetValue() const override;
    void CollectSources(InputSourceList* list) const override;
    HuxPtr<HuxScript::Datum> Save() const override;
    void ReplaceSource(InputSource* source) override;
    bool PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument) override;
    void CollectControlNames(const InputSource* source, std::vector<XString>* list) const override;

private:
    HuxPtr<InputMapper> m_pA;
    HuxPtr<InputMapper> m_pB;
};

class InputBinder : public HuxAutoObject
{
public:
    // Deepest nesting of mappers a binding datum may give (the binding itself is the first
    // level); a deeper one fails to load.
    static constexpr uint32_t kMaxMapperDepth = 16;

    InputBinder() = default;
    // A new slot array sharing the same mappers.
    InputBinder(const InputBinder& other);
    InputBinder& operator=(const InputBinder&) = delete;
    // Out of line: the kept source list holds references to a type this header only names.
    ~InputBinder() override;

    // Grows the array to n + 1 slots when slot n does not exist.
    void EnsureSlot(uint32_t n);
    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_mappers.size()); }
    // Stores the mapper (null empties the slot), growing the array to the index.
    void SetMappingAt(uint32_t action, InputMapper* mapper);
    // E_FAIL when no action has the name.
    HRESULT SetMapping(const char* action, InputMapper* mapper);
    // Null for an empty slot or past the array.
    InputMapper* GetMapping(uint32_t action) const;
    // Past the array: 0 and E_FAIL; an empty slot: 0 and S_OK.
    HRESULT GetActionValue(uint32_t action, float* value) const;
    HRESULT GetActionValueByName(const char* action, float* value) const;
    // Every slot emptied; the array keeps its length.
    void Clear();
    void ReplaceSource(InputSource* source);
    void CollectSources(InputSourceList* list) const;
    // The sources CollectSources would give, kept from the last call until any binder or mapper
    // changes what it reads (mappers are shared between binders, so a change anywhere counts).
    const InputSourceList& GetSources() const;
    // The actions whose mappers read the source, in action order; kept as GetSources is.
    const std::vector<uint32_t>& GetActionsReading(const InputSource* source) const;
    // Called by whatever changes the sources a mapper reads.
    static void NoteSourcesChanged();
    // The change of the first source (in slot order) that had one pending; the sources after it
    // keep theirs for the next poll. False, with the outputs untouched, when none had one.
    bool PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument);

    // A "Binder" datum binds each child (all are tried; E_FAIL when any failed); any other
    // datum is one binding. A failed binding leaves the action's mapper as it was.
    HRESULT Load(const HuxScript::Datum* datum);
    // The binding named after its action; a Get of an empty source unbinds the action.
    HRESULT LoadBinding(const HuxScript::Datum* datum);
    // A "Binder" datum of the non-empty slots, in action order.
    HuxPtr<HuxScript::Datum> Save() const;

    // The mapper a datum describes by its value ("Get", "Map", "Xor"); an empty Get gives
    // S_OK and no mapper. depth counts the levels above and including this one.
    static HRESULT ReadMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out, uint32_t depth = 1);
    static HRESULT ReadGetMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out);
    static HRESULT ReadMapMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out, uint32_t depth);
    static HRESULT ReadXorMapper(const HuxScript::Datum* datum, HuxPtr<InputMapper>* out, uint32_t depth);

private:
    void DropSources();

    std::vector<HuxPtr<InputMapper>> m_mappers;
    // What GetSources and GetActionsReading last collected, and the change count they saw.
    mutable InputSourceList m_sources;
    mutable uint64_t m_sourcesSeen = 0;
    mutable const InputSource* m_readSource = nullptr;
    mutable std::vector<uint32_t> m_actionsReading;
    mutable uint64_t m_actionsSeen = 0;
};
