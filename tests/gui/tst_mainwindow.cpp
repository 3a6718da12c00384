// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window, headless: mouse and keyboard through Qt's input path, the
// widgets read back, message boxes answered by a test double.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/app.h"
#include "engine/calculator.h"
#include "gui_fixture.h"
#include "panel/layout.h"
#include "qt/artwork.h"
#include "qt/keywidgets.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"

using namespace vantoro;
using namespace vantoro::test;

// Each slot makes a Fixture in one mode and drives the real main window. It uses mouse events sent
// to the window handle at widget positions, keypad() strings, or QKeyEvents sent straight to the
// focused panel. Results are read from labels, from the faces' pressed look and from the
// calculator's fields.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void everyElementAtItsPlace();
    void displayColoursFromTheFirstFrame();
    void calculationByMouse_data();
    void calculationByMouse();
    void calculationByKeypad_data();
    void calculationByKeypad();
    void pressOnFaceOrLegendActsOnce_data();
    void pressOnFaceOrLegendActsOnce();
    void doubleClickActsTwice();
    void wideZeroKeyAcrossItsWidth();
    void unavailableKeyIgnored();
    void faceHeldUntilMouseRelease();
    void faceHeldUntilKeyRelease();
    void autoRepeatRepeatsAndKeepsTheFace();
    void tooltipsNameTheKeyboardKey_data();
    void timeButtonPictureBesideCaption_data();
    void timeButtonPictureBesideCaption();
    void tooltipsNameTheKeyboardKey();
    void keypadWithNumLockOff_data();
    void keypadWithNumLockOff();
    void releaseMatchesPressOfTheSameKey();
    void calculationOnKeypadWithNumLockOff();
    void mainRowKeysIgnored_data();
    void mainRowKeysIgnored();
    void keysReachWindowBeforeFocusedElement();
    void mouseMoveOverBackgroundReleasesFace();
    void errorShownThroughMessageService();
    void quitAnsweredNo();
    void quitAnsweredYes();
    void closeSavesWithoutAsking();
    void minimiseKeyAndRestore();
    void clockByTimerAndKey();
    void idleCountdownRestartsWithEachRefresh();

private:
    // Presses go to the window at the widget's place, so Qt's own hit test decides
    // which element takes them.
    static QPoint at(const QWidget *target, QPoint local = {})
    {
        // A null local point means the centre, so QPoint(0, 0) cannot name the top-left corner.
        // The point is then mapped into the window's coordinates.
        const QPoint p = local.isNull() ? target->rect().center() : local;
        return target->mapTo(target->window(), p);
    }
    QWidget *find(Fixture &f, const QString &name)
    {
        auto *w = f.w.findChild<QWidget *>(name);
        if (!w)
            qWarning("no element %s", qPrintable(name));
        return w;
    }
    void press(Fixture &f, const QString &name, Qt::MouseButton b = Qt::LeftButton)
    {
        // Presses at the named widget's centre through the window, as a user's press would arrive.
        QTest::mousePress(f.w.windowHandle(), b, {}, at(find(f, name)));
    }
    // Takes a window position, because a drag ends the press somewhere other than where it began.
    void release(Fixture &f, QPoint windowPos, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(f.w.windowHandle(), b, {}, windowPos);
    }
    void click(Fixture &f, const QString &name)
    {
        QWidget *target = find(f, name);
        QTest::mouseClick(f.w.windowHandle(), Qt::LeftButton, {}, at(target));
    }
    void keypad(Fixture &f, const QString &keys);
    // Also false when no KeyFace has that name, so a misspelt face reads as released.
    static bool pressedLook(Fixture &f, const QString &face)
    {
        auto *k = f.w.findChild<KeyFace *>(face);
        return k && k->pressedLook();
    }
};

void TstMainWindow::cleanup()
{
    // A modal dialog would have blocked the test; none may ever open.
    QVERIFY(!QApplication::activeModalWidget());
}

void TstMainWindow::keypad(Fixture &f, const QString &keys)
{
    test::keypad(f.w.windowHandle(), keys);
}

