#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/HuxPtr.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/StringTypeInfo.h"

using HuxTest::RecordingObjectInputStream;
using HuxTest::RecordingObjectOutputStream;

namespace
{
// A body in the container form: the "CTNR" tag, then named fields, a counted array and a
// reference to another object, each through its type info.
class Body : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    XString name;
    float weight = 0;
    std::vector<int32_t> scores;
    IXSerializable* child = nullptr;

    ~Body() override
    {
        if (child != nullptr)
            child->Release();
    }
    HuxClass* GetClass() override { return nullptr; }

    HRESULT Write(IXObjectOutputStream* out) override
    {
        out->WriteTag("CTNR", 4, nullptr);
        XBase::g_StringTypeInfo.WriteValues(out, &name, "Name", 1, nullptr);
        XBase::g_Float32TypeInfo.WriteValues(out, &weight, "Weight", 1, nullptr);
        out->WriteCount(static_cast<uint32_t>(scores.size()), "Scores");
        XBase::g_Int32TypeInfo.WriteValues(out, scores.data(), "Scores", static_cast<uint32_t>(scores.size()),
                                           nullptr);
        return out->WriteObject(child, "Child");
    }

    HRESULT Read(IXObjectInputStream* in) override
    {
        if (FAILED(in->ExpectTag("CTNR", 4, nullptr)))
            return E_FAIL;
        XBase::g_StringTypeInfo.ReadValues(in, &name, "Name", 1, nullptr);
        XBase::g_Float32TypeInfo.ReadValues(in, &weight, "Weight", 1, nullptr);
        uint32_t count = 0;
        in->ReadCount(&count, "Scores");
        scores.resize(count);
        XBase::g_Int32TypeInfo.ReadValues(in, scores.data(), "Scores", count, nullptr);
        return in->ReadObject(&child, "Child");
    }

    HUX_BEGIN_INTERFACE_TABLE(Body)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()
};

// "WriteInt32s(Scores,3)" and "ReadInt32s(Scores,3)" name the same typed operation.
std::vector<std::string> Operations(const std::vector<std::string>& calls, const char* prefix, size_t skip)
{
    std::vector<std::string> ops;
    for (const std::string& call : calls)
        ops.push_back(call.rfind(prefix, 0) == 0 ? call.substr(skip) : call);
    return ops;
}
} // namespace

TEST(ObjectStreamOrder, ReaderIssuesTheWritersTypedOperationsInOrder)
{
    HuxPtr<Body> child(new Body);
    HuxPtr<Body> body(new Body);
    body->name = "crate";
    body->weight = 2.5f;
    body->scores = {4, 5, 6};
    body->child = child.Get();
    child->AddRef();

    RecordingObjectOutputStream out;
    ASSERT_EQ(body->Write(&out), S_OK);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"WriteTag(,4)", "WriteStrings(Name,1)",
                                                   "WriteFloat32s(Weight,1)", "WriteCount(Scores)",
                                                   "WriteInt32s(Scores,3)", "WriteObject(Child)"}));

    RecordingObjectInputStream in(out);
    HuxPtr<Body> back(new Body);
    ASSERT_EQ(back->Read(&in), S_OK);
    // ExpectTag and ReadCount stand where WriteTag and WriteCount stood.
    std::vector<std::string> readOps = Operations(in.calls, "Read", 4);
    readOps[0] = "Tag(,4)";
    EXPECT_EQ(Operations(out.calls, "Write", 5), readOps);
    EXPECT_EQ(in.position, in.bytes.size());

    EXPECT_STREQ(back->name, "crate");
    EXPECT_EQ(back->weight, 2.5f);
    EXPECT_EQ(back->scores, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(back->child, static_cast<IXSerializable*>(child.Get()));
}

TEST(ObjectStreamOrder, ExpectTagRefusesADifferentLastByte)
{
    RecordingObjectOutputStream out;
    out.WriteTag("CTNS", 4, nullptr);
    RecordingObjectInputStream in(out);
    EXPECT_EQ(in.ExpectTag("CTNR", 4, nullptr), E_FAIL);
    HuxPtr<Body> body(new Body);
    RecordingObjectInputStream again(out);
    EXPECT_EQ(body->Read(&again), E_FAIL);
}
