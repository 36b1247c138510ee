#pragma once

#include "cells/GdDataGrid.h"
#include "cells/GdGridCommander.h"

#include <functional>
#include <memory>

class TGdGlobalSheetManager;
class TGdSheetFormulas;
class TVelaSheetControl;

// A sheet of a workbook: a data grid with a caption and a tab, whose formulas compile with the
// workbook's engine and may read other sheets. Its control makes it (TVelaSheetControl::AddSheet)
// and frees it; it stays registered with the global sheet manager while it lives.
class TVelaGridSheet final : public TGdCustomDataGrid {
public:
    explicit TVelaGridSheet(TVelaSheetControl& Control);
    ~TVelaGridSheet() override;

    // Nil once detached from its control (while it is being freed).
    TVelaSheetControl* GetSheetControl() const { return FControl; }
    // Moves the sheet to the end of another workbook (TVelaSheetControl::MoveSheetToControl).
    void SetSheetControl(TVelaSheetControl& Control);
    TGdGlobalSheetManager& Manager() const { return FManager; }
    TGdSheetFormulas& Formulas() const;

    // The name on its tab and in references to it; set as it is (a name read from a file), the
    // user's renames go through TVelaSheetControl::RenameSheet.
    const WideString& GetCaption() const { return FCaption; }
    void SetCaption(const WideString& Caption);
    bool GetTabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Visible);
    // Its place in its control's list, -1 when detached; setting it moves the sheet.
    int GetSheetIndex() const override;
    void SetSheetIndex(int Index);
    // Its place in the global sheet manager's list.
    int GetGlobalSheetIndex() const override;
    // The number of sheets before it whose tab is shown; -1 when its own tab is not shown.
    int TabPosition() const;
    bool TabShown() const { return FControl && FTabVisible; }

    // The pictures are the workbook's: every sheet of the control works on the same list.
    int ImageCount() const override;
    const TGdPicture* Images(int Index) const override;
    int AddImage(std::optional<TGdPicture> Picture) override;
    void ReplaceImage(int Index, std::optional<TGdPicture> Picture) override;
    void ClearImages() override;
    void RemoveLastImage() override;

    // Enter while a range is picked here for another sheet's formula ends the picking.
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;

    // The sheet became shown or hidden as the active sheet changed.
    std::function<void(TVelaGridSheet& Sender)> OnShow;
    std::function<void(TVelaGridSheet& Sender)> OnHide;

private:
    friend class TVelaSheetControl;

    TVelaSheetControl* FControl;
    TGdGlobalSheetManager& FManager;
    TGdPictureList* FPictures; // its control's, which outlives its sheets
    WideString FCaption;
    bool FTabVisible = true;
    TGdGridCommander FCommander{*this};
    // The window its control shows it in; goes before the grid it shows.
    std::unique_ptr<IGdChildWindow> FWindow;
};
