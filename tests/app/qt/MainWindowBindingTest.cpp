/*
 * Tests how a main window started by the BoundWindow fixture binds the cell form to Qt. The checks
 * cover the caption and its modified flag, and opening files from the menu, the command line or a
 * drop. They also cover menus and toolbars built from the form's action table, the bar toggles and
 * the status bar's freeze button. Further tests cover the name box and formula bar, undo while
 * typing, the save question on close, and the format toolbar. Prompt answers are queued with
 * Prompts.Expect and used up in order, and file loads and saves are recorded by Files.
 */
#include "MainWindowFixture.h"

TEST_F(BoundWindow, CaptionNamesTheFileAndMarksUnsavedChanges)
{
    Start();
    // "[*]" is Qt's placeholder for the modified mark: it shows only while isWindowModified() is
    // true, and windowTitle() keeps it in the string.
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("维表2010 - 未命名[*]"));
    EXPECT_FALSE(Window->isWindowModified());
    Edit(1, 1, u"x");
    EXPECT_TRUE(Window->isWindowModified());

    const std::string book = File("book.vela");
    // The answers are used in order. "No" answers the save question raised by the earlier edit,
    // and then the file dialog returns the book's path.
    Prompts.Expect(TGdAnswer::No); // 打开 asks about the edit first
    Prompts.Expect(TScriptedPrompts::TFileAnswer(book));
    Window->Action("actFileOpen")->trigger();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("维表2010 - ") + QString::fromStdString(book) + QStringLiteral("[*]"));
    EXPECT_FALSE(Window->isWindowModified());
    // A book written by File without content reads back as "saved".
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"saved");
    EXPECT_TRUE(Window->GridWidget()->isVisible()) << "the opened workbook is shown in the window";
}

TEST_F(BoundWindow, OpensTheFileNamedOnTheCommandLineOrSaysItIsMissing)
{
    const std::string book = File("start.vela", "from the command line");
    Start({book});
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("维表2010 - ") + QString::fromStdString(book) + QStringLiteral("[*]"));
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"from the command line");
    // The first window is destroyed before the second start, so only one window is live at a time.
    Window.reset();

    const std::string missing = Folder + "/missing.vela";
    Start({missing});
    // A missing command-line file is reported once, and the window falls back to an untitled book
    // with three sheets.
    EXPECT_EQ(Errors(), std::vector<WideString>{u"找不到文件: " + Utf8ToWide(missing)});
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("维表2010 - 未命名[*]"));
    EXPECT_EQ(Window->Sheets().SheetCount(), 3);
}

