// The statement parser of datum text and the load entries over memory and streams.
// A text holds one top-level statement:
//   name ;   name . statement   name = value ;   name = { ... }   name = value { ... }
// The datum lock is held for a whole top-level statement. Tokens are read where they lie in the
// text, equal short ones are shared, and a block's children join it in one step.
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "HuxScript/DatumLock.h"
#include "HuxScript/DatumStreamText.h"
#include "HuxScript/Lexer.h"
#include "HuxScript/TokenCache.h"
#include "XBase/IXStream.h"
#include "XBase/XDefaultStorage.h"

namespace HuxScript
{
// One statement's parse: its lexer, the tokens it made, and the children of the blocks still
// open (innermost last), which join their block at once when it ends.
struct DatumParse
{
    explicit DatumParse(Lexer& source) : lexer(source), tokens(source.GetTextEnd()) { children.reserve(64); }

    // A datum this parse built goes; every token is counted first, or the datum's release
    // could free a token that other datums of the parse still hold uncounted.
    void Discard(Datum* datum)
    {
        tokens.Settle();
        datum->Release();
    }

    Lexer& lexer;
    TokenCache tokens;
    std::vector<Datum*> children;
};

namespace
{
// The token's text as stored: strings lose their outer quotes.
inline void SetFromToken(DatumParse& parse, Token& target)
{
    const Lexer& lexer = parse.lexer;
    const char* text = lexer.GetTokenStart();
    size_t length = lexer.GetTokenLength();
    if (lexer.GetTokenKind() == kToken_String)
    {
        ++text;
        length -= 2;
    }
    parse.tokens.Assign(target, lexer.GetTokenKind(), text, length);
}

inline bool TokenIs(const Lexer& lexer, char c)
{
    return lexer.GetTokenLength() == 1 && lexer.GetTokenStart()[0] == c;
}

void ReportOutOfMemory()
{
    ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Out of memory\n");
}
} // namespace

HRESULT Datum::Load(Lexer& lexer)
{
    DatumLockGuard guard;
    DatumParse parse(lexer);
    const HRESULT hr = ParseStatement(parse, 0);
    parse.tokens.Settle();
    return hr;
}

HRESULT Datum::ParseStatement(DatumParse& parse, uint32_t depth)
{
    Lexer& lexer = parse.lexer;
    const char* source = lexer.GetSourceName().GetText();
    SetFromToken(parse, m_name);
    NoteName();
    if (lexer.GetTokenKind() != kToken_Identifier)
    {
        ReportError(kErrorLevel_Failure,
                    "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected an identifier in '%s' (line %d)\n", source,
                    lexer.GetTokenLine());
        return E_FAIL;
    }
    if (depth >= kMaxDatumDepth)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Nesting too deep in '%s' (line %d)\n",
                    source, lexer.GetTokenLine());
        return E_FAIL;
    }
    parse.tokens.Share(m_file, lexer.GetSourceName());
    m_line = lexer.GetTokenLine();

    if (FAILED(lexer.Next()))
        return E_FAIL;
    if (lexer.GetTokenLength() != 1)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '=' in '%s' (line %d)\n",
                    source, lexer.GetTokenLine());
        return E_FAIL;
    }
    switch (lexer.GetTokenStart()[0])
    {
    case ';':
        return lexer.Next();
    case '.':
    {
        if (FAILED(lexer.Next()))
            return E_FAIL;
        Datum* child = CreateLocked();
        if (child == nullptr)
        {
            ReportOutOfMemory();
            return E_FAIL;
        }
        const HRESULT hr = child->ParseStatement(parse, depth + 1);
        if (SUCCEEDED(hr) && m_children.PushBack(child))
            return hr;
        parse.Discard(child);
        if (SUCCEEDED(hr))
        {
            ReportOutOfMemory();
            return E_FAIL;
        }
        return hr;
    }
    case '=':
        if (FAILED(lexer.Next()))
            return E_FAIL;
        if (TokenIs(lexer, '{'))
            return ParseBlock(parse, depth);
        SetFromToken(parse, m_value);
        if (FAILED(lexer.Next()))
            return E_FAIL;
        if (TokenIs(lexer, ';'))
            return lexer.Next();
        if (TokenIs(lexer, '{'))
            return ParseBlock(parse, depth);
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '{' in '%s' (%d)\n", source,
                    lexer.GetTokenLine());
        return E_FAIL;
    default:
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '=' in '%s' (line %d)\n",
                    source, lexer.GetTokenLine());
        return E_FAIL;
    }
}

// The current token is the block's '{'. However the block ends, the children parsed whole
// join it, as they would have one at a time; a failed child is dropped.
HRESULT Datum::ParseBlock(DatumParse& parse, uint32_t depth)
{
    Lexer& lexer = parse.lexer;
    const size_t first = parse.children.size();
    HRESULT hr = lexer.Next();
    while (SUCCEEDED(hr))
    {
        if (TokenIs(lexer, '}'))
        {
            hr = lexer.Next();
            break;
        }
        Datum* child = CreateLocked();
        if (child == nullptr)
        {
            ReportOutOfMemory();
            hr = E_FAIL;
            break;
        }
        if (FAILED(child->ParseStatement(parse, depth + 1)))
        {
            parse.Discard(child);
            hr = E_FAIL;
            break;
        }
        parse.children.push_back(child);
    }

    Datum* const* children = parse.children.data() + first;
    const uint32_t count = static_cast<uint32_t>(parse.children.size() - first);
    if (!m_children.Append(children, count))
    {
        for (uint32_t i = 0; i < count; ++i)
            parse.Discard(children[i]);
        ReportOutOfMemory();
        hr = E_FAIL;
    }
    parse.children.resize(first);
    return hr;
}

HuxPtr<Datum> Datum::Load(const char* sourceName, const char* text, const char* end)
{
    Lexer lexer(sourceName, text, end);
    lexer.Next(); // a failure here is reported, and the statement then finds no identifier
    HuxPtr<Datum> root(Create());
    if (!root)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Out of memory\n");
        return HuxPtr<Datum>();
    }
    if (FAILED(root->Load(lexer)))
        return HuxPtr<Datum>();
    return root;
}

HuxPtr<Datum> Datum::Load(const char* sourceName, IXStream* stream)
{
    if (stream == nullptr)
        return HuxPtr<Datum>();
    std::vector<char> text;
    HRESULT statResult = S_OK;
    if (FAILED(ReadStreamText(stream, text, &statResult)))
    {
        if (FAILED(statResult))
            ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...couldn't stat stream '%s'\n",
                        sourceName ? sourceName : "");
        return HuxPtr<Datum>();
    }
    return Load(sourceName, text.data(), text.data() + text.size() - 1);
}

HuxPtr<Datum> Datum::Load(const char* path)
{
    IXStorage* storage = GetDefaultStorage();
    HuxPtr<IXStream> stream;
    if (storage == nullptr || path == nullptr || FAILED(storage->OpenStream(path, kXStorage_Read, stream.Receive())) ||
        !stream)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...couldn't open file '%s'\n",
                    path ? path : "");
        return HuxPtr<Datum>();
    }
    return Load(path, stream);
}
} // namespace HuxScript
