#pragma once

#include "app/VelaCellForm.h"
#include "app/VelaWorkbookFileIo.h"
#include "platform/headless/RecordingProgress.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/TestGrid.h"
#include "workbook/GdGlobalSheetManager.h"

// The main window's controller on the real file formats, its long work reporting to a recording
// progress that a test tells when to stop.
struct TRecordingProgressForm {
    TGdGlobalSheetManager Manager;
    TScriptedPrompts Prompts;
    TRecordingProgress Progress;
    TVelaWorkbookFileIo Files;
    TVelaCellForm Form{Manager, {.Prompts = &Prompts, .TextMetrics = &TestTextMetrics(), .Progress = &Progress}, Files,
                       {u"1.0", "", "mailto:help@example.com", ""}};
};
