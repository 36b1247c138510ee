/*
 * Shows the application's prompts as modal Qt standard dialogs, each parented to FParent and
 * titled with the application's display name. Text goes through ToQString. Answers come back as
 * std::optional, which is empty when the user cancels. ToQtFilter turns the platform's
 * pipe-separated file filters into Qt's filter syntax.
 */
#include "platform/qt/QtPrompts.h"

#include "platform/qt/QtPalette.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

// "描述|*.a;*.b|描述|*.c" becomes "描述 (*.a *.b);;描述 (*.c)".
QString ToQtFilter(const TGdFileFilter& filter)
{
    // Parts alternate between a description and a pattern list. The i + 1 bound drops a trailing
    // description that has no patterns, and an empty filter gives an empty Qt filter.
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Empty patterns are skipped, so "*.a;;*.b;" still becomes "*.a *.b".
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<std::string> ToFileName(const QString& name)
{
    // Qt's file dialogs return an empty string on cancel, and that becomes no file name.
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

} // namespace

void TQtPrompts::ShowMessage(const WideString& text)
{
    QMessageBox::information(FParent, QApplication::applicationDisplayName(), ToQString(text));
}

void TQtPrompts::ShowError(const WideString& text)
{
    QMessageBox::critical(FParent, QApplication::applicationDisplayName(), ToQString(text));
}

TGdAnswer TQtPrompts::Ask(const WideString& text, bool allowCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (allowCancel) buttons |= QMessageBox::Cancel;
    switch (QMessageBox::question(FParent, QApplication::applicationDisplayName(), ToQString(text), buttons)) {
    case QMessageBox::Yes: return TGdAnswer::Yes;
    case QMessageBox::No: return TGdAnswer::No;
    // Escape or closing the box ends here. Without a Cancel button this counts as No, so a caller
    // that did not allow Cancel never receives it.
    default: return allowCancel ? TGdAnswer::Cancel : TGdAnswer::No;
    }
}

std::optional<std::string> TQtPrompts::OpenFileName(const WideString& title, const TGdFileFilter& filter)
{
    return ToFileName(QFileDialog::getOpenFileName(FParent, ToQString(title), QString(), ToQtFilter(filter)));
}

std::optional<std::string> TQtPrompts::SaveFileName(const WideString& title, const TGdFileFilter& filter,
                                                    const std::string& suggestedName)
{
    return ToFileName(QFileDialog::getSaveFileName(FParent, ToQString(title), QString::fromStdString(suggestedName),
                                                   ToQtFilter(filter)));
}

std::optional<TColor> TQtPrompts::ChooseColor(TColor initial)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(ColorToRGB(initial, TQtPalette())), FParent);
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return ToTColor(chosen);
}

std::optional<TGdFont> TQtPrompts::ChooseFont(const TGdFont& initial)
{
    QFont start(QString::fromStdString(initial.GetName()), initial.GetSize());
    start.setBold(initial.GetStyle().Contains(fsBold));
    start.setItalic(initial.GetStyle().Contains(fsItalic));
    start.setUnderline(initial.GetStyle().Contains(fsUnderline));
    start.setStrikeOut(initial.GetStyle().Contains(fsStrikeOut));
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, start, FParent);
    if (!accepted) return std::nullopt;
    // Starting from a copy of initial keeps whatever the dialog does not edit.
    TGdFont font = initial;
    font.SetName(chosen.family().toStdString());
    // Qt reports a point size of -1 for a font sized in pixels, so initial's size is kept in that
    // case.
    font.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : initial.GetSize());
    font.SetStyle(TFontStyles{}
                      .Set(fsBold, chosen.bold())
                      .Set(fsItalic, chosen.italic())
                      .Set(fsUnderline, chosen.underline())
                      .Set(fsStrikeOut, chosen.strikeOut()));
    return font;
}
