/*
 * Checks the pure translation helpers: Qt keys and modifiers to virtual keys, modifiers and mouse
 * buttons to a shift state, key events to the characters a control receives, and font names and
 * TGdFont settings to QFont. Each case is a single call with a fixed expected result, so the table
 * rows need no other setup.
 */
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtKeys.h"

#include <gtest/gtest.h>

namespace {

// One row of the key table: a Qt key, the modifiers it came with, and the virtual key expected.
struct TKeyCase {
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    TVirtualKey Expected;
};

TEST(QtKeys, TranslatesToVirtualKeyCodes)
{
    // Shifted punctuation maps to the key that produces it, so Shift+! gives '1' and Shift+) gives
    // '0'. The keypad modifier turns 5 into a numpad key and plus into VK_ADD, and an unknown key
    // gives 0.
    const TKeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN},      {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
        {Qt::Key_Tab, Qt::NoModifier, VK_TAB},            {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},      {Qt::Key_Left, Qt::NoModifier, VK_LEFT},
        {Qt::Key_Down, Qt::ShiftModifier, VK_DOWN},       {Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR},
        {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},      {Qt::Key_Home, Qt::NoModifier, VK_HOME},
        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},      {Qt::Key_F2, Qt::NoModifier, VK_F2},
        {Qt::Key_F12, Qt::NoModifier, VK_F12},            {Qt::Key_A, Qt::ControlModifier, 'A'},
        {Qt::Key_Z, Qt::NoModifier, 'Z'},                 {Qt::Key_5, Qt::NoModifier, '5'},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},         {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD0 + 5},  {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
        {Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS},   {Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
        {Qt::Key_Colon, Qt::ShiftModifier, VK_OEM_1},     {Qt::Key_Space, Qt::NoModifier, VK_SPACE},
        {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},     {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
        {Qt::Key_Menu, Qt::NoModifier, VK_APPS},          {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    // Streams the Qt key into each failure so that a failing row can be found.
    for (const TKeyCase& c : cases) EXPECT_EQ(QtKeyToVirtualKey(c.QtKey, c.Modifiers), c.Expected) << "Qt key " << c.QtKey;
}

TEST(QtKeys, ShiftStateAndCharacters)
{
    // Keyboard modifiers and held mouse buttons merge into one shift state.
    EXPECT_EQ(QtShiftState(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton), (TShiftState{ssShift, ssCtrl, ssLeft}));
    EXPECT_EQ(QtShiftState(Qt::AltModifier, Qt::RightButton | Qt::MiddleButton), (TShiftState{ssAlt, ssRight, ssMiddle}));
    // With Ctrl, a letter yields its control character even when Qt supplied no text, so C gives
    // 0x03. With Alt, a letter yields nothing, and so does a non-character key.
    EXPECT_EQ(QtKeyCharacters(Qt::Key_C, Qt::ControlModifier, u""), std::u16string(1, u'\x03'));
    EXPECT_EQ(QtKeyCharacters(Qt::Key_V, Qt::ControlModifier, u"\x16"), std::u16string(1, u'\x16'));
    EXPECT_EQ(QtKeyCharacters(Qt::Key_F, Qt::AltModifier, u"f"), u"");
    EXPECT_EQ(QtKeyCharacters(Qt::Key_A, Qt::ShiftModifier, u"A"), u"A");
    EXPECT_EQ(QtKeyCharacters(Qt::Key_Left, Qt::ControlModifier, u""), u"");
}

TEST(QtFonts, WindowsNamesMapToInstalledFontsOfTheSameRole)
{
    EXPECT_EQ(SubstituteFontFamily("宋体"), "Noto Serif CJK SC");
    EXPECT_EQ(SubstituteFontFamily("新宋体"), "Noto Serif CJK SC");
    EXPECT_EQ(SubstituteFontFamily("黑体"), "Noto Sans CJK SC");
    EXPECT_EQ(SubstituteFontFamily("微软雅黑"), "Noto Sans CJK SC");
    EXPECT_EQ(SubstituteFontFamily("tahoma"), "DejaVu Sans");
    EXPECT_EQ(SubstituteFontFamily("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(SubstituteFontFamily("Courier New"), "Courier New");

    TGdFont font;
    font.SetStyle({fsBold, fsStrikeOut});
    // At 192 pixels per inch this font comes out 24 pixels high, bold and struck out, with the
    // serif family from the names above first.
    font.SetPixelsPerInch(192);
    const QFont q = ToQFont(font);
    EXPECT_EQ(q.pixelSize(), 24);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.strikeOut());
    EXPECT_FALSE(q.italic());
    EXPECT_EQ(q.families().front(), "Noto Serif CJK SC");
}

} // namespace
