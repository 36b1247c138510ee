/*
 * Builds and refreshes the border page of the grid style dialog. The preset buttons, the sketch
 * preview's line clicks, the twelve line toggle buttons, the style list and the colour button all
 * send their changes through UserChange with spBorder to the controller. RefreshBorderPage then
 * reads the controller's border helper back into the preview, the buttons' visibility and checks,
 * the style list's icons and row, and the colour swatch. The page holds no border state of its
 * own.
 */
#include "app/qt/GridStyleDialog.h"

#include "app/GdGridStyleDialog.h"
#include "app/qt/GridStyleWidgets.h"
#include "app/qt/VelaBorderImages.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPalette.h"
#include "style/GdGridPen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The images of the line buttons, by line index, and of the presets 无, 外边框 and 内部 (the
// format toolbar's border images).
constexpr std::array<int, BorderLineCount> LineButtonImages{6, 4, 7, 5, 3, 2, 10, 9, 11, 13, 12, 14};
constexpr int NoneImage = 8;
constexpr int OuterImage = 0;
constexpr int InnerImage = 1;
// Each style sample is 90 x 16, and the list's icon size is set to match so the samples are not
// scaled.
constexpr QSize LineSampleSize{90, 16};

// A line style drawn as the grid draws it, 5 pixels in from each side at mid-height.
QIcon LineStyleIcon(std::uint8_t Style, TColor Color)
{
    QPixmap pixmap(LineSampleSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    TGdQtCanvas canvas(painter);
    // clNone has no visible colour, so samples fall back to black; a style that yields no pen
    // leaves the pixmap transparent.
    if (const TGdPen* pen = BorderPenManager().GetPen(Style, Color == clNone ? clBlack : Color, 96)) {
        canvas.SetPen(*pen);
        // The line runs from x 5 to x 85 at y 8, the middle of the 16-pixel height.
        canvas.Polyline({{5, LineSampleSize.height() / 2}, {LineSampleSize.width() - 5, LineSampleSize.height() / 2}});
    }
    return QIcon(pixmap);
}

QToolButton* ImageButton(int Image, const QString& Name, QWidget* Parent)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setIcon(BorderButtonIcon(Image));
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

QWidget* TQtGridStyleDialog::BuildBorderPage()
{
    auto* page = new QWidget(this);
    auto* presets = new QHBoxLayout;
    // Each preset pairs a toolbar image, an object name, a caption with its mnemonic, and the
    // controller call it triggers.
    const struct {
        int Image;
        const char* Name;
        QString Caption;
        std::function<void()> Act;
    } presetButtons[] = {
        {NoneImage, "btn_BoderNone", QStringLiteral("无(&N)"), [this] { FDialog.ClearBorders(); }},
        {OuterImage, "btn_BoderOuter", QStringLiteral("外边框(&O)"), [this] { FDialog.SetOuterBorders(); }},
        {InnerImage, "btn_BoderInner", QStringLiteral("内部(&I)"), [this] { FDialog.SetInnerBorders(); }},
    };
    for (const auto& preset : presetButtons) {
        auto* column = new QVBoxLayout;
        QToolButton* button = ImageButton(preset.Image, QString::fromLatin1(preset.Name), page);
        auto* label = new QLabel(preset.Caption, page);
        // The label is the button's buddy, so the caption's mnemonic moves focus to the button.
        label->setBuddy(button);
        column->addWidget(button, 0, Qt::AlignHCenter);
        column->addWidget(label, 0, Qt::AlignHCenter);
        presets->addLayout(column);
        // The action is copied into the lambda because presetButtons is a local array that is gone
        // once this method returns.
        connect(button, &QToolButton::clicked, this, [this, act = preset.Act] { UserChange(spBorder, act); });
        // The inner preset's button and label are kept so RefreshBorderPage can hide them when the
        // helper offers no inner borders.
        if (preset.Image == InnerImage) {
            FInnerButton = button;
            FInnerLabel = label;
        }
    }

    // The host only shows FPreview, the dialog's own control, at a fixed 200 x 140.
    FPreviewHost = new TGdQtControlHost(FPreview, page);
    FPreviewHost->setObjectName(QStringLiteral("pbBoder"));
    FPreviewHost->setFixedSize(200, 140);
    // A click on a line in the sketch toggles the same line its button does.
    FPreview.OnLineClick = [this](int line) { UserChange(spBorder, [&] { FDialog.ToggleBorderLine(line); }); };

    // The edge and inner buttons beside the sketch, the diagonal ones below it.
    auto* sketch = new QGridLayout;
    sketch->addWidget(FPreviewHost, 0, 1, 4, 4);
    const std::array<std::pair<int, int>, BorderLineCount> places{
        {{4, 1}, {0, 0}, {4, 3}, {3, 0}, {4, 2}, {1, 0}, {4, 4}, {2, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}}};
    const std::array<const char*, BorderLineCount> names{
        "btnBoderLeftLine", "btnBoderTopLine", "btn_BoderVRight", "btnBoderBottomLine", "btnBorderVCenterLine",
        "btnBorderHCenterLine", "btnBorderDiagonalDown", "btnBorderDiagonalDownRight", "btnBorderDiagonalDownBottom",
        "btnBorderDiagonalUp", "btnBorderDiagonalUpTop", "btnBorderDiagonalUpRight"};
    for (int line = 0; line < BorderLineCount; ++line) {
        QToolButton* button = ImageButton(LineButtonImages[static_cast<std::size_t>(line)], QString::fromLatin1(names[static_cast<std::size_t>(line)]), page);
        // Checkable so the button's look shows whether the line is present; RefreshBorderPage
        // resets the check from the controller.
        button->setCheckable(true);
        const auto [row, column] = places[static_cast<std::size_t>(line)];
        sketch->addWidget(button, row, column);
        // line is captured by value, so each button toggles its own index.
        connect(button, &QToolButton::clicked, this, [this, line] { UserChange(spBorder, [&] { FDialog.ToggleBorderLine(line); }); });
        FLineButtons[static_cast<std::size_t>(line)] = button;
    }

    FLineStyles = new QListWidget(page);
    FLineStyles->setObjectName(QStringLiteral("lstBoderLineStyle"));
    FLineStyles->setIconSize(LineSampleSize);
    FLineStyles->setStyleSheet(QStringLiteral("QListWidget::item:selected { background: rgb(189,193,223); }"));
    auto* none = new QListWidgetItem(QStringLiteral("无"), FLineStyles);
    none->setTextAlignment(Qt::AlignCenter);
    // Row 0 is the text entry; rows 1 up to BorderLineStyleEntries - 1 are blank items whose icons
    // RefreshBorderPage draws, so a row number is the style index passed to SelectLineStyle.
    for (int style = 1; style < BorderLineStyleEntries; ++style) new QListWidgetItem(FLineStyles);
    FBorderColor = new QToolButton(page);
    FBorderColor->setObjectName(QStringLiteral("cbb_BoderColor"));
    FBorderColor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBorderColor->setText(QStringLiteral("▾"));
    connect(FLineStyles, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged sends -1 when the list has no current item; that case is ignored.
        if (row >= 0) UserChange(spBorder, [&] { FDialog.SelectLineStyle(row); });
    });
    connect(FBorderColor, &QToolButton::clicked, this, [this] {
        // The popup starts from the controller's current border colour, and its result goes to the
        // Border target.
        OpenColorPopup(*FBorderColor, TColorTarget::Border, FDialog.BorderColor());
    });

    auto* lineColumn = new QVBoxLayout;
    lineColumn->addWidget(new QLabel(QStringLiteral("样式(&S):"), page));
    lineColumn->addWidget(FLineStyles, 1);
    lineColumn->addWidget(new QLabel(QStringLiteral("颜色(&C):"), page));
    lineColumn->addWidget(FBorderColor);
    auto* left = new QVBoxLayout;
    left->addLayout(presets);
    left->addLayout(sketch);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(lineColumn);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    auto* note = new QLabel(QStringLiteral("单击预置选项、预览草图及上面的按钮可以添加边框样式"), page);
    note->setWordWrap(true);
    layout->addWidget(note);
    return page;
}

