// FM_Font's text blocks: wrapping a text to the box and drawing it line by line with colour
// changes. Kept apart from the single-line drawing in FM_Font.cpp.
#include <cmath>

#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Fonts/FM_Glyph.h"

namespace
{
bool IsBreak(char32_t c)
{
    return c == 10 || c == 13;
}

bool IsBlank(char32_t c)
{
    return c == 9 || c == 32;
}

bool EndsWord(char32_t c)
{
    return IsBlank(c) || c == ',' || c == '.';
}

// The walk over the characters that decides where lines end. Positions are signed: a word that
// began at the very start of the text has its break point before it, at -1.
class LineBreaker
{
public:
    LineBreaker(FM_TextLines* lines, int64_t count) : m_lines(*lines), m_count(count)
    {
        m_lines.starts.assign(1, 0);
        m_lines.hyphen.assign(1, 0);
    }

    void Run(const FM_WideText& text, FM_FontTable* table, float width, bool cjk)
    {
        int64_t w = 0;
        int64_t j = 0;
        int64_t v = -1;
        for (m_p = 0; m_p < m_count; ++m_p)
        {
            const char32_t c = text[static_cast<size_t>(m_p)];
            if (IsBreak(c))
            {
                // The break character opens the next line and is not drawn.
                PushLine(m_p, false);
                w = 0;
            }
            else
            {
                const FM_Glyph* glyph = table != nullptr ? table->GetGlyph(c) : nullptr;
                w += glyph != nullptr ? static_cast<int64_t>(std::lround(glyph->advance)) : 0;
                if (!(static_cast<float>(w) < width))
                {
                    if (j == -1 && v == -1)
                    {
                        if (IsBlank(c))
                            j = BreakWithoutBoundary();
                        else
                        {
                            j = m_p - 1;
                            v = m_p;
                            if (j != -1)
                                BreakAt(j);
                            else
                                j = BreakWithoutBoundary();
                        }
                    }
                    else if (j == -1)
                        j = BreakWithoutBoundary();
                    else
                        BreakAt(j);
                    w = 0;
                }
            }
            if (EndsWord(c))
                v = -1;
            else if ((cjk && (c < '0' || c > 'z')) || v == -1)
            {
                j = m_p - 1;
                v = m_p;
            }
        }
        m_lines.starts.push_back(static_cast<uint32_t>(m_count));
        m_lines.hyphen.push_back(0);
        const size_t n = m_lines.starts.size();
        if (n >= 3 && m_lines.starts[n - 2] == m_count)
        {
            m_lines.starts.pop_back();
            m_lines.hyphen.pop_back();
        }
    }

private:
    int64_t LineStart() const { return m_lines.starts.back(); }

    // A word longer than a line is cut before the character that overflowed, with a hyphen;
    // otherwise the line ends after the last word boundary.
    void BreakAt(int64_t j)
    {
        if (j < LineStart())
        {
            --m_p;
            EndLine(m_p, true);
        }
        else
        {
            m_p = j + 1;
            EndLine(m_p, false);
        }
    }

    int64_t BreakWithoutBoundary()
    {
        bool hyphen = false;
        if (m_p < m_count - 1)
        {
            --m_p;
            hyphen = true;
        }
        EndLine(m_p + 1, hyphen);
        return m_p;
    }

    // Every line holds at least one character: a glyph as wide as the box (or a box of no
    // width) would otherwise end the same empty line for ever.
    void EndLine(int64_t end, bool hyphen)
    {
        if (end <= LineStart())
        {
            end = LineStart() + 1;
            hyphen = false;
            m_p = end - 1;
        }
        PushLine(end, hyphen);
    }

    void PushLine(int64_t end, bool hyphen)
    {
        // A hyphen stands in for the character at the break, so there must be one.
        m_lines.hyphen.back() = hyphen && end < m_count ? 1 : 0;
        m_lines.starts.push_back(static_cast<uint32_t>(end));
        m_lines.hyphen.push_back(0);
    }

    FM_TextLines& m_lines;
    int64_t m_count;
    int64_t m_p = 0;
};
} // namespace

FM_TextLines FM_Font::LayOut(const FM_WideText& text, float width, bool cjk)
{
    FM_TextLines lines;
    LineBreaker breaker(&lines, static_cast<int64_t>(text.size()));
    breaker.Run(text, m_pTable.get(), width, cjk);
    return lines;
}

void FM_Font::DrawTextBlock(int32_t layer, int32_t sort, const XMatrix4f* transform, const char* text,
                            const float* colour, int32_t lineSpacing, bool converter,
                            const std::vector<FM_ColourSpan>& spans, bool draw)
{
    FM_WideText wide;
    if (text == nullptr || !m_pTable || FM_ConvertText(text, converter, &wide) == 0)
    {
        clip = false;
        return;
    }
    const float w = boxRight - boxLeft;
    const float h = boxBottom - boxTop;
    const FM_TextLines lines = LayOut(wide, w, FM_FontManager::GetInstance()->IsCjkLanguage());
    const uint32_t n = lines.Count();

    const float top = verticalAlignment == 1
                          ? h / 2.0f - lineHeight / 2.0f + lineHeight * static_cast<float>(n - 1) / 2.0f
                          : h - lineHeight;
    float baseline = top + AlignedY(-h / 2.0f);

    std::vector<const float*> stack(1, colour);
    size_t span = 0;
    XPrimitiveSystem* primitives = FM_FontManager::GetInstance()->GetPrimitiveSystem();
    const XMatrix4f& matrix = transform != nullptr ? *transform : kIdentity;
    FM_WideText line;
    for (uint32_t k = 0; k < n; ++k)
    {
        const uint32_t first = lines.starts[k];
        const uint32_t end = lines.starts[k + 1] + (lines.hyphen[k] != 0 ? 1 : 0);
        line.assign(wide, first, end - first);
        if (lines.hyphen[k] != 0)
            line.back() = '-';
        float penX = StartX(horizontalAlignment == 0 ? 0.0f : static_cast<float>(GetTextWidth(line.c_str())));
        for (uint32_t i = 0; i < line.size(); ++i)
        {
            const uint64_t q = first + i;
            for (; span < spans.size() && spans[span].position <= q; ++span)
            {
                if (spans[span].end != 0 && !stack.empty())
                    stack.pop_back();
                else
                    stack.push_back(spans[span].colour);
                if (stack.empty())
                    stack.push_back(colour);
            }
            if (IsBreak(line[i]))
                continue;
            const FM_Glyph* glyph = m_pTable->GetGlyph(line[i]);
            if (glyph == nullptr)
                continue;
            if (draw)
                DrawGlyph(primitives, layer, sort, matrix, *glyph, stack.back(), penX, baseline);
            penX += glyph->advance;
        }
        baseline -= lineHeight + static_cast<float>(lineSpacing);
    }
    textHeight = (lineHeight + static_cast<float>(lineSpacing)) * static_cast<float>(n);
    FinishDraw();
}
