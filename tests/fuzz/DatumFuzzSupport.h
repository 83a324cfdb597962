// What the datum fuzz targets do with a tree once a reader made one: every value read through
// each converter a game reader uses, every value tried as a lookup path, and the tree written
// and read back, which must keep its shape and settle on one text (the writer promises a form
// the lexer reads back as the same tree).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumError.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"
#include "XBase/XStaticStream.h"

namespace Fuzz
{
inline void ConvertValues(const HuxScript::Datum* datum, const HuxScript::Datum* root, uint32_t depth)
{
    using namespace HuxScript;
    const char* text = nullptr;
    AsText(datum, &text);
    bool flag = false;
    ToBool(datum, &flag);
    int8_t i8 = 0;
    ToNumber(datum, &i8);
    uint16_t u16 = 0;
    ToNumber(datum, &u16);
    int32_t i32 = 0;
    ToNumber(datum, &i32);
    uint32_t u32 = 0;
    ToNumber(datum, &u32);
    float f = 0.0f;
    ToNumber(datum, &f);
    XString string;
    ToString(datum, &string);
    GUID guid = {};
    ToGuid(datum, &guid);
    XVector4f vector;
    ToVector(datum, &vector);
    XColor4ub colour;
    ToColour(datum, &colour);
    XColor4f colourf;
    ToColour(datum, &colourf);
    static const char* const kNames[] = {"none", "one", "two"};
    uint32_t index = 0;
    ToIndex(datum, &index, 3, kNames);
    std::vector<float> values(datum->GetChildCount() + 1);
    uint32_t count = 0;
    ToArray(datum, "", &count, values.data());

    // A value used as a path, as readers look up names that other files give.
    const char* value = datum->GetValueText();
    if (value != nullptr)
    {
        root->Find(value);
        ToNumber(root, value, &f);
    }
    for (uint32_t i = 0; i < datum->GetChildCount() && depth < kMaxDatumDepth; ++i)
        ConvertValues(datum->GetChild(i), root, depth + 1);
}

inline std::string SaveText(const HuxScript::Datum* datum)
{
    HuxPtr<XMemoryStream> sink(XMemoryStream::Create());
    {
        XTextStream text(sink);
        datum->Save(text);
    }
    return std::string(reinterpret_cast<const char*>(sink->GetData()), sink->GetSize());
}

// Loads text the way a file is loaded: through a stream over exactly its bytes.
inline HuxPtr<HuxScript::Datum> LoadText(const char* name, const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    HuxPtr<XStaticStream> stream(XStaticStream::Create(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return HuxScript::Datum::Load(name, stream);
}

// Whether both trees have the same children at every level.
inline bool SameShape(const HuxScript::Datum* a, const HuxScript::Datum* b)
{
    if (a->GetChildCount() != b->GetChildCount())
        return false;
    for (uint32_t i = 0; i < a->GetChildCount(); ++i)
    {
        if (!SameShape(a->GetChild(i), b->GetChild(i)))
            return false;
    }
    return true;
}

inline HuxPtr<HuxScript::Datum> ReadBack(const HuxScript::Datum* tree, const std::string& saved)
{
    HuxPtr<HuxScript::Datum> again = LoadText("saved", saved);
    if (!again || !SameShape(tree, again))
    {
        std::fprintf(stderr, "written tree does not read back as the same shape:\n%s\n", saved.c_str());
        __builtin_trap();
    }
    return again;
}

// A tree read from datum text must write back as the same text after one more round; a tree
// from elsewhere (JSON names and texts need not be datum tokens) keeps its shape on the way
// and writes the same text from its second round on.
inline void CheckTree(HuxScript::Datum* tree, bool fromText)
{
    ConvertValues(tree, tree, 0);
    std::string saved = SaveText(tree);
    HuxPtr<HuxScript::Datum> again = ReadBack(tree, saved);
    if (!fromText)
    {
        saved = SaveText(again);
        again = ReadBack(tree, saved);
    }
    const std::string resaved = SaveText(again);
    if (resaved != saved)
    {
        std::fprintf(stderr, "tree changed on the way back:\n%s\n---\n%s\n", saved.c_str(), resaved.c_str());
        __builtin_trap();
    }
    HuxPtr<HuxScript::Datum> copy = tree->Clone(true);
    copy->MergeDialogs();
}
} // namespace Fuzz