void TstMainWindow::everyElementAtItsPlace()
{
    Fixture f(ModeNo::Auto);
    // 216 by 376 with minimum equal to maximum makes a fixed-size window, and it has no minimise
    // or maximise title buttons.
    QCOMPARE(f.w.size(), QSize(216, 376));
    QCOMPARE(f.w.minimumSize(), f.w.maximumSize());
    QVERIFY(!(f.w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(f.w.windowTitle(), QStringLiteral("Vantoro"));
    QCOMPARE(labelText(f.w, "Title"), QStringLiteral("Vantoro"));

    // Each element is found by object name and must sit at its definition's rectangle as converted
    // by toPixels.
    const auto check = [&](const ElementDef &def) {
        QWidget *w = find(f, def.objectName());
        QVERIFY2(w, qPrintable(def.objectName()));
        QCOMPARE(w->objectName(), def.objectName()); // its accessible name says what it is, see tst_accessibility
        QCOMPARE(w->geometry(), toPixels(def.rect));
    };
    for (const ElementDef &def : mainElements())
        check(def);
    // Each key is three elements: the region that takes presses, the face drawn over it, and the
    // legend inside the face.
    for (const KeyDef &key : mainKeys()) {
        check(key.region);
        check(key.face);
        check(key.legend);
        // The face and its legend lie above the button region and let presses through.
        QWidget *face = find(f, key.face.objectName());
        // The face is a child of the window, not of the region, and the legend is a child of the
        // face.
        QCOMPARE(face->parentWidget(), &f.w);
        QCOMPARE(find(f, key.legend.objectName())->parentWidget(), face);
        // Qt's hit test finds the region, not the face, under the face's centre, so presses on the
        // face or the legend reach the region.
        QCOMPARE(f.w.childAt(face->geometry().center()), find(f, key.region.objectName()));
    }
    // The function buttons lie above the focus panel.
    QCOMPARE(f.w.childAt(find(f, QStringLiteral("OFF"))->geometry().center()), find(f, QStringLiteral("OFF")));
}

void TstMainWindow::displayColoursFromTheFirstFrame()
{
    Fixture f(ModeNo::Auto);
    const QColor cyan(0x00, 0xFF, 0xFF);
    // All four display labels draw cyan on the black DispBack from the first frame, before any
    // refresh.
    for (const char *name : {"Disp", "MODE", "ENZANSI", "Hugou"})
        QCOMPARE(f.w.findChild<QLabel *>(QLatin1String(name))->palette().color(QPalette::WindowText), cyan);
    QWidget *back = find(f, QStringLiteral("DispBack"));
    QVERIFY(back->autoFillBackground());
    QCOMPARE(back->palette().color(QPalette::Window), QColor(Qt::black));
    // A fresh Auto fixture shows the mode text and a zero in H:M:S form.
    QCOMPARE(labelText(f.w, "MODE"), QStringLiteral("H:M:S-Auto"));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     °  ’    0”"));
}

void TstMainWindow::calculationByMouse_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("disp");
    QTest::addColumn<QString>("hugou");
    QTest::addColumn<QString>("enzansi");
    QTest::addColumn<QString>("modeText");

    // clang-format off
    QTest::newRow("H:M:S-Auto 12:34 + 56 =") << ModeNo::Auto << QStringList{"Key_1", "Key_2", "Key_3", "Key_4", "Enzan_1", "Key_5", "Key_6", "Eq"} << QStringLiteral("     °13’30.00”") << QStringLiteral(" ") << QStringLiteral("＝") << QStringLiteral("H:M:S-Auto");
    // 15 s - 20 s = -5 s. The display shows 5.00, and the sign label shows the minus.
    QTest::newRow("H:M:S-Auto 15 - 20 = is negative") << ModeNo::Auto << QStringList{"Key_1", "Key_5", "Enzan_2", "Key_2", "Key_0", "Eq"} << QStringLiteral("     °  ’ 5.00”") << QStringLiteral("-") << QStringLiteral("＝") << QStringLiteral("H:M:S-Auto");
    // In seconds mode MODE is empty, and 12.5 × 4 shows 50.
    QTest::newRow("seconds 12.5 x 4 =") << ModeNo::Seconds << QStringList{"Key_1", "Key_2", "kanma", "Key_5", "Enzan_3", "Key_4", "Eq"} << QStringLiteral("            50 ") << QStringLiteral(" ") << QStringLiteral("＝") << QString();
    // H:M:S-Unit marks each part with its own key: 1 h 30 min plus 45 s gives 1°30'45.00.
    QTest::newRow("H:M:S-Unit 1h30m + 45s =") << ModeNo::Unit << QStringList{"Key_1", "H_0", "Key_3", "Key_0", "H_1", "Enzan_1", "Key_4", "Key_5", "H_2", "Eq"} << QStringLiteral("    1°30’45.00”") << QStringLiteral(" ") << QStringLiteral("＝") << QStringLiteral("H:M:S-Unit");
    // clang-format on
}

void TstMainWindow::calculationByMouse()
{
    QFETCH(int, mode);
    QFETCH(QStringList, keys);
    Fixture f(mode);
    for (const QString &k : keys)
        click(f, k);
    QTEST(labelText(f.w, "Disp"), "disp");
    QTEST(labelText(f.w, "Hugou"), "hugou");
    QTEST(labelText(f.w, "ENZANSI"), "enzansi");
    QTEST(labelText(f.w, "MODE"), "modeText");
    // The widget must show exactly the caption held in the calculator's ui.Disp.
    QCOMPARE(labelText(f.w, "Disp"), f.c.ui.Disp.caption);
    // None of these sums may raise a message.
    QVERIFY(f.sv.messages.isEmpty());
}

void TstMainWindow::calculationByKeypad_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("disp");
    QTest::addColumn<QString>("hugou");
    QTest::addColumn<QString>("enzansi");

    // clang-format off
    QTest::newRow("H:M:S-Auto") << ModeNo::Auto << "1234+56=" << QStringLiteral("     °13’30.00”") << " " << "＝";
    QTest::newRow("H:M:S-Auto negative") << ModeNo::Auto << "15-20=" << QStringLiteral("     °  ’ 5.00”") << "-" << "＝";
    QTest::newRow("seconds") << ModeNo::Seconds << "12.5*4=" << QStringLiteral("            50 ") << " " << "＝";
    // 7 - 9 = -2, shown as 2 with the minus in the sign label.
    QTest::newRow("seconds negative") << ModeNo::Seconds << "7-9=" << QStringLiteral("             2 ") << "-" << "＝";
    // An operator without = shows the first operand and the pending ÷.
    QTest::newRow("seconds, pending operator") << ModeNo::Seconds << "7/" << QStringLiteral("             7 ") << " " << "÷";
    QTest::newRow("H:M:S-Unit") << ModeNo::Unit << "1h30m+45s=" << QStringLiteral("    1°30’45.00”") << " " << "＝";
    // 2 h is entered and the - is pending, so the display shows the 45 minutes being typed.
    QTest::newRow("H:M:S-Unit, pending operator") << ModeNo::Unit << "2h-45m" << QStringLiteral("     °45’00.00”") << " " << "－";
    // clang-format on
}