TEST_F(BoundWindow, MenusAndToolbarsFollowTheActionTable)
{
    Start();
    EXPECT_EQ(Texts(Window->menuBar()->actions()),
              (QStringList{"文件(&F)", "编辑(&E)", "视图(&V)", "格式", "工具(&T)", "数据(&D)", "窗体", "帮助(&H)"}));
    // Every action in the form's table must have a bound QAction. Enabled state is only compared
    // for visible actions, while visibility and shortcut are compared for all of them.
    for (const TVelaAction& action : Window->Form().Actions()) {
        const QAction* bound = Window->Action(action.Name);
        ASSERT_NE(bound, nullptr) << action.Name;
        if (action.IsVisible()) {
            EXPECT_EQ(bound->isEnabled(), action.IsEnabled()) << action.Name;
        }
        EXPECT_EQ(bound->isVisible(), action.IsVisible()) << action.Name;
        EXPECT_EQ(bound->shortcut(), QKeySequence(QString::fromStdString(action.Shortcut))) << action.Name;
        // An action without an Execute must show as disabled.
        if (!action.Execute) {
            EXPECT_FALSE(bound->isEnabled()) << action.Name << " has no command yet";
        }
    }
    // The tools menu holds commands that do nothing yet: all shown, none enabled.
    QMenu* tools = Window->menuBar()->actions().at(4)->menu();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(Texts(tools->actions()), (QStringList{"拼写检查", "信息检索", "错误检查", "保护", "自定义", "选项"}));
    for (const QAction* action : tools->actions()) {
        // Separators are skipped, since only real commands are expected to be disabled.
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(Window->Action("actFileSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Window->Action("eCheckBoxType")->statusTip(), QStringLiteral("复选框类型")) << "hints show in the status bar";
    EXPECT_TRUE(Window->Action("actFileSave")->isEnabled());

    // Closing the workbook hides it and disables what acts on it.
    Window->Action("actFileClose")->trigger();
    // With no workbook open, the caption drops the file name and keeps only the placeholder.
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("维表2010[*]"));
    EXPECT_FALSE(Window->Action("actFileSave")->isEnabled());
    EXPECT_FALSE(Window->Action("actEDataFontB")->isEnabled());
    EXPECT_TRUE(Window->Action("actFileNew")->isEnabled());
    EXPECT_FALSE(Window->centralWidget()->isVisible());
    // Closing hides the central widget and disables the formula bar. A new book shows the widget
    // again and re-enables saving.
    EXPECT_FALSE(Window->FormulaBar().isEnabled());
    Window->Action("actFileNew")->trigger();
    EXPECT_TRUE(Window->centralWidget()->isVisible());
    EXPECT_TRUE(Window->Action("actFileSave")->isEnabled());
}

TEST_F(BoundWindow, ToggleActionsShowAndHideTheBars)
{
    Start();
    EXPECT_EQ(Window->statusBar()->findChild<QLabel*>()->text(), QStringLiteral("  维图电子表格2010"));
    struct TCase {
        const char* Action;
        QWidget* Bar;
    };
    // Each toggle starts checked with its bar visible. One trigger hides the bar and unchecks the
    // toggle, and a second shows the bar again, so later cases start from the same state.
    const TCase cases[] = {
        {"actEditbar", Window->FormulaBar().parentWidget()},
        {"actStatebar", Window->statusBar()},
        {"actViewCommonToolbar", Window->Toolbar(QStringLiteral("常用工具栏"))},
        {"actViewFormatToolbar", Window->Toolbar(QStringLiteral("格式工具栏"))},
        {"actViewMergeToolbar", Window->Toolbar(QStringLiteral("合并拆分工具栏"))},
    };
    for (const TCase& test : cases) {
        QAction* toggle = Window->Action(test.Action);
        EXPECT_TRUE(test.Bar->isVisible()) << test.Action;
        EXPECT_TRUE(toggle->isChecked()) << test.Action;
        toggle->trigger();
        EXPECT_FALSE(test.Bar->isVisible()) << test.Action;
        EXPECT_FALSE(toggle->isChecked()) << test.Action;
        toggle->trigger();
        EXPECT_TRUE(test.Bar->isVisible()) << test.Action;
    }

    // The status bar's 窗格冻结 button freezes at the current cell and shows down while frozen.
    auto* freeze = Window->statusBar()->findChild<QToolButton*>();
    ASSERT_NE(freeze, nullptr);
    // The freeze is placed at the current cell, so C3 is made current first. The button's checked
    // state and actViewLock change together.
    EnterName(QStringLiteral("C3"));
    freeze->click();
    EXPECT_TRUE(freeze->isChecked());
    EXPECT_TRUE(Window->Action("actViewLock")->isChecked());
    freeze->click();
    EXPECT_FALSE(freeze->isChecked());
}

TEST_F(BoundWindow, FormulaBarFollowsTheCurrentCellAndTheNameBoxMoves)
{
    Start();
    Edit(1, 1, u"=1+2");
    EnterName(QStringLiteral("A1"));
    EXPECT_EQ(NameBox().text(), QStringLiteral("A1"));
    // The bar shows the formula as typed, while the cell shows its result, 3.
    EXPECT_EQ(FormulaEdit().text(), QStringLiteral("=1+2"));
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"3");

    // A lower-case name is accepted, the current cell moves to column 2, row 3, and the name box
    // shows the name in upper case.
    EnterName(QStringLiteral("b3"));
    EXPECT_EQ(Window->Grid().GetSelection().GetCurrent(), (TPoint{2, 3}));
    EXPECT_EQ(NameBox().text(), QStringLiteral("B3"));
    EXPECT_EQ(FormulaEdit().text(), QString());

    EnterName(QStringLiteral("no such cell"));
    EXPECT_EQ(Errors(), std::vector<WideString>{u"单元格表示非法！(范例: C3)"});
    // After an invalid name, the box shows the current address again and the error goes through
    // the prompts.
    EXPECT_EQ(NameBox().text(), QStringLiteral("B3")) << "the current address shows again";
}

// While the mouse drags out a range the name box shows its size; released, the current cell.
TEST_F(BoundWindow, NameBoxShowsTheSizeOfTheRangeBeingDragged)
{
    Start();
    QWidget* grid = Window->GridWidget();
    // Cell rectangles are in grid coordinates inside the frame, so the frame width is added to get
    // a point in the widget. For example, a cell from 0 to 64 with a 2-pixel frame gives x = 34.
    const auto centre = [this](int Col, int Row) {
        const TRect cell = Window->Grid().CellInsideRect(Col, Row);
        const int frame = Window->Grid().Frame().Width;
        return QPointF((cell.Left + cell.Right) / 2 + frame, (cell.Top + cell.Bottom) / 2 + frame);
    };
    const auto send = [grid](QEvent::Type Type, QPointF At, Qt::MouseButtons Buttons) {
        // For a move, the changing button is NoButton while Buttons carries the held left button.
        // Press and release name the left button themselves.
        QMouseEvent event(Type, At, grid->mapToGlobal(At), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    };
    send(QEvent::MouseButtonPress, centre(1, 1), Qt::LeftButton);
    send(QEvent::MouseMove, centre(2, 3), Qt::LeftButton);
    // Dragging from (1,1) to (2,3) covers 3 rows and 2 columns. On release the box shows the
    // current cell, A1, again.
    EXPECT_EQ(NameBox().text(), QStringLiteral("3R  x  2C"));
    send(QEvent::MouseButtonRelease, centre(2, 3), Qt::NoButton);
    EXPECT_EQ(NameBox().text(), QStringLiteral("A1"));
}

TEST_F(BoundWindow, TypingInTheFormulaEditEditsTheCell)
{
    Start();
    EnterName(QStringLiteral("B2"));
    QTest::keyClicks(&FormulaEdit(), QStringLiteral("=6*7"));
    // Typing in the formula edit starts the cell's editor. While editing, OK is enabled and the
    // name box is disabled until the commit.
    EXPECT_TRUE(Window->Grid().IsEditing()) << "the cell's editor takes what the bar shows";
    EXPECT_TRUE(Window->FormulaBar().OkButton().isEnabled());
    EXPECT_FALSE(Window->FormulaBar().NameBox().isEnabled());
    Window->FormulaBar().OkButton().click();
    EXPECT_EQ(Window->Grid().Cells(2, 2).GetText(), u"42");
    EXPECT_FALSE(Window->FormulaBar().OkButton().isEnabled());
    EXPECT_TRUE(Window->isWindowModified());

    // Return commits and moves down, as in the sheet; Escape drops what was typed.
    FormulaEdit().selectAll();
    QTest::keyClicks(&FormulaEdit(), QStringLiteral("8"));
    QTest::keyClick(&FormulaEdit(), Qt::Key_Return);
    EXPECT_EQ(Window->Grid().Cells(2, 2).GetText(), u"8");
    EXPECT_EQ(NameBox().text(), QStringLiteral("B3"));
    QTest::keyClicks(&FormulaEdit(), QStringLiteral("99"));
    QTest::keyClick(&FormulaEdit(), Qt::Key_Escape);
    EXPECT_TRUE(Window->Grid().Cells(2, 3).IsEmpty());
    EXPECT_FALSE(Window->Grid().IsEditing());
    EXPECT_EQ(FormulaEdit().text(), QString());
}

// While the formula edit or a cell's editor is being typed in, Ctrl+Z takes back the typing, not
// the sheet's edits.
TEST_F(BoundWindow, CtrlZWhileEditingActsOnTheText)
{
    Start();
    Edit(1, 1, u"kept");
    Window->activateWindow();
    EnterName(QStringLiteral("A2"));
    FormulaEdit().setFocus();
    QApplication::processEvents();
    // Keyboard focus can't be given on some platforms, for example ones without a window manager,
    // so the test skips there instead of failing.
    if (QApplication::focusWidget() != &FormulaEdit()) GTEST_SKIP() << "the platform gives no keyboard focus";
    QTest::keyClicks(&FormulaEdit(), QStringLiteral("ab"));
    QTest::keyClick(&FormulaEdit(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z undoes typed text in the edit, and the committed "kept" in A1 is not undone.
    EXPECT_NE(FormulaEdit().text(), QStringLiteral("ab"));
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"kept");
    QTest::keyClick(&FormulaEdit(), Qt::Key_Escape);

    QTest::keyClicks(Window->GridWidget(), QStringLiteral("xy"));
    // The keys typed into the grid widget open the cell's editor, which takes focus, so Ctrl+Z is
    // sent to that editor.
    auto* editor = QApplication::focusWidget();
    ASSERT_TRUE(Window->Grid().IsEditing());
    ASSERT_NE(editor, Window->GridWidget()) << "the cell's editor has the focus";
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Window->Grid().IsEditing());
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"kept");
}

TEST_F(BoundWindow, ADropOpensTheFirstLocalFile)
{
    Start();
    const std::string first = File("first.vela", "first");
    const std::string second = File("second.vela", "second");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(second))});
    const QPoint at = Window->rect().center();
    // The drag is accepted because it carries local file URLs. The drop loads only the first of
    // the two files.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &drop);
    ASSERT_EQ(Files.Loads.size(), 1u);
    EXPECT_EQ(Files.Loads[0].first, first);
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"first");
    EXPECT_TRUE(Window->windowTitle().contains(QStringLiteral("first.vela")));

    // A long path opens whole.
    std::string deep = Folder;
    // Three nested folders with 100-character names give a path over 300 characters. The load must
    // receive it unchanged.
    for (int level = 0; level < 3; ++level) deep += "/" + std::string(100, static_cast<char>('a' + level));
    std::filesystem::create_directories(deep);
    const std::string longName = deep + "/long.vela";
    std::ofstream(longName) << "long";
    ASSERT_GT(longName.size(), 300u);
    QMimeData longData;
    longData.setUrls({QUrl::fromLocalFile(QString::fromStdString(longName))});
    QDragEnterEvent longEnter(at, Qt::CopyAction, &longData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &longEnter);
    QDropEvent longDrop(at, Qt::CopyAction, &longData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &longDrop);
    EXPECT_EQ(Files.Loads.back().first, longName);
    EXPECT_EQ(Window->Grid().Cells(1, 1).GetText(), u"long");

    // Web addresses are no files to open.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/book.vela"))});
    QDragEnterEvent webEnter(at, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    // Qt events start out accepted, so the flag is cleared first. That way the check shows that
    // the window refused the web URL rather than reading the default.
    webEnter.setAccepted(false);
    QApplication::sendEvent(Window.get(), &webEnter);
    EXPECT_FALSE(webEnter.isAccepted());
}

