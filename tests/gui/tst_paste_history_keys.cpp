// SPDX-License-Identifier: GPL-3.0-or-later
// Paste and the history list from the keyboard in the real windows, headless: keys through
// Qt's input path, the windows and the clipboard read back.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QtTest>

#include "engine/messages.h"
#include "gui_fixture.h"
#include "panel/keys.h"
#include "qt/historywindow.h"
#include "qt/keymap.h"
#include "qt/messagetexts.h"
#include "qt/windowkeys.h"

using namespace vantoro;
using namespace vantoro::test;

// Drives the calculator's main window and its history window with key presses sent through QTest,
// then reads back labels, focus, the clipboard and the fixture's recorded messages. Each test
// builds its own Fixture with a mode number and types its first steps with keypad(). It then
// presses a paste, history, recall or copy key and checks the result. The helpers send F6 to open
// the history list and route later keys to that list, so the list tests call intoHistory before
// listKey. cleanup runs after every test, so any test that leaves a modal widget active fails.
class TstPasteHistoryKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void windowKeys_data();
    void windowKeys();
    void pasteKeys_data();
    void pasteKeys();
    void shiftKeypadZeroStaysADigit();
    void refusedPasteKeepsTheCalculation();
    void displayOffersCopyAndPaste();
    void refusalSpokenInTheUsersLanguage();
    void historyListFromTheKeyboard();
    void enterRecallsAsADoubleClick_data();
    void enterRecallsAsADoubleClick();
    void copyOfTheSelectedLine();
    void historyKeysNamedInTooltips();

private:
    // Yields null while the main window has no history window, so callers dereference it only
    // where the window is expected to exist.
    static QListWidget *list(Fixture &f) { return f.w.historyWindow() ? f.w.historyWindow()->list() : nullptr; }
    static void intoHistory(Fixture &f)
    {
        // F6 goes to the main window's handle, the same path a user's key takes. QVERIFY in a
        // helper only returns from the helper, so a failure is recorded but the calling test keeps
        // running.
        QTest::keyClick(f.w.windowHandle(), Qt::Key_F6);
        QVERIFY(f.w.historyWindow());
        QVERIFY(QTest::qWaitForWindowActive(f.w.historyWindow()));
        QCOMPARE(QApplication::focusWidget(), list(f));
    }
    static void listKey(Fixture &f, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        // Sends the key to the list widget itself; with the default empty modifiers it is a bare
        // key press.
        QTest::keyClick(list(f), key, mods);
    }
};

void TstPasteHistoryKeys::cleanup()
{
    // Runs after every test function and data row.
    QVERIFY(!QApplication::activeModalWidget());
}

void TstPasteHistoryKeys::windowKeys_data()
{
    // Keys, modifier flags and the expected WindowKey are stored as ints, so the enum values go
    // into the table by plain casts.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("windowKey");
    const int none = int(WindowKey::None), paste = int(WindowKey::Paste), history = int(WindowKey::History);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << paste;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << paste;
    QTest::newRow("Paste key") << int(Qt::Key_Paste) << 0 << paste;
    QTest::newRow("V alone") << int(Qt::Key_V) << 0 << none;
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier) << none;
    QTest::newRow("Insert alone") << int(Qt::Key_Insert) << 0 << none;
    // The KeypadModifier is what separates this press from the Shift+Insert paste row;
    // shiftKeypadZeroStaysADigit checks the same press on the real window.
    QTest::newRow("Shift+keypad Insert, the digit 0")
        << int(Qt::Key_Insert) << int(Qt::ShiftModifier | Qt::KeypadModifier) << none;
    QTest::newRow("F6") << int(Qt::Key_F6) << 0 << history;
    // Only plain F6 maps to History; adding Ctrl makes it no window key.
    QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier) << none;
    // A mapped letter acts the same with Ctrl held: none of them is a window key.
    for (const KeyRow &row : keyTable()) {
        // Rows are added only for table entries whose first keyboard code lies from Vk::A to
        // Vk::U. That code is passed as the Qt key and, cast to char, forms the row name.
        if (row.keyboard[0] >= Vk::A && row.keyboard[0] <= Vk::U) {
            const QByteArray name = "Ctrl+" + QByteArray(1, char(row.keyboard[0]));
            QTest::newRow(name.constData()) << row.keyboard[0] << int(Qt::ControlModifier) << none;
        }
    }
}

void TstPasteHistoryKeys::windowKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, windowKey);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // windowKey gets the Qt key, its modifiers and the Windows key code that windowsKeyCode
    // derives from both, so each row checks the mapping on the same press described both ways.
    QCOMPARE(int(vantoro::windowKey(key, mods, windowsKeyCode(key, mods))), windowKey);
}