void TstMainWindow::calculationByKeypad()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    Fixture f(mode);
    // The sums from calculationByMouse, typed as characters. In the Unit rows the letters mark
    // hours, minutes and seconds, as the unit keys do in the mouse row.
    keypad(f, keys);
    QTEST(labelText(f.w, "Disp"), "disp");
    QTEST(labelText(f.w, "Hugou"), "hugou");
    QTEST(labelText(f.w, "ENZANSI"), "enzansi");
    QVERIFY(f.sv.messages.isEmpty());
}

void TstMainWindow::pressOnFaceOrLegendActsOnce_data()
{
    // The press may land on the face or on its legend with any mouse button.
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("face, left button") << QStringLiteral("Tenkey_7") << Qt::LeftButton;
    QTest::newRow("legend, right button") << QStringLiteral("Key_NumOn_7") << Qt::RightButton;
    QTest::newRow("face corner, middle button") << QStringLiteral("Tenkey_7") << Qt::MiddleButton;
}

void TstMainWindow::pressOnFaceOrLegendActsOnce()
{
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    Fixture f(ModeNo::Seconds);
    QWidget *t = find(f, target);
    // The middle-button row aims one pixel in from the face's corner, which still belongs to the
    // key.
    const QPoint local = button == Qt::MiddleButton ? QPoint(1, 1) : QPoint();
    // The key acts on the press: 7 shows before any release.
    QTest::mousePress(f.w.windowHandle(), button, {}, at(t, local));
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("             7 "));
    // The release adds nothing and leaves the face unpressed.
    QTest::mouseRelease(f.w.windowHandle(), button, {}, at(t, local));
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("             7 ")); // nothing on the click
    QVERIFY(!pressedLook(f, QStringLiteral("Tenkey_7")));
}

void TstMainWindow::doubleClickActsTwice()
{
    Fixture f(ModeNo::Seconds);
    // The double-click counts as a second press, so 3 is entered twice.
    QTest::mouseDClick(f.w.windowHandle(), Qt::LeftButton, {}, at(find(f, QStringLiteral("Tenkey_3"))));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("            33 "));
}

void TstMainWindow::wideZeroKeyAcrossItsWidth()
{
    Fixture f(ModeNo::Auto);
    QWidget *zero = find(f, QStringLiteral("Tenkey_0"));
    // 1 is followed by clicks near the left and right ends of the wide 0. In H:M:S-Auto 100 reads
    // as 1 min 00 s.
    click(f, QStringLiteral("Key_1"));
    for (QPoint local : {QPoint(1, 12), QPoint(zero->width() - 2, 12)})
        QTest::mouseClick(f.w.windowHandle(), Qt::LeftButton, {}, at(zero, local));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     ° 1’00.00”"));
}

