// The writer of datum text and the tree hash. Text comes out in CR-LF lines, four spaces a
// level:  name = value;   name = "text";   name;   name =\r\n{ ... }   name = value\r\n{ ... }
//
// Names and values are user data too (team names, typed text), so nothing a text holds may
// change the shape of the tree that the text reads back as:
// - a name that is not one identifier is written with every byte an identifier cannot hold
//   replaced by '_' (and '_' in front when it cannot start one; "_" for an empty name);
// - a kind-3 value is quoted; inside quotes a run of quote characters of even length reads
//   back unchanged (two in a row continue a string and both stay in its text), so such runs
//   are written as they are, while an odd run gains one quote to keep the string open; NUL
//   bytes, which would end the string, are dropped;
// - any other value is written bare only when it scans back as exactly one token of its own
//   kind and is not "{"; otherwise it is quoted as above (it then reads back as kind 3).
// Every name and value that a file can give a datum passes these rules unchanged, so text
// that was read in is written back with the same names, values and kinds.
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumLock.h"
#include "HuxScript/Lexer.h"
#include "XBase/TigerHasher.h"
#include "XBase/XTextStream.h"

namespace HuxScript
{
namespace
{
constexpr const char* kIndent = "    ";

void AppendName(std::string& line, const Token& name)
{
    const char* text = name.GetText();
    const size_t length = name.GetLength();
    if (Lexer::IsSingleToken(text, length, kToken_Identifier))
    {
        line.append(text, length);
        return;
    }
    if (length == 0 || !Lexer::StartsIdentifier(static_cast<uint8_t>(text[0])))
        line += '_';
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        const uint8_t byte = static_cast<uint8_t>(c);
        const bool ok = (i == 0 && Lexer::StartsIdentifier(byte)) || Lexer::ContinuesIdentifier(byte);
        line += ok ? c : '_';
    }
}

void AppendQuoted(std::string& line, const char* text, size_t length)
{
    line += '"';
    size_t i = 0;
    while (i < length)
    {
        const char c = text[i];
        if (c == 0)
        {
            ++i;
            continue;
        }
        if (c != '"')
        {
            line += c;
            ++i;
            continue;
        }
        size_t run = 0;
        while (i < length && text[i] == '"')
        {
            ++run;
            ++i;
        }
        line.append(run + (run & 1), '"');
    }
    line += '"';
}

void AppendValue(std::string& line, const Token& value)
{
    const char* text = value.GetText();
    const size_t length = value.GetLength();
    const int32_t kind = value.GetKind();
    const bool bare = kind != kToken_String && Lexer::IsSingleToken(text, length, kind) &&
                      !(length == 1 && text[0] == '{');
    if (bare)
        line.append(text, length);
    else
        AppendQuoted(line, text, length);
}

void AppendIndent(std::string& line, uint32_t depth)
{
    for (uint32_t i = 0; i < depth; ++i)
        line += kIndent;
}

void Write(XTextStream& stream, const std::string& text)
{
    stream.WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
}
} // namespace

void Datum::Save(XTextStream& stream, uint32_t depth, SaveCallback callback) const
{
    DatumLockGuard guard;
    SaveLocked(stream, depth, callback);
}

void Datum::SaveLocked(XTextStream& stream, uint32_t depth, SaveCallback callback) const
{
    std::string line;
    AppendIndent(line, depth);
    AppendName(line, m_name);
    const bool hasValue = !m_value.IsEmpty();
    if (hasValue)
    {
        line += " = ";
        AppendValue(line, m_value);
    }
    if (callback)
    {
        Write(stream, line);
        line.clear();
        callback(this, stream, depth);
    }
    if (m_children.GetCount() == 0)
    {
        line += ";\r\n";
        Write(stream, line);
        return;
    }
    if (!hasValue)
        line += " =";
    line += "\r\n";
    AppendIndent(line, depth);
    line += "{\r\n";
    Write(stream, line);
    for (const Datum* child : m_children)
        child->SaveLocked(stream, depth + 1, callback);
    line.clear();
    AppendIndent(line, depth);
    line += "}\r\n";
    Write(stream, line);
}

void Datum::AddToHash(TigerHasher& hasher) const
{
    DatumLockGuard guard;
    hasher.Update(m_name.GetText(), m_name.GetLength());
    hasher.Update(m_value.GetText(), m_value.GetLength());
    for (const Datum* child : m_children)
        child->AddToHash(hasher);
}
} // namespace HuxScript
