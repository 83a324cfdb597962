// Formatted text over a sequential stream: printf, plain and markup-escaped strings, integers
// in radix 8, 10 or 16 right-aligned in a field width. The formatting layer of the log and
// prefix streams, the XML archive writer and the type infos; its owner holds the sink's
// reference. No lock: one thread writes through a text stream at a time.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "XBase/IXStream.h"
#include "XBase/XString.h"

class XTextStream
{
public:
    // Option bits: the escape option, and the low five bits holding the float precision.
    static constexpr uint32_t kOption_EscapeMarkup = 0x20;
    static constexpr uint32_t kOption_PrecisionMask = 0x1F;
    // Longest text one Printf writes; longer output is cut.
    static constexpr uint32_t kPrintfMax = 8191;
    // The longest run of fill written at once.
    static constexpr uint32_t kFillChunk = 64;

    // Radix 10, width 0, precision 6, escape off. The sink may be null: writes then vanish.
    explicit XTextStream(IXSequentialStream* sink = nullptr)
        : m_pSink(sink), m_radix(10), m_width(0), m_options(6)
    {
    }

    IXSequentialStream* GetSink() const { return m_pSink; }
    void SetSink(IXSequentialStream* sink) { m_pSink = sink; }

    uint32_t GetRadix() const { return m_radix; }
    void SetRadix(uint32_t radix) { m_radix = radix & 0x7F; }
    uint32_t GetWidth() const { return m_width; }
    void SetWidth(uint32_t width) { m_width = width > 255 ? 255 : width; }
    uint32_t GetOptions() const { return m_options; }
    void SetOptions(uint32_t options) { m_options = options & 0xFF; }
    bool IsEscaping() const { return (m_options & kOption_EscapeMarkup) != 0; }
    void SetEscaping(bool on)
    {
        m_options = on ? (m_options | kOption_EscapeMarkup) : (m_options & ~kOption_EscapeMarkup);
    }
    uint32_t GetPrecision() const { return m_options & kOption_PrecisionMask; }
    void SetPrecision(uint32_t precision)
    {
        m_options = (m_options & ~kOption_PrecisionMask) | (precision & kOption_PrecisionMask);
    }

    // vsnprintf into an 8,192-byte buffer, cut at 8,191 bytes; never escaped.
    XTextStream& Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    XTextStream& PrintfV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // The text (null writes nothing), escaped when the option is on.
    XTextStream& operator<<(const char* text);
    XTextStream& operator<<(const XString& text);
    // Digits in the radix ("%o", "%d" / "%u", "%x"; any other radix writes decimal), after
    // (width - digits) spaces in writes of at most 64.
    XTextStream& operator<<(int32_t value);
    XTextStream& operator<<(uint32_t value);

    // The bytes as they are, whatever the options.
    XTextStream& WriteRaw(const char* text, uint32_t length);

private:
    XTextStream& WriteText(const char* text, uint32_t length);
    void WriteEscaped(const char* text, uint32_t length);
    void WriteInteger(uint32_t bits, bool isSigned);
    void WriteDigits(const char* digits, int length);

    IXSequentialStream* m_pSink;
    uint32_t m_radix : 7;
    uint32_t m_width : 8;
    uint32_t m_options : 8;
};

// vsnprintf into the caller's 24-byte buffer, always terminated (cut at 23); answers the buffer.
char* FormatBuffer24(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