void TstMainWindow::unavailableKeyIgnored()
{
    Fixture f(ModeNo::Auto); // H:M:S-Auto: hour, minute and second keys unavailable
    keypad(f, QStringLiteral("5"));
    const QString before = f.c.ui.Disp.caption;
    const int pushKey = f.c.st.PushKey;

    // H_0 is disabled, and the label Enzan_Label_8 is greyed to C0C0C0.
    QVERIFY(!find(f, QStringLiteral("H_0"))->isEnabled());
    QCOMPARE(f.w.findChild<QLabel *>(QStringLiteral("Enzan_Label_8"))->palette().color(QPalette::WindowText),
             QColor(0xC0, 0xC0, 0xC0));

    // Neither a mouse press on the face nor the H key draws the face pressed, changes PushKey or
    // alters the display.
    press(f, QStringLiteral("H_key_0"));
    QVERIFY(!pressedLook(f, QStringLiteral("H_key_0")));
    release(f, at(find(f, QStringLiteral("H_key_0"))));
    QTest::keyPress(f.w.windowHandle(), Qt::Key_H);
    QVERIFY(!pressedLook(f, QStringLiteral("H_key_0")));
    QCOMPARE(f.c.st.PushKey, pushKey);
    QTest::keyRelease(f.w.windowHandle(), Qt::Key_H);
    QCOMPARE(f.c.ui.Disp.caption, before);

    // The same key in H:M:S-Unit acts.
    Fixture g(ModeNo::Unit);
    keypad(g, QStringLiteral("5"));
    click(g, QStringLiteral("H_0"));
    QCOMPARE(labelText(g.w, "Disp"), QStringLiteral("    5°00’00.00”"));
}

void TstMainWindow::faceHeldUntilMouseRelease()
{
    Fixture f(ModeNo::Seconds);
    QWidget *face = find(f, QStringLiteral("Enzan_key_1"));
    keypad(f, QStringLiteral("4"));
    // The right button acts too, on the press: + is pending before any release.
    QTest::mousePress(f.w.windowHandle(), Qt::RightButton, {}, at(face));
    QVERIFY(pressedLook(f, QStringLiteral("Enzan_key_1")));
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＋"));
    // Dragged off the key onto the display before the release.
    const QPoint away = at(find(f, QStringLiteral("Disp")));
    // Dragged away, the face stays pressed until the release, wherever that happens. The release
    // then clears PushKey.
    QTest::mouseMove(f.w.windowHandle(), away);
    QVERIFY(pressedLook(f, QStringLiteral("Enzan_key_1")));
    QTest::mouseRelease(f.w.windowHandle(), Qt::RightButton, {}, away);
    QVERIFY(!pressedLook(f, QStringLiteral("Enzan_key_1")));
    QCOMPARE(f.c.st.PushKey, KeyCode::None);

    // The wide conversion key ends released too.
    press(f, QStringLiteral("Mode_key_1"));
    QVERIFY(pressedLook(f, QStringLiteral("Mode_key_1")));
    release(f, at(find(f, QStringLiteral("Mode_key_1"))));
    QVERIFY(!pressedLook(f, QStringLiteral("Mode_key_1")));
    // The wide key's picture returns to its off state as well as its look.
    QCOMPARE(f.c.ui.Mode_key[1].picture, Picture::L_Key_Off);
}

void TstMainWindow::faceHeldUntilKeyRelease()
{
    Fixture f(ModeNo::Seconds);
    // Keypad 7 shows pressed while it is held and is released with the key.
    QTest::keyPress(f.w.windowHandle(), Qt::Key_7, Qt::KeypadModifier);
    QVERIFY(pressedLook(f, QStringLiteral("Tenkey_7")));
    QTest::keyRelease(f.w.windowHandle(), Qt::Key_7, Qt::KeypadModifier);
    QVERIFY(!pressedLook(f, QStringLiteral("Tenkey_7")));

    // Delete is the clear-entry key, and its face follows the key the same way.
    QTest::keyPress(f.w.windowHandle(), Qt::Key_Delete);
    QVERIFY(pressedLook(f, QStringLiteral("Ce_Key")));
    QTest::keyRelease(f.w.windowHandle(), Qt::Key_Delete);
    QVERIFY(!pressedLook(f, QStringLiteral("Ce_Key")));
}

