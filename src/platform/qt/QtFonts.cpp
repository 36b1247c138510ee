/*
 * Maps font names to installed families and builds Qt fonts from the engine's fonts.
 * SubstituteFontFamily looks a name up in a small table of Windows names, and
 * MappedWindowsFontNames lists that table's names in order. ToQFont uses the substitute plus a CJK
 * fallback, chosen by whether the family counts as a serif.
 */
#include "platform/qt/QtFonts.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

const QString CjkSerif = QStringLiteral("Noto Serif CJK SC");
const QString CjkSans = QStringLiteral("Noto Sans CJK SC");
const QString LatinSans = QStringLiteral("DejaVu Sans");

// Family refers to one of the constants above, so they must stay defined before the table that
// binds to them.
struct TSubstitute {
    std::string_view Name;
    const QString& Family;
};

const TSubstitute Substitutes[] = {
    {"宋体", CjkSerif},        {"新宋体", CjkSerif},        {"SimSun", CjkSerif},   {"NSimSun", CjkSerif},
    {"黑体", CjkSans},         {"微软雅黑", CjkSans},       {"SimHei", CjkSans},    {"Microsoft YaHei", CjkSans},
    {"Tahoma", LatinSans},     {"Arial", LatinSans},        {"MS Sans Serif", LatinSans},
};

bool IsSerifFamily(const QString& family) { return family == CjkSerif || family.contains(QStringLiteral("Serif")); }

} // namespace

QString SubstituteFontFamily(const std::string& name)
{
    // Names are compared case-insensitively and the first match wins, so "simsun" finds the same
    // family as "SimSun".
    for (const TSubstitute& substitute : Substitutes)
        if (QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                .compare(QString::fromUtf8(substitute.Name.data(), static_cast<qsizetype>(substitute.Name.size())),
                         Qt::CaseInsensitive) == 0)
            return substitute.Family;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QStringList MappedWindowsFontNames()
{
    QStringList names;
    for (const TSubstitute& substitute : Substitutes)
        names << QString::fromUtf8(substitute.Name.data(), static_cast<qsizetype>(substitute.Name.size()));
    return names;
}

QFont ToQFont(const TGdFont& font)
{
    const QString family = SubstituteFontFamily(font.GetName());
    QFont q;
    // Characters the family lacks (Chinese in a Latin font) come from the CJK font of its role.
    q.setFamilies(QStringList{family, IsSerifFamily(family) ? CjkSerif : CjkSans});
    // The height's sign is dropped and zero becomes one pixel: -12 and 12 both give 12, and 0
    // gives 1.
    q.setPixelSize(std::max(1, std::abs(font.GetHeight())));
    const TFontStyles style = font.GetStyle();
    q.setBold(style.Contains(fsBold));
    q.setItalic(style.Contains(fsItalic));
    q.setUnderline(style.Contains(fsUnderline));
    q.setStrikeOut(style.Contains(fsStrikeOut));
    if (font.GetPitch() == TFontPitch::fpFixed) {
        q.setFixedPitch(true);
        q.setStyleHint(QFont::Monospace);
    }
    return q;
}
