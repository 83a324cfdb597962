// The statement parser of datum text and the load entries over memory and streams.
// A text holds one top-level statement:
//   name ;   name . statement   name = value ;   name = { ... }   name = value { ... }
// The datum lock is held for a whole top-level statement.
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "HuxScript/DatumLock.h"
#include "HuxScript/DatumStreamText.h"
#include "HuxScript/Lexer.h"
#include "XBase/IXStream.h"
#include "XBase/XDefaultStorage.h"

namespace HuxScript
{
namespace
{
// The token's text as stored: strings lose their outer quotes.
inline void SetFromToken(Token& target, const Lexer& lexer)
{
    const char* text = lexer.GetTokenText();
    size_t length = lexer.GetTokenLength();
    if (lexer.GetTokenKind() == kToken_String)
    {
        ++text;
        length -= 2;
    }
    target.Set(lexer.GetTokenKind(), text, length);
}

inline bool TokenIs(const Lexer& lexer, char c)
{
    return lexer.GetTokenLength() == 1 && lexer.GetTokenText()[0] == c;
}
} // namespace

HRESULT Datum::Load(Lexer& lexer)
{
    DatumLockGuard guard;
    return ParseStatement(lexer, 0);
}

HRESULT Datum::ParseStatement(Lexer& lexer, uint32_t depth)
{
    const char* source = lexer.GetSourceName().GetText();
    SetFromToken(m_name, lexer);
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
    m_file = lexer.GetSourceName();
    m_line = lexer.GetTokenLine();

    if (FAILED(lexer.Next()))
        return E_FAIL;
    if (lexer.GetTokenLength() != 1)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '=' in '%s' (line %d)\n",
                    source, lexer.GetTokenLine());
        return E_FAIL;
    }
    switch (lexer.GetTokenText()[0])
    {
    case ';':
        return lexer.Next();
    case '.':
    {
        if (FAILED(lexer.Next()))
            return E_FAIL;
        Datum* child = Create();
        if (child == nullptr)
        {
            ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Out of memory\n");
            return E_FAIL;
        }
        child->AddRef();
        const HRESULT hr = child->ParseStatement(lexer, depth + 1);
        if (SUCCEEDED(hr) && !m_children.PushBack(child))
        {
            child->Release();
            ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Out of memory\n");
            return E_FAIL;
        }
        if (FAILED(hr))
            child->Release();
        return hr;
    }
    case '=':
        if (FAILED(lexer.Next()))
            return E_FAIL;
        if (TokenIs(lexer, '{'))
            return ParseBlock(lexer, depth);
        SetFromToken(m_value, lexer);
        if (FAILED(lexer.Next()))
            return E_FAIL;
        if (TokenIs(lexer, ';'))
            return lexer.Next();
        if (TokenIs(lexer, '{'))
            return ParseBlock(lexer, depth);
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '{' in '%s' (%d)\n", source,
                    lexer.GetTokenLine());
        return E_FAIL;
    default:
        ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '=' in '%s' (line %d)\n",
                    source, lexer.GetTokenLine());
        return E_FAIL;
    }
}

// The current token is the block's '{'.
HRESULT Datum::ParseBlock(Lexer& lexer, uint32_t depth)
{
    if (FAILED(lexer.Next()))
        return E_FAIL;
    for (;;)
    {
        if (TokenIs(lexer, '}'))
            return lexer.Next();
        Datum* child = Create();
        if (child == nullptr)
        {
            ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Out of memory\n");
            return E_FAIL;
        }
        child->AddRef();
        if (FAILED(child->ParseStatement(lexer, depth + 1)))
        {
            child->Release();
            return E_FAIL;
        }
        if (!m_children.PushBack(child))
        {
            child->Release();
            ReportError(kErrorLevel_Failure, "HuxScript::Datum::Load : *** FAILURE ***\n\t...Out of memory\n");
            return E_FAIL;
        }
    }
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