void TstMainWindow::autoRepeatRepeatsAndKeepsTheFace()
{
    Fixture f(ModeNo::Seconds);
    // Sent straight to the focused panel, so the autorepeat flag reaches it unchanged.
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_8, Qt::KeypadModifier, QStringLiteral("8"), repeat);
        QApplication::sendEvent(f.w.enterCapt(), &e);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 2; ++i) {
        // X11 brackets every repeat with a synthetic release.
        send(QEvent::KeyRelease, true);
        QVERIFY(pressedLook(f, QStringLiteral("Tenkey_8")));
        send(QEvent::KeyPress, true);
    }
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("           888 "));
    // Only a release that is not an autorepeat releases the face.
    send(QEvent::KeyRelease, false);
    QVERIFY(!pressedLook(f, QStringLiteral("Tenkey_8")));
}

namespace {

// A key event as X11 and Wayland deliver it, with the physical key's scan code and keysym.
void sendNativeKey(Fixture &f, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 scanCode, quint32 keysym)
{
    // QKeyEvent's native constructor: the scan code, the keysym as native virtual key, and native
    // modifiers 0.
    QKeyEvent e(type, key, mods, scanCode, keysym, 0);
    QApplication::sendEvent(f.w.enterCapt(), &e);
}

// Scan codes of the keypad's 7 and 4 and of the editing block's Home.
constexpr quint32 ScanKeypad7 = 79, ScanKeypad4 = 83, ScanHome = 110;

} // namespace

void TstMainWindow::keypadWithNumLockOff_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<QString>("disp");

    const int keypad = Qt::KeypadModifier;
    // "45+6" is pending; the keypad's 7, 1 and point enter what they show, wiping nothing.
    // clang-format off
    QTest::newRow("keypad 7 as Home") << int(Qt::Key_Home) << keypad << ScanKeypad7 << 0xff95u << QStringLiteral("            67 ");
    QTest::newRow("keypad 1 as End") << int(Qt::Key_End) << keypad << 87u << 0xff9cu << QStringLiteral("            61 ");
    QTest::newRow("keypad point as Delete") << int(Qt::Key_Delete) << keypad << 91u << 0xff9fu << QStringLiteral("            6. ");
    QTest::newRow("keypad 5 as Clear") << int(Qt::Key_Clear) << keypad << 84u << 0xff9du << QStringLiteral("            65 ");
    // Without a keysym, the keypad modifier alone makes Insert the 0.
    QTest::newRow("keypad 0 as Insert, no keysym") << int(Qt::Key_Insert) << keypad << 90u << 0u << QStringLiteral("            60 ");
    // The editing block keeps its keys: Home all-clears, Delete clears the entry.
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << ScanHome << 0xff50u << QStringLiteral("             0 ");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 119u << 0xffffu << QStringLiteral("             0 ");
    // clang-format on
}

void TstMainWindow::keypadWithNumLockOff()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(uint, scanCode);
    QFETCH(uint, keysym);
    Fixture f(ModeNo::Seconds);
    // 45+ is pending and 6 is being typed, so keypad digits append to 6.
    keypad(f, QStringLiteral("45+6"));
    const auto mods = Qt::KeyboardModifiers(modifiers);
    sendNativeKey(f, QEvent::KeyPress, key, mods, scanCode, keysym);
    sendNativeKey(f, QEvent::KeyRelease, key, mods, scanCode, keysym);
    QTEST(labelText(f.w, "Disp"), "disp");
    QVERIFY(f.sv.messages.isEmpty());
    // After a press and its release, no face of any key may stay pressed.
    for (KeyFace *face : f.w.findChildren<KeyFace *>())
        QVERIFY2(!face->pressedLook(), qPrintable(face->objectName()));
}

void TstMainWindow::calculationOnKeypadWithNumLockOff()
{
    // 12.5 + 3 = typed on the keypad with Num Lock off, as Qt reports those keys.
    Fixture f(ModeNo::Seconds);
    QWindow *win = f.w.windowHandle();
    // End, Down, Delete, Clear, Plus, Page Down and Enter with the keypad modifier stand for 1, 2,
    // point, 5, +, 3 and =, so 12.5 + 3 = 15.5.
    for (Qt::Key key :
         {Qt::Key_End, Qt::Key_Down, Qt::Key_Delete, Qt::Key_Clear, Qt::Key_Plus, Qt::Key_PageDown, Qt::Key_Enter})
        QTest::keyClick(win, key, Qt::KeypadModifier);
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("          15.5 "));
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＝"));
}

