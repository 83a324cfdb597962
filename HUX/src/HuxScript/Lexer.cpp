// The scanner's transition table and its walk. Character classes are those of the "C"
// locale: white space 0x09-0x0D and space, ASCII letters and digits, printable 0x20-0x7E;
// bytes 0x80-0xFF belong to no class and start no token.
#include "HuxScript/Lexer.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "HuxScript/DatumError.h"

namespace HuxScript
{
namespace
{
enum : uint8_t
{
    kStart = 0,
    kSpace = 1,
    kSlash = 2,
    kComment = 3,
    kIdentifier = 4,
    kOpenString = 5,
    kString = 6,
    kZero = 7,
    kHexPrefix = 8,
    kHex = 9,
    kDecimal = 10,
    kSign = 11,
    kSigned = 12,
    kPoint = 13,
    kReal = 14,
    kPunctuation = 15,
    kColon = 16,
    kEquals = 17,
    kGreater = 18,
    kLess = 19,
};

constexpr bool IsSpace(int c) { return (c >= 0x09 && c <= 0x0D) || c == ' '; }
constexpr bool IsPrintable(int c) { return c >= 0x20 && c <= 0x7E; }

struct Table
{
    Lexer::State states[Lexer::kStateCount];
    // Whether a state has transitions to itself: its runs are scanned in a loop of its own.
    bool loops[Lexer::kStateCount];
    // Whether such a run may hold line ends (white space, strings) and must count them.
    bool loopsOverLines[Lexer::kStateCount];
    // Whether a state's only transitions are to itself: its run ends the token.
    bool closed[Lexer::kStateCount];
};

constexpr Table BuildTable()
{
    Table t{};
    auto kind = [&t](int state, int32_t k) { t.states[state].kind = k; };
    auto on = [&t](int state, int byte, uint8_t target) { t.states[state].next[byte] = target; };

    kind(kStart, kToken_None);
    for (int c = 0; c < 256; ++c)
    {
        if (IsSpace(c))
            on(kStart, c, kSpace);
        else if (c == '/')
            on(kStart, c, kSlash);
        else if (Lexer::StartsIdentifier(c))
            on(kStart, c, kIdentifier);
        else if (c == '"')
            on(kStart, c, kOpenString);
        else if (c == '0')
            on(kStart, c, kZero);
        else if (Lexer::IsDigit(c))
            on(kStart, c, kDecimal);
        else if (c == '+' || c == '-')
            on(kStart, c, kSign);
        else if (c == ':')
            on(kStart, c, kColon);
        else if (c == '=')
            on(kStart, c, kEquals);
        else if (c == '>')
            on(kStart, c, kGreater);
        else if (c == '<')
            on(kStart, c, kLess);
        else if (IsPrintable(c))
            on(kStart, c, kPunctuation);
    }

    kind(kSpace, kToken_Skip);
    kind(kSlash, kToken_Punctuation);
    on(kSlash, '/', kComment);
    kind(kComment, kToken_Skip);
    kind(kIdentifier, kToken_Identifier);
    kind(kOpenString, kToken_None);
    kind(kString, kToken_String);
    kind(kZero, kToken_Unsigned);
    kind(kHexPrefix, kToken_None);
    kind(kHex, kToken_Unsigned);
    kind(kDecimal, kToken_Unsigned);
    kind(kSign, kToken_Punctuation);
    kind(kSigned, kToken_Signed);
    kind(kPoint, kToken_None);
    kind(kReal, kToken_Real);
    kind(kPunctuation, kToken_Punctuation);
    kind(kColon, kToken_Punctuation);
    kind(kEquals, kToken_Punctuation);
    kind(kGreater, kToken_Punctuation);
    kind(kLess, kToken_Punctuation);

    for (int c = 0; c < 256; ++c)
    {
        if (IsSpace(c))
            on(kSpace, c, kSpace);
        if (c != 0 && c != '\n')
            on(kComment, c, kComment);
        if (Lexer::ContinuesIdentifier(c))
            on(kIdentifier, c, kIdentifier);
        if (c != 0 && c != '"')
            on(kOpenString, c, kOpenString);
        if (Lexer::IsHexDigit(c))
        {
            on(kHexPrefix, c, kHex);
            on(kHex, c, kHex);
        }
        if (Lexer::IsDigit(c))
        {
            on(kDecimal, c, kDecimal);
            on(kSign, c, kSigned);
            on(kSigned, c, kSigned);
            on(kPoint, c, kReal);
            on(kReal, c, kReal);
        }
    }
    on(kOpenString, '"', kString);
    on(kString, '"', kOpenString);
    on(kZero, 'x', kHexPrefix);
    on(kZero, 'X', kHexPrefix);
    on(kZero, '.', kPoint);
    on(kDecimal, '.', kPoint);
    on(kSign, '.', kPoint);
    on(kSigned, '.', kPoint);
    on(kColon, '=', kPunctuation);
    on(kEquals, '=', kPunctuation);
    on(kGreater, '=', kPunctuation);
    on(kLess, '=', kPunctuation);
    on(kLess, '>', kPunctuation);
    for (int state = 0; state < Lexer::kStateCount; ++state)
        for (int c = 0; c < 256; ++c)
            t.loops[state] = t.loops[state] || t.states[state].next[c] == state;
    for (int state = 0; state < Lexer::kStateCount; ++state)
    {
        t.loopsOverLines[state] = t.states[state].next[static_cast<unsigned char>('\n')] == state;
        t.closed[state] = t.loops[state];
        for (int c = 0; c < 256; ++c)
            t.closed[state] = t.closed[state] && (t.states[state].next[c] == 0 || t.states[state].next[c] == state);
    }
    return t;
}

constexpr Table kTable = BuildTable();
constexpr size_t kBufferStep = 64;

// The end of the run of bytes from p on that state keeps to.
inline const uint8_t* Run(const uint8_t* p, const uint8_t* end, uint32_t state)
{
    const uint8_t* const row = kTable.states[state].next;
    while (p != end && row[*p] == state)
        ++p;
    return p;
}

// Eight bytes at a time, for white space: the bytes of a word, each flagged in its top bit.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kTops = 0x8080808080808080ull;
constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;

// Bytes of word equal to c (no carry runs between bytes: each sum stays below 0x100).
constexpr uint64_t BytesEqual(uint64_t word, uint8_t c)
{
    const uint64_t x = word ^ (kOnes * c);
    return ~(((x & kLows) + kLows) | x) & kTops;
}

// Bytes of word that are white space: the space, and 0x09 to 0x0D.
constexpr uint64_t SpaceBytes(uint64_t word)
{
    const uint64_t low = word & kLows;
    const uint64_t atLeastTab = low + kOnes * (0x80 - 0x09);
    const uint64_t pastReturn = low + kOnes * (0x80 - 0x0E);
    return BytesEqual(word, ' ') | (atLeastTab & ~pastReturn & ~word & kTops);
}

// The word tests agree with the table for every byte at every place, among other bytes and
// among white space alike.
constexpr bool WordTestsAgreeWithTable()
{
    for (int b = 0; b < 256; ++b)
        for (int place = 0; place < 8; ++place)
            for (uint64_t around : {kOnes * 'a', kOnes * ' ', kOnes * '\n', kOnes * 0xE9})
            {
                const uint64_t mask = uint64_t(0xFF) << (8 * place);
                const uint64_t word = (around & ~mask) | (uint64_t(b) << (8 * place));
                const uint64_t top = uint64_t(0x80) << (8 * place);
                const bool space = kTable.states[kStart].next[b] == kSpace;
                const bool aroundSpace = kTable.states[kStart].next[around & 0xFF] == kSpace;
                if (((SpaceBytes(word) & top) != 0) != space)
                    return false;
                if ((SpaceBytes(word) & ~top & kTops) != (aroundSpace ? kTops & ~top : 0))
                    return false;
                if (((BytesEqual(word, '\n') & top) != 0) != (b == '\n'))
                    return false;
            }
    return true;
}
static_assert(WordTestsAgreeWithTable(), "the word tests must classify bytes as the table does");

// The end of the white space from p on, its line ends counted into *line.
inline const uint8_t* SkipSpace(const uint8_t* p, const uint8_t* end, int32_t* line)
{
    int32_t lines = *line;
    if constexpr (std::endian::native == std::endian::little)
    {
        while (end - p >= 8)
        {
            uint64_t word;
            std::memcpy(&word, p, sizeof(word));
            const uint64_t others = ~SpaceBytes(word) & kTops;
            // The first byte that is not white space ends the run.
            const int spaces = others == 0 ? 8 : std::countr_zero(others) / 8;
            uint64_t newlines = BytesEqual(word, '\n');
            if (spaces < 8)
                newlines &= (uint64_t(1) << (8 * spaces)) - 1;
            // A run holds a line end or two: counted one by one.
            for (; newlines != 0; newlines &= newlines - 1)
                ++lines;
            p += spaces;
            if (spaces < 8)
            {
                *line = lines;
                return p;
            }
        }
    }
    const uint8_t* const row = kTable.states[kSpace].next;
    while (p != end && row[*p] == kSpace)
    {
        lines += *p == '\n';
        ++p;
    }
    *line = lines;
    return p;
}

inline const uint8_t* RunCountingLines(const uint8_t* p, const uint8_t* end, uint32_t state, int32_t* line)
{
    const uint8_t* const row = kTable.states[state].next;
    int32_t lines = *line;
    while (p != end && row[*p] == state)
    {
        lines += *p == '\n';
        ++p;
    }
    *line = lines;
    return p;
}
} // namespace

const Lexer::State* Lexer::GetTable()
{
    return kTable.states;
}

Lexer::Lexer(const char* sourceName, const char* text, const char* end)
    : m_sourceName(kToken_String, sourceName), m_position(text), m_end(text ? end : text),
      m_tokenLine(1), m_line(1), m_buffer(nullptr), m_bufferCapacity(0), m_bufferFilled(true), m_tokenStart(text),
      m_tokenLength(0), m_tokenKind(kToken_None)
{
    if (Reserve(0))
        m_buffer[0] = 0;
}

Lexer::~Lexer()
{
    std::free(m_buffer);
}

bool Lexer::Reserve(size_t length) const
{
    if (length < m_bufferCapacity)
        return true;
    // Steps of 64 bytes, or half again for long tokens so a long string costs no quadratic copy.
    size_t capacity = m_bufferCapacity + kBufferStep;
    if (capacity <= length)
        capacity = length + 1 + length / 2;
    char* buffer = static_cast<char*>(std::realloc(m_buffer, capacity));
    if (buffer == nullptr)
        return false;
    m_buffer = buffer;
    m_bufferCapacity = capacity;
    return true;
}

bool Lexer::FillBuffer() const
{
    if (m_bufferFilled)
        return m_buffer != nullptr;
    if (!Reserve(m_tokenLength))
        return false;
    std::memcpy(m_buffer, m_tokenStart, m_tokenLength);
    m_buffer[m_tokenLength] = 0;
    m_bufferFilled = true;
    return true;
}

const char* Lexer::GetTokenText() const
{
    return FillBuffer() ? m_buffer : "";
}

HRESULT Lexer::Next()
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(m_position);
    const uint8_t* const end = reinterpret_cast<const uint8_t*>(m_end);
    int32_t line = m_line;
    for (;;)
    {
        // White space, the commonest walk, is skipped at once: a run of the white-space state,
        // and the NUL that may end it.
        if (p != end && kTable.states[kStart].next[*p] == kSpace)
        {
            p = SkipSpace(p, end, &line);
            if (p != end && *p == 0)
                ++p;
            continue;
        }
        const int32_t tokenLine = line;
        const uint8_t* const start = p;
        uint32_t state = kStart;
        bool stoppedOnNul = true;
        while (p != end)
        {
            const uint8_t byte = *p;
            const uint8_t next = kTable.states[state].next[byte];
            if (next == 0)
            {
                stoppedOnNul = byte == 0;
                break;
            }
            line += byte == '\n';
            state = next;
            ++p;
            // A run that stays in one state (names, digits, strings, comments) is scanned against
            // that state's row alone: no byte's lookup waits for the one before. A state with no
            // way out ends the token with its run.
            if (kTable.loops[state])
            {
                p = kTable.loopsOverLines[state] ? RunCountingLines(p, end, state, &line) : Run(p, end, state);
                if (kTable.closed[state])
                {
                    stoppedOnNul = p == end || *p == 0;
                    break;
                }
            }
        }
        const size_t length = static_cast<size_t>(p - start);
        // A NUL inside the text is consumed and ends the token like the end of the text.
        if (p != end && stoppedOnNul)
            ++p;

        const int32_t kind = kTable.states[state].kind;
        if (kind == kToken_Skip)
            continue;

        m_position = reinterpret_cast<const char*>(p);
        m_line = line;
        m_tokenLine = tokenLine;
        m_tokenStart = reinterpret_cast<const char*>(start);
        m_tokenLength = length;
        m_tokenKind = kind;
        m_bufferFilled = false;
        if (!stoppedOnNul && kind == kToken_None)
        {
            ReportError(kErrorLevel_Failure, "HuxScript::Lexer::Next : *** FAILURE ***\n\t...Unexpected '%s' in '%s' (%d)\n",
                        GetTokenText(), m_sourceName.GetText(), m_tokenLine);
            return E_FAIL;
        }
        return S_OK;
    }
}

bool Lexer::IsSingleToken(const char* text, size_t length, int32_t kind)
{
    if (text == nullptr || length == 0)
        return false;
    uint32_t state = kStart;
    for (size_t i = 0; i < length; ++i)
    {
        state = kTable.states[state].next[static_cast<uint8_t>(text[i])];
        if (state == 0)
            return false;
    }
    // A walk that stops in a state of kind 0 (an unterminated string, "0x", "1.") is a token
    // only where the text ends or a NUL follows; written out, the next byte would carry on.
    return kind != kToken_None && kTable.states[state].kind == kind;
}
} // namespace HuxScript