void TQtGridStyleDialog::RefreshBorderPage()
{
    const TGdBorderHelper& borders = FDialog.Borders();
    // The preview gets the address of the controller's helper rather than a copy, so it draws the
    // current borders.
    FPreview.SetBorders(&borders);
    for (int line = 0; line < BorderLineCount; ++line) {
        QToolButton* button = FLineButtons[static_cast<std::size_t>(line)];
        // Lines the helper does not offer are hidden, and each button's check follows its line's
        // Present flag.
        button->setVisible(borders.HasLine(line));
        button->setChecked(borders.Line(line).Present);
    }
    FInnerButton->setVisible(borders.ShowsInnerButton());
    FInnerLabel->setVisible(borders.ShowsInnerButton());
    // Icons are redrawn on every refresh because each sample is drawn in the current border
    // colour.
    for (int style = 1; style < BorderLineStyleEntries; ++style)
        FLineStyles->item(style)->setIcon(LineStyleIcon(static_cast<std::uint8_t>(style), FDialog.BorderColor()));
    ShowRow(*FLineStyles, FDialog.LineStyleEntry());
    const TColor color = FDialog.BorderColor();
    // clNone shows as a black swatch, matching the black the samples fall back to.
    FBorderColor->setIcon(ColorSwatchIcon(color == clNone ? QColor(Qt::black) : ToQColor(color)));
}