void TstMainWindow::releaseMatchesPressOfTheSameKey()
{
    Fixture f(ModeNo::Seconds);
    // Keypad 7 held while the keyboard layout changes: its release arrives as another key,
    // here the editing block's Home, and releases the face the press drew, doing nothing else.
    sendNativeKey(f, QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, ScanKeypad7, 0xffb7);
    QVERIFY(pressedLook(f, QStringLiteral("Tenkey_7")));
    sendNativeKey(f, QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier, ScanKeypad7, 0xff50);
    QVERIFY(!pressedLook(f, QStringLiteral("Tenkey_7")));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("             7 "));

    // The same for Delete, released as the keypad point.
    sendNativeKey(f, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 119, 0xffff);
    QVERIFY(pressedLook(f, QStringLiteral("Ce_Key")));
    sendNativeKey(f, QEvent::KeyRelease, Qt::Key_Period, Qt::KeypadModifier, 119, 0xffae);
    QVERIFY(!pressedLook(f, QStringLiteral("Ce_Key")));

    // Two keys held at once release their own faces, in either order.
    sendNativeKey(f, QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier, ScanKeypad7, 0xff95);
    sendNativeKey(f, QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier, ScanKeypad4, 0xff96);
    QVERIFY(pressedLook(f, QStringLiteral("Tenkey_7")));
    QVERIFY(pressedLook(f, QStringLiteral("Tenkey_4")));
    // Released in press order: each release frees only its own face while the other stays held.
    sendNativeKey(f, QEvent::KeyRelease, Qt::Key_7, Qt::KeypadModifier, ScanKeypad7, 0xffb7);
    QVERIFY(!pressedLook(f, QStringLiteral("Tenkey_7")));
    QVERIFY(pressedLook(f, QStringLiteral("Tenkey_4")));
    sendNativeKey(f, QEvent::KeyRelease, Qt::Key_4, Qt::KeypadModifier, ScanKeypad4, 0xffb4);
    QVERIFY(!pressedLook(f, QStringLiteral("Tenkey_4")));
    // Delete cleared the entry 7. Keypad Home and Left, read as 7 and 4, then entered 74.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("            74 "));
}

void TstMainWindow::tooltipsNameTheKeyboardKey_data()
{
    QTest::addColumn<QString>("element"); // the face of a key, or a function button
    QTest::addColumn<QString>("tooltip");

    // clang-format off
    QTest::newRow("digit 7") << "Tenkey_7" << "Keypad 7";
    QTest::newRow("wide 0") << "Tenkey_0" << "Keypad 0";
    QTest::newRow("plus") << "Enzan_key_1" << "Keypad +";
    QTest::newRow("divide") << "Enzan_key_4" << "Keypad /";
    QTest::newRow("point") << "Kanma_Key" << "Keypad .";
    QTest::newRow("equals") << "Eq_key" << "Enter";
    QTest::newRow("clear entry") << "Ce_Key" << "Delete";
    QTest::newRow("all clear") << "Ac_Key" << "Home";
    QTest::newRow("hours") << "H_key_0" << "H";
    QTest::newRow("percent") << "Per_Key" << "P";
    QTest::newRow("root") << "Root_key" << "R";
    QTest::newRow("conversion") << "Mode_key_1" << "Space";
    QTest::newRow("auto/unit") << "Mode_key_0" << "U";
    QTest::newRow("clock") << "NowTime" << "T";
    QTest::newRow("clipboard") << "CLIP_COPY" << "C";
    QTest::newRow("history") << "His" << "L";
    QTest::newRow("About") << "About" << "A";
    QTest::newRow("quit") << "OFF" << "F";
    // clang-format on
}

void TstMainWindow::tooltipsNameTheKeyboardKey()
{
    QFETCH(QString, element);
    Fixture f(ModeNo::Seconds);
    // What the pointer rests on over the element's middle, as a tooltip event finds it.
    QWidget *target = find(f, element);
    QVERIFY(target);
    // childAt finds what Qt hits at the element's centre, which for a key is its region rather
    // than its face. The tooltip must sit on that widget.
    QWidget *hovered = f.w.childAt(at(target));
    QVERIFY(hovered);
    QTEST(hovered->toolTip(), "tooltip");
}

void TstMainWindow::timeButtonPictureBesideCaption_data()
{
    // The designed font, and the caption drawn smaller or larger as other fonts and font
    // settings make it.
    QTest::addColumn<qreal>("fontScale");
    QTest::newRow("designed font") << 1.0;
    QTest::newRow("smaller") << 0.8;
    QTest::newRow("larger") << 1.2;
}

