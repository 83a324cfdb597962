/*
 * Checks how JSON text becomes a tree of datums and which kind each value gets. Import loads the
 * text into a fresh root, under which LoadJson adds one child named after the file, with the JSON
 * members below it. The tests then walk that tree by position and by name. JSON failures leave the
 * error record empty, so the HRESULT is what a caller must look at.
 */
#include "DatumTestSupport.h"
#include "HuxScript/DatumConvert.h"

using HuxScript::Datum;
namespace HS = HuxScript;

namespace
{
// The root is returned even when the load fails, so a test can check that nothing was added.
// Callers that need the result pass hr.
HuxPtr<Datum> Import(const std::string& json, HRESULT* hr = nullptr)
{
    HuxPtr<Datum> root(Datum::Create());
    root->SetName("root");
    const HRESULT result = root->LoadJson("file.jsn", json.data(), json.size());
    if (hr)
        *hr = result;
    return root;
}
} // namespace

TEST_F(DatumTest, JsonImportBuildsSortedChildren)
{
    HRESULT hr = E_FAIL;
    // The text starts with a // comment, which the importer accepts, and gives b before a to show
    // that members are sorted by name.
    HuxPtr<Datum> root = Import("// rank table\n{ \"b\": [1, 2.5, -5], \"a\": { \"t\": true, \"s\": \"x\", \"n\": null } }", &hr);
    EXPECT_EQ(hr, S_OK);
    ASSERT_EQ(root->GetChildCount(), 1u);
    const Datum* file = root->GetChild(0);
    EXPECT_STREQ(file->GetNameText(), "file.jsn");
    ASSERT_EQ(file->GetChildCount(), 2u);
    EXPECT_STREQ(file->GetChild(0)->GetNameText(), "a");
    EXPECT_STREQ(file->GetChild(1)->GetNameText(), "b");

    const Datum* a = file->GetChild(0);
    // Sorted, the members of a are n, s, t. A JSON null becomes a datum with an empty value.
    EXPECT_STREQ(a->GetChild(0)->GetNameText(), "n");
    EXPECT_EQ(a->GetChild(0)->GetValueLength(), 0u);
    EXPECT_STREQ(a->Find("s")->GetValueText(), "x");
    EXPECT_EQ(a->Find("s")->GetValue().GetKind(), HuxScript::kToken_String);
    EXPECT_STREQ(a->Find("t")->GetValueText(), "true");

    // Array items keep their order and are named Index0, Index1 and so on. 1 is stored as
    // unsigned, 2.5 as a real with six decimals, and -5 must read back through the signed reader.
    const Datum* b = file->GetChild(1);
    ASSERT_EQ(b->GetChildCount(), 3u);
    EXPECT_STREQ(b->GetChild(0)->GetNameText(), "Index0");
    EXPECT_STREQ(b->GetChild(2)->GetNameText(), "Index2");
    EXPECT_STREQ(b->Find("Index0")->GetValueText(), "1");
    EXPECT_EQ(b->Find("Index0")->GetValue().GetKind(), HuxScript::kToken_Unsigned);
    EXPECT_STREQ(b->Find("Index1")->GetValueText(), "2.500000");
    EXPECT_EQ(b->Find("Index1")->GetValue().GetKind(), HuxScript::kToken_Real);
    int32_t negative = 0;
    EXPECT_EQ(HS::ToNumber(b, "Index2", &negative), 1);
    EXPECT_EQ(negative, -5);
}

TEST_F(DatumTest, JsonIntegersKeepTheirLowBits)
{
    // Integers are cut to 32 bits: 4294967296 is 2 to the 32nd, so it and its negative both leave
    // 0. 3000000000 is above INT32_MAX but fits in 32 bits and stays positive.
    HuxPtr<Datum> root = Import("[4294967295, 4294967296, -4294967296, 3000000000]");
    const Datum* list = root->GetChild(0);
    EXPECT_STREQ(list->GetChild(0)->GetValueText(), "4294967295");
    EXPECT_STREQ(list->GetChild(1)->GetValueText(), "0");
    EXPECT_STREQ(list->GetChild(2)->GetValueText(), "0");
    EXPECT_STREQ(list->GetChild(3)->GetValueText(), "3000000000");
}

TEST_F(DatumTest, JsonFailuresAreSilent)
{
    HRESULT hr = S_OK;
    HuxPtr<Datum> root = Import("{ \"a\": ", &hr);
    EXPECT_EQ(hr, E_FAIL);
    // A text that breaks off inside an object leaves no half-built child under the root.
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(root->LoadJson("empty", "", 0), E_FAIL);
    // 100000 nested arrays must come back as E_FAIL; a parser that recursed once per bracket
    // without a limit could run out of stack.
    std::string deep(100000, '[');
    Import(deep, &hr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(ErrorCount(), 0u);
}
