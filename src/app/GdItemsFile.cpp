/*
 * Converts the item list between file bytes and the page's text. Load decodes the file and keeps
 * the encoding it found in FEncoding. Save never changes that field and encodes in it again, so a
 * Save after Load keeps the file's encoding.
 */
#include "app/GdItemsFile.h"

#include "platform/GdInputFile.h"
#include "platform/GdSafeFileWrite.h"
#include "platform/GdStream.h"

WideString TGdItemsFile::Load(const std::string& Path)
{
    const std::vector<std::uint8_t> bytes = ReadInputFile(Path);
    TGdDecodedText decoded = DecodeText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    FEncoding = decoded.Encoding;
    WideString text;
    // Every CR is dropped, so CR LF becomes LF and a lone CR disappears.
    for (const char16_t c : decoded.Text)
        if (c != u'\r') text += c;
    return text;
}

void TGdItemsFile::Save(const std::string& Path, WideStringView Text) const
{
    WideString lines;
    for (const char16_t c : Text) {
        if (c == u'\r') continue;
        // CRs were skipped first, so each LF gets exactly one CR and an existing CR LF is not
        // doubled.
        if (c == u'\n') lines += u'\r';
        lines += c;
    }
    TGdTextEncoding encoding = FEncoding;
    if (encoding == TGdTextEncoding::teAnsi && !FitsAnsi(lines)) encoding = TGdTextEncoding::teUtf8Bom;
    const std::string bytes = EncodeText(lines, encoding);
    SaveFileSafely(Path, [&](TGdStream& out) { out.Write(bytes.data(), bytes.size()); });
}