void TstMainWindow::timeButtonPictureBesideCaption()
{
    QFETCH(qreal, fontScale);
    Fixture f(ModeNo::Auto);
    auto *button = f.w.findChild<PictureButton *>(QStringLiteral("NowTime"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Time"));
    QFont font = button->font();
    // The font is scaled from the button's own point size before checkTimeButtonLayout checks the
    // button.
    font.setPointSizeF(font.pointSizeF() * fontScale);
    button->setFont(font);
    checkTimeButtonLayout(*button);
}

void TstMainWindow::mainRowKeysIgnored_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("7") << int(Qt::Key_7);
    QTest::newRow("0") << int(Qt::Key_0);
    QTest::newRow("+") << int(Qt::Key_Plus);
    QTest::newRow("-") << int(Qt::Key_Minus);
    QTest::newRow("*") << int(Qt::Key_Asterisk);
    QTest::newRow("/") << int(Qt::Key_Slash);
    QTest::newRow(".") << int(Qt::Key_Period);
}

void TstMainWindow::mainRowKeysIgnored()
{
    QFETCH(int, key);
    Fixture f(ModeNo::Seconds);
    keypad(f, QStringLiteral("5"));
    press(f, QStringLiteral("Key_2")); // held: PushKey 12
    QCOMPARE(f.c.st.PushKey, KeyCode::DigitBase + 2);
    // A main-row key maps to no code: the display stays as it is, yet the press still clears
    // PushKey.
    const QString before = labelText(f.w, "Disp");
    QTest::keyClick(f.w.windowHandle(), Qt::Key(key));
    QCOMPARE(labelText(f.w, "Disp"), before);
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("　"));
    QCOMPARE(f.c.st.PushKey, KeyCode::None); // like every unmapped key
    // The face the mouse holds stays pressed after its release: PushKey no longer names it.
    release(f, at(find(f, QStringLiteral("Key_2"))));
    QVERIFY(pressedLook(f, QStringLiteral("Tenkey_2")));
}

void TstMainWindow::keysReachWindowBeforeFocusedElement()
{
    Fixture f(ModeNo::Auto);
    // The calculator window must be active before the focus checks mean anything.
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    QCOMPARE(QApplication::focusWidget(), f.w.enterCapt());

    // A function button clicked keeps the focus on the panel.
    click(f, QStringLiteral("CLIP_COPY"));
    QCOMPARE(QApplication::focusWidget(), f.w.enterCapt());

    // Space and Enter sent straight at the quit button are the calculator's keys, not a click.
    QWidget *off = find(f, QStringLiteral("OFF"));
    // Sent straight to OFF, the keys still act as the calculator's keys. There is no click, so no
    // quit question is asked.
    QTest::keyClick(off, Qt::Key_Space);
    QCOMPARE(labelText(f.w, "MODE"), QString()); // conversion to seconds
    QTest::keyClick(off, Qt::Key_Return);
    QTest::keyClick(off, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(f.sv.questions.isEmpty());
    // Return and keypad Enter both act as =.
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＝"));
}

void TstMainWindow::mouseMoveOverBackgroundReleasesFace()
{
    Fixture f(ModeNo::Seconds);
    QTest::keyPress(f.w.windowHandle(), Qt::Key_P); // percent: face pressed, PushKey 23
    QVERIFY(pressedLook(f, QStringLiteral("Per_Key")));
    QTest::mouseMove(f.w.windowHandle(), at(find(f, QStringLiteral("Tenkey_5"))));
    QVERIFY(pressedLook(f, QStringLiteral("Per_Key"))); // over a key: not the background
    // A point on the window background: moving there releases the held face and clears PushKey.
    QTest::mouseMove(f.w.windowHandle(), QPoint(3, 200));
    QVERIFY(!pressedLook(f, QStringLiteral("Per_Key")));
    QCOMPARE(f.c.st.PushKey, KeyCode::None);
}

void TstMainWindow::errorShownThroughMessageService()
{
    Fixture f(ModeNo::Seconds);
    // 5 / 0 = produces exactly one message through the test double, and the display falls back to
    // 0.
    keypad(f, QStringLiteral("5/0="));
    QCOMPARE(f.sv.messages, QStringList{QStringLiteral("ゼロによる割り算が実行されました")});
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("             0 "));
}