TEST_F(BoundWindow, ClosingWithUnsavedChangesAsksOnce)
{
    struct TCase {
        const char* Name;
        TGdAnswer Answer;
        bool ByExitCommand;
        bool Closes;
        std::size_t Saves;
    };
    // Each case gives the answer to the one save question and whether the close came from the 退出
    // command or the window's close. It also gives whether the window ends up closed and how many
    // saves happen; only "yes" saves.
    const TCase cases[] = {
        {"close button, cancel", TGdAnswer::Cancel, false, false, 0},
        {"close button, no", TGdAnswer::No, false, true, 0},
        {"close button, yes", TGdAnswer::Yes, false, true, 1},
        {"退出, no", TGdAnswer::No, true, true, 0},
        {"退出, cancel", TGdAnswer::Cancel, true, false, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The prompts and the saves log are reset and a new window is started for each case, so no
        // answers or saves carry over.
        Prompts = TScriptedPrompts();
        Files.Saves.clear();
        Start({File("book.vela")});
        Edit(1, 1, u"changed");
        Prompts.Expect(test.Answer);
        if (test.ByExitCommand)
            Window->Action("actClose")->trigger();
        else
            Window->close();
        // A cancel keeps the window visible, while the other answers close it.
        EXPECT_EQ(Window->isVisible(), !test.Closes);
        EXPECT_EQ(Questions(), std::vector<WideString>{u"是否保存当前表格?"});
        EXPECT_EQ(Files.Saves.size(), test.Saves);
        Window.reset();
    }

    // Nothing changed: it closes without a question.
    Prompts = TScriptedPrompts();
    Start();
    // With no unsaved edit, close() returns true and no question is asked.
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(BoundWindow, FormatToolbarControls)
{
    Start();
    TVelaFormatControls& format = Window->FormatControls();
    EXPECT_EQ(format.FontName().itemText(0), QStringLiteral("宋体"));
    EXPECT_GE(format.FontName().findText(QStringLiteral("黑体")), 0);
    // The font list starts with the mapped names and then adds installed families, so it holds
    // more entries than the mapped names alone.
    EXPECT_GT(format.FontName().count(), MappedWindowsFontNames().size()) << "the installed families follow the mapped names";
    EXPECT_EQ(format.FontName().currentText(), QStringLiteral("宋体")) << "the current cell's font";

    QLineEdit& size = *format.FontSize().lineEdit();
    size.clear();
    QTest::keyClicks(&size, QStringLiteral("abc"));
    QTest::keyClick(&size, Qt::Key_Return);
    // Non-numeric text entered as the size is refused with the 1–409 message. After that, 20 is
    // applied to the current selection's font.
    EXPECT_EQ(Errors(), std::vector<WideString>{u"字号必须是1到409之间的整数"});
    size.clear();
    QTest::keyClicks(&size, QStringLiteral("20"));
    QTest::keyClick(&size, Qt::Key_Return);
    EXPECT_EQ(Window->Grid().GetSelection().GetCurrentFont().GetSize(), 20);
    EXPECT_EQ(format.FontSize().currentText(), QStringLiteral("20"));

    EXPECT_EQ(format.BorderLine().count(), 8);
    format.BorderLine().setCurrentIndex(2);
    // The line-style combo writes its index straight to the form, and each border menu entry's
    // position becomes the form's border tag, for example entry 5 gives tag 5.
    EXPECT_EQ(Window->Form().BorderLineIndex(), 2);
    const QList<QAction*> borders = format.BorderMenu().actions();
    ASSERT_EQ(borders.size(), 16);
    for (const QAction* border : borders) EXPECT_FALSE(border->icon().isNull()) << border->text().toStdString();
    EXPECT_EQ(borders[5]->text(), QStringLiteral("下框线"));
    borders[5]->trigger();
    EXPECT_EQ(Window->Form().BorderTag(), 5);
    EXPECT_TRUE(Window->Form().UndoList().size() >= 2) << "the font size and the border are steps to undo";
}
