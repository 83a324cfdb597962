// What the boot data tests share: the classes the data is made of, started as the program
// starts them; the shipped data tree (Main/Bundle); the rule that a shipped binary file holds
// the bytes the code beside its test makes (with HUX_WRITE_BOOT_DATA set the test writes the
// file instead, then checks it like any other run); and the shipped archives read back through
// the engine's object reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XS/actions/filters/IXGraphSet.h"

namespace BootData
{
// The game tests' log streams, the engine's and the game's classes linked and the start-up passes
// run, once, as the program runs them.
void StartClasses();

// The path of a file of the data tree, given relative to its top ("DataIOS/Bundles/Core.bdl").
std::string ShippedPath(const std::string& relative);
// The file's bytes; empty when it cannot be read.
std::string ReadShipped(const std::string& relative);
// Whether the shipped file holds exactly made. With HUX_WRITE_BOOT_DATA set, made is written
// there first (its folder made when missing).
::testing::AssertionResult ShipsAsMade(const std::string& relative, const std::string& made);
// The text ids of the form the language tables are made from (GuiTexts.txt beside the tests).
std::set<std::string> GuiTextIds();
// The field indices the shipped field database lists.
std::set<uint32_t> ListedFieldIndices();

// The graph kind our bundles file their resource descriptors under (the manager reads every
// graph of a bundle as a descriptor, whatever its kind).
extern const GUID kDescriptorGraph;
// One graph of a bundle: its kind, the graph and its name.
struct BundleGraph
{
    GUID type;
    IXSerializable* graph;
    const char* name;
};
// A bundle as the bundler writes it, through the engine's object writer: a graph set holding
// these graphs in order (none: an empty set). Empty when a graph is refused.
std::string BundleBytes(const std::vector<BundleGraph>& graphs);

// The shipped archive read back through the engine's reader as a graph set; null, with the
// reason added to the test's failures, when it does not read or holds something else.
HuxPtr<IXGraphSet> ReadShippedBundle(const std::string& relative);
// Graph index of the set as its class's object (null for another class).
template <class T> HuxPtr<T> GraphOf(IXGraphSet* set, uint32_t index, GUID* type = nullptr);

// Little-endian fields of the GUI's table files, written and read one by one.
void PutU8(std::string& out, uint8_t value);
void PutU32(std::string& out, uint32_t value);
void PutU64(std::string& out, uint64_t value);
uint32_t GetU32(const std::string& in, size_t at);
uint64_t GetU64(const std::string& in, size_t at);
} // namespace BootData

template <class T> HuxPtr<T> BootData::GraphOf(IXGraphSet* set, uint32_t index, GUID* type)
{
    HuxPtr<IXSerializable> graph;
    if (set == nullptr || FAILED(set->GetGraphAt(index, type, graph.Receive(), nullptr)) || !graph ||
        graph->GetClass() != T::GetStaticClass())
        return {};
    return HuxPtr<T>(static_cast<T*>(graph.Get()));
}