void TstPasteHistoryKeys::pasteKeys_data()
{
    // mode is the Fixture's mode, which the row names pair as 0 H:M:S-Auto, 1 seconds and 2
    // H:M:S-Unit. disp is the exact Disp label text, padding included.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("disp");
    QTest::newRow("Ctrl+V, H:M:S-Auto") << 0 << int(Qt::Key_V) << int(Qt::ControlModifier) << "1:30:00"
                                        << "    1°30’00.00”";
    // In seconds mode, 1h30m becomes 1 × 3600 + 30 × 60 = 5400, and the trailing newline on the
    // clipboard is accepted.
    QTest::newRow("Shift+Insert, seconds") << 1 << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "1h30m\n"
                                           << "          5400 ";
    // In H:M:S-Unit the packed digits 10230.45 read as 1 h 02 min 30.45 s.
    QTest::newRow("Ctrl+V, H:M:S-Unit, packed digits") << 2 << int(Qt::Key_V) << int(Qt::ControlModifier) << "10230.45"
                                                       << "    1°02’30.45”";
    // Full-width characters are accepted: ４５：００ is 45 minutes, 45 × 60 = 2700 seconds, shown
    // without the sign.
    QTest::newRow("Ctrl+V, full-width") << 1 << int(Qt::Key_V) << int(Qt::ControlModifier) << "－４５：００"
                                        << "          2700 ";
}

void TstPasteHistoryKeys::pasteKeys()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(QString, disp);
    Fixture f(mode);
    // A pending + is entered first. The checks below expect the ＋ operator label to survive the
    // paste and the later = to finish the calculation with the pasted value.
    keypad(f.w.windowHandle(), mode == 2 ? QStringLiteral("7S+") : QStringLiteral("7+"));
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(f.w.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An accepted paste records nothing in the fixture's message list.
    QCOMPARE(f.sv.messages, QStringList());
    QCOMPARE(labelText(f.w, "Disp"), disp);
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＋"));
    // After the paste, keyboard focus is back on the enterCapt widget.
    QCOMPARE(QApplication::focusWidget(), f.w.enterCapt());
    keypad(f.w.windowHandle(), QStringLiteral("=")); // and the calculation goes on with it
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＝"));
}

void TstPasteHistoryKeys::shiftKeypadZeroStaysADigit()
{
    Fixture f(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    keypad(f.w.windowHandle(), QStringLiteral("5"));
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier);
    // After 5 the display reads 50, so the press was the digit 0 and the 99 on the clipboard was
    // never read.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("            50 "));
}

void TstPasteHistoryKeys::refusedPasteKeepsTheCalculation()
{
    Fixture f(0);
    keypad(f.w.windowHandle(), QStringLiteral("12+3"));
    const QString disp = labelText(f.w, "Disp");
    QGuiApplication::clipboard()->setText(QStringLiteral("3:45 4:12"));
    QTest::keyClick(f.w.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    // Two durations in one text are refused with PasteNoDuration.
    QCOMPARE(f.sv.messages, QStringList{Msg::PasteNoDuration});
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    // Messages accumulate in order; an empty clipboard adds PasteNothing.
    QCOMPARE(f.sv.messages, (QStringList{Msg::PasteNoDuration, Msg::PasteNothing}));
    QCOMPARE(labelText(f.w, "Disp"), disp);
    keypad(f.w.windowHandle(), QStringLiteral("="));
    // Both refusals left 12+3 intact: it still evaluates to 15, which mode 0 shows in the seconds
    // field.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     °  ’15.00”"));
}

void TstPasteHistoryKeys::displayOffersCopyAndPaste()
{
    Fixture f(1);
    auto *disp = f.w.findChild<QWidget *>(QStringLiteral("Disp"));
    QVERIFY(disp);
    // With ActionsContextMenu, the widget's QActions form its context menu. The accessible action
    // interface is expected to expose Paste bound to Ctrl+V and Copy bound to the bare C key.
    QCOMPARE(disp->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(disp);
    QVERIFY(iface && iface->actionInterface());
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions->actionNames().contains(QStringLiteral("Paste")));
    QCOMPARE(actions->keyBindingsForAction(QStringLiteral("Paste")), QStringList{QStringLiteral("Ctrl+V")});
    QCOMPARE(actions->keyBindingsForAction(QStringLiteral("Copy")), QStringList{QStringLiteral("C")});

    QGuiApplication::clipboard()->setText(QStringLiteral("90min"));
    actions->doAction(QStringLiteral("Paste")); // after the reply to the reader
    // The action takes effect later, so QTRY_COMPARE polls the event loop until 90min appears as
    // 90 × 60 = 5400.
    QTRY_COMPARE(labelText(f.w, "Disp"), QStringLiteral("          5400 "));
    QGuiApplication::clipboard()->clear();
    actions->doAction(QStringLiteral("Copy"));
    // Copy puts the bare number on the clipboard, without the display's padding.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5400"));
}

void TstPasteHistoryKeys::refusalSpokenInTheUsersLanguage()
{
    Fixture f(1); // the window installs the program's accessible interfaces
    // For each paste refusal, spokenMessage must give non-empty text, and a message box carrying
    // it as its accessible description must report exactly that text.
    for (const QString &shown : {Msg::PasteNothing, Msg::PasteTooLong, Msg::PasteNoDuration}) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vantoro"), shown, QMessageBox::Ok);
        box.setAccessibleDescription(spokenMessage(shown));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(iface);
        QVERIFY(!spokenMessage(shown).isEmpty());
        QCOMPARE(iface->text(QAccessible::Description), spokenMessage(shown));
    }
    QVERIFY(spokenMessage(Msg::Overflow).isEmpty()); // the others say their own text
}

