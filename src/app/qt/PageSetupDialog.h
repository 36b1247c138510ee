#pragma once

#include "app/PageSetupFields.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TGdCustomGrid;
class TGdPageSetupDialog;
class TGdQtControlHost;

// The modal page setup dialog ("页面设置"): the controller's pages as tabs, its fields as edits
// (some with spin arrows), the header, footer and title grids each in a control host. Every
// user action hands the widgets' state to the controller, runs the controller's operation and
// shows the result.
class TQtPageSetupDialog final : public QDialog {
    Q_OBJECT

public:
    TQtPageSetupDialog(TGdPageSetupDialog& Dialog, QWidget* Parent);

    QTabWidget& Pages() const { return *FPages; }
    QLineEdit& Edit(TPageSetupField Field) const { return *FEdits[Field]; }
    QCheckBox& Check(TPageSetupCheck Check) const { return *FChecks[Check]; }
    QComboBox& PrinterList() const { return *FPrinters; }
    QComboBox& PaperList() const { return *FPapers; }
    QPushButton& PrinterPropertiesButton() const { return *FProperties; }
    QRadioButton& LandscapeButton() const { return *FLandscape; }
    QRadioButton& SpecificAreaButton() const { return *FSpecificArea; }
    TGdQtControlHost& HeaderHost() const { return *FHeaderHost; }

    // 确定: the controller checks and stores; a refusal focuses the field it names.
    void accept() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* BuildContentPage();
    QWidget* BuildMarginPage();
    QWidget* BuildHeaderFooterPage();
    QWidget* BuildTitlePage();
    QWidget* BuildPrinterPage();
    QLineEdit* AddEdit(TPageSetupField Field, QWidget* Parent);
    QWidget* AddSpin(TPageSetupField Field, QWidget* Parent);
    QCheckBox* AddCheck(TPageSetupCheck Check, const QString& Caption, QWidget* Parent);
    TGdQtControlHost* AddGrid(TGdCustomGrid& Grid, QWidget* Parent);
    QPushButton* AddButton(const QString& Caption, QWidget* Parent, std::function<void()> Clicked);
    void ShowPrinterProperties();

    // The widgets' state into the controller, and the controller's into the widgets.
    void Pull();
    void Push();
    // Pull, Change, Push.
    void Apply(const std::function<void()>& Change);

    TGdPageSetupDialog& FDialog;
    QTabWidget* FPages;
    std::array<QLineEdit*, PageSetupFieldCount> FEdits{};
    std::array<QCheckBox*, PageSetupCheckCount> FChecks{};
    QRadioButton* FAllArea = nullptr;
    QRadioButton* FSpecificArea = nullptr;
    QRadioButton* FPortrait = nullptr;
    QRadioButton* FLandscape = nullptr;
    QComboBox* FPrinters = nullptr;
    QComboBox* FPapers = nullptr;
    QPushButton* FProperties = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FDriver = nullptr;
    QLabel* FPort = nullptr;
    TGdQtControlHost* FHeaderHost = nullptr;
    TGdQtControlHost* FFooterHost = nullptr;
    TGdQtControlHost* FTitleHost = nullptr;
    bool FPushing = false;
};
