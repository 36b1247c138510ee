#pragma once

#include "app/VelaPreviewForm.h"

#include <QDialog>

#include <map>

class QLabel;
class QLineEdit;
class QSpinBox;
class QStatusBar;
class QWidget;
class TGdQtControlHost;

// The print preview window: a maximised modal dialog with the tool bar laid out as the form says,
// the page panel and a status bar of three panels. Escape closes it.
class TQtPreviewWindow final : public QDialog {
    Q_OBJECT

public:
    TQtPreviewWindow(TVelaPreviewForm& Form, QWidget* Parent);
    ~TQtPreviewWindow() override;

    // Opens the form at the window's size and runs the window modally.
    int Run();

    TGdQtControlHost& PanelHost() const { return *FPanelHost; }
    QWidget* ToolControl(TVelaPreviewControl Control) const;
    QLineEdit& ZoomEdit() const { return *FZoomEdit; }
    QSpinBox& ZoomSpin() const { return *FZoomSpin; }
    QLineEdit& PageEdit() const { return *FPageEdit; }
    QStatusBar& StatusBar() const { return *FStatus; }
    QLabel& StatusPanel(int Index) const { return *FStatusPanels.at(static_cast<std::size_t>(Index)); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Escape, from any control: the form closes the window as cancelled.
    void reject() override;

private:
    QWidget* MakeControl(TVelaPreviewControl Control, const WideString& Caption, QWidget* Bar);
    void LayOutToolBar();
    void ShowState();

    TVelaPreviewForm& FForm;
    QWidget* FToolBar;
    std::map<TVelaPreviewControl, QWidget*> FControls;
    QLineEdit* FPageEdit = nullptr;
    QLineEdit* FZoomEdit = nullptr;
    QSpinBox* FZoomSpin = nullptr;
    TGdQtControlHost* FPanelHost;
    QStatusBar* FStatus;
    std::array<QLabel*, 3> FStatusPanels{};
};

// Runs a grid printer's preview in this window; the grid printer's ShowPreviewWindow.
void RunQtPreview(TVelaGridPrinter& Printer, IGdPrompts& Prompts, const TVelaSheetServices& Services, QWidget* Parent);