void TstPasteHistoryKeys::historyListFromTheKeyboard()
{
    Fixture f(1);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    // Lines: 0 "1", 1 "2", 2 "=3", 3 separator, 4 "4", 5 "5", 6 "=9", 7 separator, 8 "6".
    keypad(f.w.windowHandle(), QStringLiteral("1+2=4+5=6+"));
    QVERIFY(!f.w.historyWindow()->isVisible());
    intoHistory(f);
    QVERIFY(f.w.historyWindow()->isVisible());
    QCOMPARE(f.c.st.HisShown, 1);
    // The list opens on its last line, 8.
    QCOMPARE(list(f)->currentRow(), 8);
    listKey(f, Qt::Key_Up);
    QCOMPARE(list(f)->currentRow(), 6); // over the separator
    listKey(f, Qt::Key_Home);
    QCOMPARE(list(f)->currentRow(), 0);
    listKey(f, Qt::Key_Down);
    listKey(f, Qt::Key_Down);
    listKey(f, Qt::Key_Down);
    // Home and then three Downs land on 4 rather than 3, so Down also steps over the separator.
    QCOMPARE(list(f)->currentRow(), 4);
    listKey(f, Qt::Key_End);
    QCOMPARE(list(f)->currentRow(), 8);
    listKey(f, Qt::Key_PageUp);
    QCOMPARE(list(f)->currentRow(), 0); // the list shows every line at once
    listKey(f, Qt::Key_PageDown);
    QCOMPARE(list(f)->currentRow(), 8);
    // The list's current row and the calculator's history.ListIndex stay in step.
    QCOMPARE(f.c.history.ListIndex, 8);
    QVERIFY(list(f)->item(8)->isSelected());

    listKey(f, Qt::Key_Escape);
    // The focus change arrives through the event loop, hence the polling compare.
    QTRY_COMPARE(QApplication::focusWidget(), f.w.enterCapt());
    QVERIFY(f.w.historyWindow()->isVisible());                           // it stays open beside the calculator
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("             6 ")); // nothing recalled

    intoHistory(f);
    QCOMPARE(list(f)->currentRow(), 8); // where the user left it
    // F6 pressed inside the list also hands focus back to the calculator.
    listKey(f, Qt::Key_F6);
    QTRY_COMPARE(QApplication::focusWidget(), f.w.enterCapt());
}

void TstPasteHistoryKeys::enterRecallsAsADoubleClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TstPasteHistoryKeys::enterRecallsAsADoubleClick()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f(1);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    // Lines are 0 "5", 1 "12", 2 "=-7", 3 separator, 4 "7"; one Up from the last line skips the
    // separator.
    keypad(f.w.windowHandle(), QStringLiteral("5-12=7+"));
    intoHistory(f);
    listKey(f, Qt::Key_Up);
    QCOMPARE(list(f)->currentRow(), 2); // the result -7, above its separator
    QTest::keyClick(list(f), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Recalling -7 replaces the pending operand: Hugou shows the sign, Disp shows 7, and the +
    // stays pending.
    QTRY_COMPARE(QApplication::focusWidget(), f.w.enterCapt());
    QCOMPARE(labelText(f.w, "Hugou"), QStringLiteral("-"));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("             7 "));
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＋"));
    keypad(f.w.windowHandle(), QStringLiteral("="));
    // -7 + 7 gives 0.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("             0 "));
}

void TstPasteHistoryKeys::copyOfTheSelectedLine()
{
    Fixture f(0);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    keypad(f.w.windowHandle(), QStringLiteral("10230.45+5"));
    intoHistory(f);
    QGuiApplication::clipboard()->clear();
    // Ctrl+C copies the selected line's text exactly as entered, 10230.45. It recalls nothing, so
    // the display keeps 5 and the history window stays active.
    listKey(f, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10230.45"));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     °  ’ 5.00”")); // nothing recalled
    QCOMPARE(QApplication::activeWindow(), f.w.historyWindow());
}

void TstPasteHistoryKeys::historyKeysNamedInTooltips()
{
    Fixture f(1);
    keypad(f.w.windowHandle(), QStringLiteral("1+"));
    const QString dispTip = f.w.findChild<QWidget *>(QStringLiteral("Disp"))->toolTip();
    // The display's tooltip must name the paste keys and F6; the list's tooltip must name its
    // navigation, recall, copy and leave keys.
    for (const char *key : {"Ctrl+V", "Shift+Insert", "F6"})
        QVERIFY2(dispTip.contains(QLatin1String(key)), key);
    const QString listTip = list(f)->toolTip();
    for (const char *key : {"Up", "Page Down", "Home", "Enter", "Ctrl+C", "Escape"})
        QVERIFY2(listTip.contains(QLatin1String(key)), key);
}

VANTORO_GUI_TEST_MAIN(TstPasteHistoryKeys)
#include "tst_paste_history_keys.moc"
