// Test helper: small serialisable classes for the object archive tests, each with a class
// record made by id through the object manager. TestLetter writes one string; TestLink a
// label and one reference and ignores its read statuses (as container bodies do); TestNode
// carries a value of each kind and any number of references. A and B share the base
// "ArchiveTestBase", an ancestor with no factory.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XString.h"

namespace ArchiveTest
{
extern const CLSID CLSID_TestBase;
extern const CLSID CLSID_TestLetter;
extern const CLSID CLSID_TestLink;
extern const CLSID CLSID_TestNodeA;
extern const CLSID CLSID_TestNodeB;

HuxClass& BaseRecord();
HuxClass& LetterRecord();
HuxClass& LinkRecord();
HuxClass& NodeARecord();
HuxClass& NodeBRecord();
// A record without a class id: its objects cannot be stored.
HuxClass& NoIdRecord();

// Holds the object manager for the process and registers the engine's and these classes.
void RegisterArchiveClasses();
// Live objects of every test class.
uint32_t LiveTestObjects();

class TestObject : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    HuxClass* GetClass() override { return m_pRecord; }
    HUX_BEGIN_INTERFACE_TABLE(TestObject)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSerializable)
    HUX_END_INTERFACE_TABLE()

protected:
    explicit TestObject(HuxClass* record);

private:
    HuxClass* m_pRecord;
};

class TestLetter : public TestObject
{
public:
    static TestLetter* Make(const char* text);
    XString text;
    HRESULT Write(IXObjectOutputStream* out) override { return out->WriteString(text, "Text", 0); }
    HRESULT Read(IXObjectInputStream* in) override { return in->ReadString(&text, "Text"); }

private:
    friend IXUnknown* MakeLetter();
    TestLetter();
};

class TestLink : public TestObject
{
public:
    static TestLink* Make(const char* label, IXSerializable* next = nullptr);
    XString label;
    HuxPtr<IXSerializable> next;
    HRESULT Write(IXObjectOutputStream* out) override;
    HRESULT Read(IXObjectInputStream* in) override;

private:
    friend IXUnknown* MakeLink();
    TestLink();
};

// A fixup a TestNode queues while it reads: (priority, label) pairs.
struct NodeFixup
{
    uint32_t priority;
    int label;
};

class TestNode : public TestObject
{
public:
    // record: NodeARecord() or NodeBRecord().
    static TestNode* Make(HuxClass& record, const char* name);
    XString name;
    int32_t number = 0;
    bool flag = false;
    GUID id = {};
    uint32_t kind = 0;
    uint64_t big = 0;
    std::vector<float> weights;
    std::vector<XString> tags;
    std::vector<uint8_t> blob;
    std::vector<HuxPtr<IXSerializable>> children;
    // Queued on read, run in priority order; each appends its label to FixupOrder().
    std::vector<NodeFixup> fixups;

    HRESULT Write(IXObjectOutputStream* out) override;
    HRESULT Read(IXObjectInputStream* in) override;

    static std::vector<int>& FixupOrder();

private:
    friend IXUnknown* MakeNodeA();
    friend IXUnknown* MakeNodeB();
    explicit TestNode(HuxClass* record);
};

// Writes the archive rooted at root with a binary writer made by class id; answers the
// writer's result and leaves the bytes in bytes.
HRESULT WriteArchive(IXSerializable* root, std::vector<uint8_t>& bytes, const CLSID* writerClass = nullptr);
// Reads an archive from bytes with a binary reader made by class id.
HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root);
std::vector<uint8_t> StreamBytes(XMemoryStream* stream);
} // namespace ArchiveTest
