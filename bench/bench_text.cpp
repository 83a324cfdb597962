// Laying out 1,000 characters of text over a font with 1,000 kerning pairs: SetText as the text
// instance runs it (one probe of the hashed pair table per character), and the kerning look-ups
// of that one layout alone, done by walking the font's records as stored against the hashed
// table. Every character pair of the text is one of the font's pairs, so no walk ends early by
// luck.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmClasses.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/text/XTextDescriptor.h"
#include "Xrm/text/XTextInstance.h"

namespace
{
// Builds one font, text descriptor and text instance in memory, then times a full layout and two
// ways of looking up its kerning. A single fixture, made on first use, serves the three
// benchmarks, so they all see the same text and pairs. The fixture keeps its own copy of the
// kerning records for the linear walk, while the hashed table comes from the descriptor that was
// given the font. Set-up happens before each timed loop.
constexpr uint32_t kCharacters = 1000;
constexpr uint32_t kPairs = 1000;
constexpr uint32_t kGlyphs = 94; // '!' to '~'

struct Fixture
{
    HuxPtr<XTextDescriptor> descriptor;
    HuxPtr<IXResourceInstance> instance;
    std::string text;
    std::vector<uint16_t> records;
    std::vector<uint16_t> glyphs;

    Fixture()
    {
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        XrmLinkClasses(nullptr, 0);
        HuxRunStartupPasses();
        XGraphicalResourceManager::GetInstance();

        // One page: glyph i + 1 is the character '!' + i.
        HuxPtr<XPsMultiTexFontPage> page;
        page.Attach(XSNew<XPsMultiTexFontPage>());
        // The arrays have one entry more than there are glyphs because glyph numbers start at 1;
        // entry 0 keeps its fill value.
        uint16_t* codes = XrmResizeArray<uint16_t>(page->m_characterMap, kGlyphs + 1, 0);
        XrmResizeArray<XVector2f>(page->m_glyphSizes, kGlyphs + 1, XVector2f{0.5f, 1.0f});
        XrmResizeArray<XVector2f>(page->m_bearings, kGlyphs + 1, XVector2f{0.25f, 0.5f});
        XrmResizeArray<float>(page->m_advances, kGlyphs + 1, 0.5f);
        HuxPtr<XPsMultiTexFont> font;
        font.Attach(XSNew<XPsMultiTexFont>());
        font->m_designScale = {1.0f, 1.0f};
        uint16_t* list = XrmResizeArray<uint16_t>(font->m_characterMap, kGlyphs + 1, 0);
        for (uint16_t g = 1; g <= kGlyphs; ++g)
        {
            // Glyph 1 gets 33, the code of '!', and glyph 94 gets 126, the code of '~'.
            codes[g] = static_cast<uint16_t>('!' + g - 1);
            list[g] = g;
        }
        XContainer::AppendToArrayField(font, XFieldOffsetOf(&XPsMultiTexFont::m_fontPages),
                                       static_cast<IXSerializable*>(page.Get()));

        // A walk through 1,000 distinct pairs: each character and the next form a stored pair.
        std::mt19937 random(54);
        // One flag for each ordered pair, 94 * 94 = 8,836 in all. Previous 3 and next 5 use index
        // 2 * 94 + 4 = 192.
        std::vector<bool> used(kGlyphs * kGlyphs, false);
        uint16_t previous = 1 + static_cast<uint16_t>(random() % kGlyphs);
        text.push_back(static_cast<char>('!' + previous - 1));
        // A record takes three values, so the loop ends at 3,000 values, which is 1,000 pairs.
        while (records.size() < 3 * kPairs)
        {
            const uint16_t next = 1 + static_cast<uint16_t>(random() % kGlyphs);
            // A pair already used is drawn again with previous unchanged, so the chain from
            // character to character stays unbroken.
            if (used[(previous - 1) * kGlyphs + (next - 1)])
                continue;
            used[(previous - 1) * kGlyphs + (next - 1)] = true;
            // The adjustment runs from 0 down to -63 and is stored in 16 bits as two's complement:
            // -5 becomes 65531.
            records.insert(records.end(), {previous, next, static_cast<uint16_t>(-(int)(random() % 64))});
            text.push_back(static_cast<char>('!' + next - 1));
            previous = next;
        }
        // The first character plus one for each pair makes 1,001, so the last is dropped. The text
        // then holds 999 of the pairs, and the final record is not among them.
        text.resize(kCharacters);
        uint16_t* kerning =
            XrmResizeArray<uint16_t>(font->m_kerning, static_cast<uint32_t>(records.size()), 0);
        for (size_t i = 0; i < records.size(); ++i)
            kerning[i] = records[i];

        HuxPtr<XGroup> group;
        group.Attach(XSNew<XGroup>());
        HuxPtr<XShape> shape;
        shape.Attach(XSNew<XShape>());
        shape->m_shader = static_cast<IXSerializable*>(font.Get());
        group->AddChild(shape.Get());
        descriptor.Attach(XBaseResourceDescriptor::New<XTextDescriptor>());
        descriptor->SetTextGraph(group.Get(), shape.Get(), font.Get());
        // The character map is built only after the text graph has supplied the font, and the
        // instance is created from the loaded descriptor.
        descriptor->BuildCharacterMap();
        descriptor->Load();
        descriptor->CreateInstance(instance.Receive(), nullptr, 0);
        // Glyph numbers are worked out here so that the two kerning benchmarks time the look-ups
        // alone.
        for (char c : text)
            glyphs.push_back(descriptor->GlyphOf(static_cast<uint8_t>(c)));
    }
};

Fixture& Get()
{
    // Built on the first call, which each benchmark makes before its loop, so the cost stays out
    // of the timings.
    static Fixture fixture;
    return fixture;
}

void BM_SetText(benchmark::State& state)
{
    Fixture& f = Get();
    auto* text = static_cast<XTextInstance*>(f.instance.Get());
    for (auto _ : state)
    {
        text->SetText(f.text.c_str(), 1);
        benchmark::DoNotOptimize(text->GetSpriteSet());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_SetText);

void BM_LayoutKerningWalk(benchmark::State& state)
{
    Fixture& f = Get();
    for (auto _ : state)
    {
        int32_t sum = 0;
        // No record starts with glyph 0, so the first look-up has no pair to find. After that, the
        // pair ending at text position k is record k - 1, so the wanted record moves steadily
        // through the table.
        uint16_t previous = 0;
        for (uint16_t glyph : f.glyphs)
        {
            sum += XTextKerning::FindLinear(f.records.data(), kPairs, previous, glyph);
            previous = glyph;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_LayoutKerningWalk);

void BM_LayoutKerningHashedTable(benchmark::State& state)
{
    Fixture& f = Get();
    const XTextKerning& table = f.descriptor->GetKerning();
    for (auto _ : state)
    {
        // The loop matches the linear walk step for step, so the difference in time comes from the
        // look-up. The sum is used afterwards to keep the compiler from dropping the calls.
        int32_t sum = 0;
        uint16_t previous = 0;
        for (uint16_t glyph : f.glyphs)
        {
            sum += table.Find(previous, glyph);
            previous = glyph;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_LayoutKerningHashedTable);
} // namespace