void TstMainWindow::quitAnsweredNo()
{
    Fixture f(ModeNo::Auto);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    keypad(f, QStringLiteral("12+3"));
    const QString disp = labelText(f.w, "Disp");
    // The answer is set before the click, because the question is asked during it.
    f.sv.answerYes = false;
    click(f, QStringLiteral("OFF"));
    // Each question is recorded as its title and text joined by |.
    QCOMPARE(f.sv.questions, QStringList{QStringLiteral("Vantoro|終了します．よろしいですか?")});
    QCOMPARE(f.sv.endCount, 0);
    QCOMPARE(labelText(f.w, "Disp"), disp);
    QCOMPARE(QApplication::focusWidget(), f.w.enterCapt());
    // Answering No saves no position to the settings.
    QVERIFY(!f.settings().contains("INIT_XY"));
    keypad(f, QStringLiteral("=")); // still calculating
    // 12 + 3 in H:M:S-Auto is 12 s + 3 s = 15 s.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     °  ’15.00”"));
}

void TstMainWindow::quitAnsweredYes()
{
    Fixture f(ModeNo::Seconds);
    f.sv.answerYes = true;
    // F asks once; the yes ends the program once and writes the position, HMS=1 for this
    // seconds-mode fixture, and HIS=0.
    QTest::keyClick(f.w.windowHandle(), Qt::Key_F);
    QCOMPARE(f.sv.questions.size(), 1);
    QCOMPARE(f.sv.endCount, 1);
    const QByteArray ini = f.settings();
    for (const char *line : {"X=", "Y=", "HMS=1", "HIS=0"})
        QVERIFY2(ini.contains(line), ini.constData());
    // Nothing reaches the calculator any more, the close that follows saves nothing again.
    const QString disp = labelText(f.w, "Disp");
    click(f, QStringLiteral("Key_9"));
    QCOMPARE(labelText(f.w, "Disp"), disp);
    // The file is removed, so its absence after the close shows the close saved nothing again.
    QFile::remove(f.c.st.IniFile);
    f.w.close();
    QVERIFY(!QFile::exists(f.c.st.IniFile));
}

void TstMainWindow::closeSavesWithoutAsking()
{
    Fixture f(ModeNo::Unit);
    f.w.close();
    QVERIFY(f.sv.questions.isEmpty());
    QCOMPARE(f.sv.endCount, 0);
    // H:M:S-Unit is saved as HMS=2, where the seconds mode saves HMS=1.
    QVERIFY(f.settings().contains("HMS=2"));
}

void TstMainWindow::minimiseKeyAndRestore()
{
    Fixture f(ModeNo::Auto);
    click(f, QStringLiteral("His"));
    // history.visible follows the calculator: cleared on minimise, set again when the window comes
    // back.
    QVERIFY(f.c.history.visible);
    click(f, QStringLiteral("Iconize"));
    QVERIFY(f.w.isMinimized());
    QVERIFY(f.c.ui.minimised);
    QVERIFY(!f.c.history.visible);
    f.w.showNormal(); // restored by the system
    // The restore may arrive after showNormal returns, so it is polled.
    QTRY_VERIFY(!f.c.ui.minimised);
    QVERIFY(f.c.history.visible);
}

void TstMainWindow::clockByTimerAndKey()
{
    Fixture f(ModeNo::Auto);
    const QTimer &timer = f.w.timer1();
    // The idle timer runs from the start at 65535 ms.
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 65535);

    // Six idle ticks bring up the clock; the ticks arrive as the timer's own signal.
    for (int i = 0; i < 6; ++i)
        QMetaObject::invokeMethod(const_cast<QTimer *>(&timer), "timeout");
    // timeout is emitted directly, and six idle ticks show the clock, which from then on ticks
    // every 250 ms.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("12-24-2026 10:20:30 "));
    QCOMPARE(labelText(f.w, "MODE"), QStringLiteral("NOW"));
    QCOMPARE(timer.interval(), 250);
    QVERIFY(timer.isActive());

    // "T" leaves the clock for the calculator's display and the idle interval.
    QTest::keyClick(f.w.windowHandle(), Qt::Key_T);
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     °  ’    0”"));
    QCOMPARE(timer.interval(), 65535);
    QVERIFY(timer.isActive());
}

void TstMainWindow::idleCountdownRestartsWithEachRefresh()
{
    Fixture f(ModeNo::Seconds);
    // timer1Starts counts the timer's starts. A display refresh restarts the idle countdown once;
    // input with no action restarts it not at all.
    int starts = f.w.timer1Starts();
    keypad(f, QStringLiteral("4")); // the display refresh switches the timer off and on
    QCOMPARE(f.w.timer1Starts(), starts + 1);
    QCOMPARE(f.w.timer1().interval(), 65535);
    starts = f.w.timer1Starts();
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Shift); // no action, no refresh
    QTest::mouseMove(f.w.windowHandle(), QPoint(3, 200));
    QCOMPARE(f.w.timer1Starts(), starts);
}

VANTORO_GUI_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
