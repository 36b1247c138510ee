/*
 * Converts between UTF-8, UTF-16 and the GBK code page. UTF-8 and UTF-16 are handled by hand with
 * a sequence validator. GBK goes through iconv, via one descriptor per thread and direction,
 * created on first use. Both iconv directions loop: convert until iconv stops, then emit one
 * substitute for the offending input, skip it and resume. This is how bad bytes and
 * unrepresentable characters become U+FFFD or '?' instead of failing.
 */
#include "platform/TextCodec.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <stdexcept>

// WideToAnsi hands wide.data() to iconv as UTF-16LE bytes, and AnsiToWide appends the replacement
// character's in-memory bytes as UTF-16LE. Both are correct only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the GBK conversion passes UTF-16LE buffers");

namespace {

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// For example, U+00E9 takes the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// For example, U+1F600 becomes 0xF600 after subtracting 0x10000, and splits into 0xD83D (0xD800 +
// 0x3D) and 0xDE00 (0xDC00 + 0x200).
void AppendUtf16(WideString& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is invalid.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) { c = lead; return 1; }
    std::size_t length;
    char32_t minimum;
    // The lead ranges leave out 0x80 to 0xC1, which are continuation bytes or leads of overlong
    // forms only, and anything above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; c = lead & 0x1F; minimum = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; c = lead & 0x0F; minimum = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; c = lead & 0x07; minimum = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is invalid, which also keeps the continuation
    // reads in range.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // Catches the remaining overlong forms (0xE0 0x80 0x80 yields 0, below 0x800), values past
    // U+10FFFF, and encoded surrogates.
    if (c < minimum || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return 0;
    return length;
}

// One iconv descriptor per direction and thread, opened on first use.
class TIconv {
public:
    // Runs once per thread and direction on first use. If the conversion is unavailable the
    // constructor throws, so that first call throws instead of converting.
    TIconv(const char* to, const char* from) : FHandle(iconv_open(to, from))
    {
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("text conversion ") + from + " -> " + to + " is not available");
    }
    ~TIconv() { iconv_close(FHandle); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    // Converts as much of [in, in + inLeft) as possible; returns errno of the stop, or 0 when done.
    int Convert(const char*& in, std::size_t& inLeft, std::string& out)
    {
        // Resets the shift state so that an earlier conversion stopped by an error cannot affect
        // this one.
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char buffer[4096];
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            // On return, in and inLeft point past what was consumed. E2BIG only means the local
            // buffer filled, so it is flushed and the loop continues. Any other error returns with
            // in at the offending input.
            const std::size_t result = iconv(FHandle, &inPtr, &inLeft, &outPtr, &outLeft);
            in = inPtr;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return errno;
        }
        return 0;
    }

private:
    iconv_t FHandle;
};

// The iconv name for code page 936.
constexpr const char* AnsiCodePage = "CP936";

} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, i, c);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

WideString Utf8ToWide(std::string_view utf8)
{
    WideString out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, i, c);
        if (length == 0) {
            out += ReplacementCharacter;
            ++i;
        } else {
            AppendUtf16(out, c);
            i += length;
        }
    }
    return out;
}

std::string WideToUtf8(WideStringView wide)
{
    std::string out;
    // The input length is only a lower bound on the UTF-8 size.
    out.reserve(wide.size());
    AppendWideAsUtf8(out, wide);
    return out;
}

void AppendWideAsUtf8(std::string& out, WideStringView wide)
{
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        // A valid pair is joined before encoding: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
        // U+1F600.
        if (IsHighSurrogate(c) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = ReplacementCharacter;
        }
        AppendUtf8(out, c);
    }
}

WideString AnsiToWide(std::string_view ansi)
{
    thread_local TIconv decoder("UTF-16LE", AnsiCodePage);
    std::string bytes;
    bytes.reserve(ansi.size() * 2);
    const char* in = ansi.data();
    std::size_t inLeft = ansi.size();
    // After a failure, one U+FFFD is appended for the first unconvertible byte, that byte is
    // skipped, and iconv resumes.
    while (inLeft > 0) {
        if (decoder.Convert(in, inLeft, bytes) == 0) break;
        // An invalid or truncated sequence: one replacement character for its first byte.
        const char16_t replacement = ReplacementCharacter;
        bytes.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
        ++in;
        --inLeft;
    }
    // Rebuilds code units from the little-endian byte pairs that iconv produced.
    WideString out(bytes.size() / 2, u'\0');
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                       (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    return out;
}

std::string WideToAnsi(WideStringView wide)
{
    // ASCII is the same in the code page; most texts are, and sorting converts many of them.
    if (std::all_of(wide.begin(), wide.end(), [](char16_t unit) { return unit < 0x80; })) return std::string(wide.begin(), wide.end());
    // Reached only when some unit is not ASCII, so all-ASCII texts never open the encoder.
    thread_local TIconv encoder(AnsiCodePage, "UTF-16LE");
    std::string out;
    out.reserve(wide.size() * 2);
    const char* in = reinterpret_cast<const char*>(wide.data());
    // iconv counts bytes, so the length is the number of units times two.
    std::size_t inLeft = wide.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (encoder.Convert(in, inLeft, out) == 0) break;
        // Not representable (or an unpaired surrogate): one '?' for the whole character.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                (static_cast<unsigned char>(in[1]) << 8));
        std::size_t skip = sizeof(char16_t);
        // A surrogate pair is skipped as a whole so that it yields one '?'; a lone surrogate skips
        // just its own unit.
        if (IsHighSurrogate(unit) && inLeft >= 2 * sizeof(char16_t)) {
            const auto next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) |
                                                    (static_cast<unsigned char>(in[3]) << 8));
            if (IsLowSurrogate(next)) skip = 2 * sizeof(char16_t);
        }
        out += AnsiDefaultChar;
        in += skip;
        inLeft -= skip;
    }
    return out;
}

// Goes through UTF-16, so each invalid GBK byte ends up as U+FFFD in UTF-8.
std::string AnsiToUtf8(std::string_view ansi) { return WideToUtf8(AnsiToWide(ansi)); }

std::string Utf8ToAnsi(std::string_view utf8) { return WideToAnsi(Utf8ToWide(utf8)); }
