/*
 * Keeps one process-wide pair of maps, datum to id and id to datum, behind a few free functions.
 * Registering takes the next counter value and writes both maps, a lookup reads one of them, and
 * unregistering goes through the datum's map to learn which id to drop from the other. After
 * Shutdown a Reset must come before a fresh numbering, since Shutdown empties the maps but leaves
 * the counter where it stood.
 */
#include "Skurls/Equip/DefinitionRegistry.h"

#include "XBase/HuxPtr.h"
#include "XBase/XBptree.h"

namespace
{
using Definition = HuxPtr<const HuxScript::Datum>;

struct Registry
{
    Registry() { Reset(); }
    void Reset()
    {
        counter = 0;
        byId = XBptree<unsigned int, Definition, 8u>();
        byDefinition = XBptree<Definition, unsigned int, 8u>();
        byId.Insert(0, Definition());
        byDefinition.Insert(Definition(), 0);
    }

    uint32_t counter = 0;
    XBptree<unsigned int, Definition, 8u> byId;
    XBptree<Definition, unsigned int, 8u> byDefinition;
};

// A key that borrows the datum for one lookup: no reference taken or dropped, so a lookup
// neither locks the datum system nor counts.
struct BorrowedKey
{
    explicit BorrowedKey(const HuxScript::Datum* definition) { key.Attach(definition); }
    // Detaching before the key is destroyed keeps the smart pointer from releasing a reference it
    // never took.
    ~BorrowedKey() { key.Detach(); }
    BorrowedKey(const BorrowedKey&) = delete;
    BorrowedKey& operator=(const BorrowedKey&) = delete;
    Definition key;
};

Registry& TheRegistry()
{
    // Built on the first call, and the constructor runs Reset, so the (0, null) pair is there
    // before any lookup.
    static Registry registry;
    return registry;
}
} // namespace

void DefinitionRegistry::Reset()
{
    TheRegistry().Reset();
}

void DefinitionRegistry::Register(const HuxScript::Datum* definition)
{
    if (definition == nullptr)
        return;
    Registry& registry = TheRegistry();
    const uint32_t id = ++registry.counter;
    // A repeat leaves the datum's first id in this map; the new id still names it below.
    registry.byDefinition.Insert(Definition(definition), id);
    registry.byId.Insert(id, Definition(definition));
}

uint32_t DefinitionRegistry::GetId(const HuxScript::Datum* definition)
{
    if (definition == nullptr)
        return 0;
    const BorrowedKey probe(definition);
    unsigned int id = 0;
    return TheRegistry().byDefinition.Find(probe.key, &id) == kXBptree_Ok ? id : 0;
}

const HuxScript::Datum* DefinitionRegistry::GetDefinition(uint32_t id)
{
    const Definition* definition = TheRegistry().byId.Lookup(id);
    return definition != nullptr ? definition->Get() : nullptr;
}

void DefinitionRegistry::Unregister(const HuxScript::Datum* definition)
{
    if (definition == nullptr)
        return;
    Registry& registry = TheRegistry();
    const BorrowedKey probe(definition);
    unsigned int id = 0;
    if (registry.byDefinition.Remove(probe.key, &id) != kXBptree_Ok)
        return;
    // This may drop the last reference to the datum, so a caller that holds none of its own must
    // not use the pointer afterwards.
    registry.byId.Remove(id);
}

void DefinitionRegistry::Shutdown()
{
    Registry& registry = TheRegistry();
    registry.byId = XBptree<unsigned int, Definition, 8u>();
    registry.byDefinition = XBptree<Definition, unsigned int, 8u>();
}
