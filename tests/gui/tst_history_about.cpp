// SPDX-License-Identifier: GPL-3.0-or-later
// The history window, the clock, the clipboard copy and the About window of the real
// program, headless: clicks and keys through Qt's input path, the windows read back.
#include <QClipboard>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "engine/state.h"
#include "gui_fixture.h"
#include "qt/aboutwindow.h"
#include "qt/artwork.h"
#include "qt/historywindow.h"

using namespace vantoro;
using namespace vantoro::test;

// Each slot builds its own Fixture in one calculator mode. It drives the window with keypad()
// strings or with clicks sent to the window handle, then reads back labels, history list rows and
// the calculator's history and state fields.
class TstHistoryAbout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void historyWindowHoldsTheRecordedLines();
    void historyFontKeepsTheColumns();
    void fullHistoryDropsTheFirstLine_data();
    void fullHistoryDropsTheFirstLine();
    void recallAcrossModes_data();
    void recallAcrossModes();
    void clickSelectsOnly();
    void historyAcrossMinimiseCloseAndReopen();
    void clockToggledByKeyAndTicksEndedByDigit();
    void clipboard_data();
    void clipboard();
    void aboutWindowContents();
    void aboutWindowOpenedAndClosed_data();
    void aboutWindowOpenedAndClosed();
    void aboutWindowFollowsTheCalculator();
    void exitClosesTheOtherWindows();

private:
    // Null until the first recorded line creates the history window. Callers that need the window
    // QVERIFY it first, and shownLines reads a missing window as no lines.
    static QListWidget *list(Fixture &f) { return f.w.historyWindow() ? f.w.historyWindow()->list() : nullptr; }
    static void clickButton(Fixture &f, const char *name)
    {
        // The click goes to the window at the button's centre, mapped into window coordinates, so
        // Qt's own hit test chooses the receiver. A failed QVERIFY2 here only returns from this
        // helper; the calling test carries on.
        auto *b = f.w.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(b, name);
        QTest::mouseClick(f.w.windowHandle(), Qt::LeftButton, {}, b->mapTo(&f.w, b->rect().center()));
    }
    // A real double-click on the line, which its first click selects.
    static void doubleClickLine(Fixture &f, int row)
    {
        QListWidget *l = list(f);
        QVERIFY(l);
        // Brings the row into view first. In a 41-line list a far row's rectangle lies outside the
        // viewport, and a click there would hit no item.
        l->scrollToItem(l->item(row));
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList shownLines(Fixture &f)
    {
        QStringList lines;
        if (QListWidget *l = list(f))
            for (int i = 0; i < l->count(); ++i)
                lines << l->item(i)->text();
        return lines;
    }
};

// QtTest runs this after every test function and every data row. A modal widget that is still
// active means some input opened a dialog, which would have stalled the synchronous clicks and
// keys.
void TstHistoryAbout::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TstHistoryAbout::historyWindowHoldsTheRecordedLines()
{
    Fixture f(ModeNo::Seconds);
    QVERIFY(!f.w.historyWindow()); // not before the first line
    // 1+2= records four history lines, which are compared below with the stored list.
    keypad(f.w.windowHandle(), QStringLiteral("1+2="));
    HistoryWindow *h = f.w.historyWindow();
    QVERIFY(h);
    QVERIFY(!h->isVisible()); // created hidden
    QCOMPARE(h->windowTitle(), QStringLiteral("History List"));
    // 208 by 289 with minimum equal to maximum, so the window cannot be resized; its list is one
    // pixel larger each way.
    QCOMPARE(h->size(), QSize(208, 289));
    QCOMPARE(h->minimumSize(), h->maximumSize());
    QCOMPARE(list(f)->geometry(), QRect(0, 0, 209, 290)); // its border just outside the client area
    QCOMPARE(list(f)->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(shownLines(f), f.c.history.His_List.toList());
    QCOMPARE(shownLines(f).size(), 4);
    // The newest line is the current one, here row 3 of the four.
    QCOMPARE(list(f)->currentRow(), 3);
    // an icon of its own, not the calculator's
    QVERIFY(!h->windowIcon().isNull());
    // The icons are compared as images rendered at 32 pixels.
    QVERIFY(h->windowIcon().pixmap(32).toImage() != windowIcon().pixmap(32).toImage());

    // L toggles the history window: this press shows it, and the next press hides it again.
    keypad(f.w.windowHandle(), QStringLiteral("L"));
    QVERIFY(h->isVisible());
    // At 15 twips to the pixel, the factor the ui.left check in aboutWindowFollowsTheCalculator
    // uses, 3500 twips is 233.3, which lands on 233 pixels.
    QCOMPARE(h->pos(), f.w.pos() + QPoint(233, 0)); // 3500 twips right, tops level
    // Showing the history must leave the keyboard focus in the calculator window.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, &f.w);
    keypad(f.w.windowHandle(), QStringLiteral("L"));
    QVERIFY(!h->isVisible());
    QCOMPARE(f.w.historyWindow(), h); // only hidden
}

void TstHistoryAbout::historyFontKeepsTheColumns()
{
    // The font the list really uses, not the one asked for.
    Fixture f(ModeNo::Auto);
    // In H:M:S-Auto the digits read as hours, minutes and seconds. 1°23'45 minus 2°34'56 is
    // negative (-1°11'11), and the result is then multiplied by 2. That gives eight lines in all:
    // six value lines and two without a degree mark.
    keypad(f.w.windowHandle(), QStringLiteral("12345-23456=*2="));
    QListWidget *l = list(f);
    QVERIFY(l);
    const QFontInfo info(l->font());
    QCOMPARE(info.family(), QStringLiteral("IPAGothic"));
    const QFontMetrics fm(l->font());
    // The width of one half-width cell; every column check that follows is a multiple of it.
    const int cell = fm.horizontalAdvance(QLatin1Char('0'));
    QVERIFY(cell > 0);
    // Full-width marks, separators and the H:M:S signs must take exactly two cells, or lines with
    // different marks would drift out of line.
    for (const QString &full :
         {u"＋"_qs, u"－"_qs, u"×"_qs, u"÷"_qs, u"＝"_qs, u"　"_qs, u"─"_qs, u"°"_qs, u"’"_qs, u"”"_qs})
        QCOMPARE(fm.horizontalAdvance(full), 2 * cell);
    for (const QString &half : {u" "_qs, u"-"_qs, u"."_qs, u"9"_qs})
        QCOMPARE(fm.horizontalAdvance(half), cell);

    // Lines of the H:M:S form, with different marks and signs, put their digits and
    // separators at the same places.
    const QStringList lines = shownLines(f);
    QCOMPARE(lines.size(), 8);
    const auto columnOf = [&](const QString &line, QChar mark) {
        // The pixel offset of the text in front of the first occurrence of mark.
        return fm.horizontalAdvance(line.left(line.indexOf(mark)));
    };
    QStringList marks;
    for (const QString &line : lines) {
        if (!line.contains(QChar(0x00B0)))
            continue; // the separator
        // The mark is the line's first character, a single full-width character that the width
        // checks count as two cells.
        marks << line.left(1);
        QCOMPARE(columnOf(line, QChar(0x00B0)), columnOf(lines.first(), QChar(0x00B0)));
        QCOMPARE(columnOf(line, QChar(0x201D)), columnOf(lines.first(), QChar(0x201D)));
        QCOMPARE(fm.horizontalAdvance(line), 23 * cell); // the mark takes its two characters
    }
    // The six marks in the order the lines were recorded: the two steps each begin with a blank
    // mark and end with an equals.
    QCOMPARE(marks, (QStringList{u"　"_qs, u"－"_qs, u"＝"_qs, u"　"_qs, u"×"_qs, u"＝"_qs}));
    // The third line is the first equals line. Since 1°23'45 is less than 2°34'56 its result is
    // negative, and its minus sign must not shift the columns.
    QVERIFY(lines.at(2).contains(QLatin1Char('-'))); // a negative result among them
    // A whole line fits beside the scroll bar.
    QVERIFY(23 * cell <= l->viewport()->width() - l->verticalScrollBar()->sizeHint().width());
}

void TstHistoryAbout::fullHistoryDropsTheFirstLine_data()
{
    QTest::addColumn<int>("row");
    // Rows 0, 20 and 40 are the first, middle and last of the 41 lines a full list keeps.
    QTest::newRow("first line") << 0;
    QTest::newRow("middle line") << 20;
    QTest::newRow("last line") << 40;
}

void TstHistoryAbout::fullHistoryDropsTheFirstLine()
{
    QFETCH(int, row);
    Fixture f(ModeNo::Seconds);
    keypad(f.w.windowHandle(), QStringLiteral("L"));
    // 1 + 2 + ... : each "+" records the operand before it.
    for (int v = 1; v <= 41; ++v)
        keypad(f.w.windowHandle(), QString::number(v) + QLatin1Char('+'));
    QListWidget *l = list(f);
    // 41 operands make 41 lines, which the next step shows is the list's capacity.
    QCOMPARE(l->count(), 41);
    // Kept so the test can check afterwards that this same item object moved up to row 0.
    QListWidgetItem *second = l->item(1);
    // A 42nd line: the count stays at 41, the oldest line (1) is dropped and the line holding 2
    // becomes the first.
    keypad(f.w.windowHandle(), QStringLiteral("42+"));
    QCOMPARE(l->count(), 41);
    QCOMPARE(shownLines(f), f.c.history.His_List.toList());
    QVERIFY(l->item(0)->text().endsWith(QStringLiteral(" 2")));
    QVERIFY(l->item(40)->text().endsWith(QStringLiteral("42")));
    QCOMPARE(l->item(0), second); // the list was moved up, not refilled
    // The newest line stays current after the shift.
    QCOMPARE(l->currentRow(), 40);

    doubleClickLine(f, row);
    QCOMPARE(f.c.history.ListIndex, row);
    // Row r holds r + 2 because the list now starts at 2. Row 20, for example, recalls 22,
    // right-justified to 14 characters plus a trailing space.
    QCOMPARE(labelText(f.w, "Disp"), QString::number(row + 2).rightJustified(14) + QLatin1Char(' '));
    // The recall leaves in place the + left pending by the last 42+.
    QCOMPARE(labelText(f.w, "ENZANSI"), QStringLiteral("＋"));
}

void TstHistoryAbout::recallAcrossModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("disp");
    QTest::addColumn<QString>("hugou");
    // Recorded, then converted with Space, then recalled into the pending second operand.
    // clang-format off
    QTest::newRow("H:M:S line in seconds mode") << ModeNo::Auto << "12345+ " << "          5025 " << " ";
    // The reverse case: 5025 seconds is recorded, then shown in H:M:S-Auto as 1°23'45.00.
    QTest::newRow("seconds line in H:M:S-Auto") << ModeNo::Seconds << "5025+ " << u"    1°23’45.00”"_qs << " ";
    // 1 s minus 30 s is -29 s. The recalled value shows 29, and the sign label takes the minus.
    QTest::newRow("negative H:M:S line in seconds mode") << ModeNo::Auto << "1-30=+ " << "            29 " << "-";
    // clang-format on
}

void TstHistoryAbout::recallAcrossModes()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    Fixture f(mode);
    // L shows the history first. The row's keys then run, ending with the Space that converts the
    // mode.
    keypad(f.w.windowHandle(), QStringLiteral("L") + keys);
    // The line to recall is the last value line.
    int row = f.c.history.His_List.size() - 1;
    // Steps back from the end over separator lines, stopping at row 0 in any case.
    while (row > 0 && f.c.history.His_List.at(row) == HistorySeparatorLine)
        --row;
    doubleClickLine(f, row);
    QTEST(labelText(f.w, "Disp"), "disp");
    QTEST(labelText(f.w, "Hugou"), "hugou");
}

void TstHistoryAbout::clickSelectsOnly()
{
    Fixture f(ModeNo::Seconds);
    keypad(f.w.windowHandle(), QStringLiteral("L7+8="));
    const QString disp = labelText(f.w, "Disp");
    QListWidget *l = list(f);
    // A single click only sets the history's list index; the display keeps the result of 7+8.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    QCOMPARE(f.c.history.ListIndex, 0);
    QCOMPARE(labelText(f.w, "Disp"), disp);
    // A double-click below the lines recalls nothing.
    const QPoint below(10, l->viewport()->height() - 3);
    QVERIFY(!l->itemAt(below));
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(labelText(f.w, "Disp"), disp);
}

void TstHistoryAbout::historyAcrossMinimiseCloseAndReopen()
{
    Fixture f(ModeNo::Seconds);
    keypad(f.w.windowHandle(), QStringLiteral("1+2="));
    // Opened by the History button rather than by L, so the mouse path is covered too.
    clickButton(f, "His");
    QPointer<HistoryWindow> h = f.w.historyWindow();
    QVERIFY(h && h->isVisible());
    const QStringList lines = shownLines(f);

    clickButton(f, "Iconize");
    // Minimising the calculator hides the history window with it.
    QVERIFY(f.w.isMinimized());
    QVERIFY(!h->isVisible());
    f.w.showNormal();
    // Restoring the calculator shows the history again. That can arrive after showNormal returns,
    // so it is polled.
    QTRY_VERIFY(h->isVisible());

    h->close(); // the window's own close command
    // The window's own close clears HisShown at once. The window object is deleted later, which
    // the QPointer sees as null.
    QCOMPARE(f.c.st.HisShown, 0);
    QTRY_VERIFY(!h);
    QVERIFY(!f.w.historyWindow());

    // Reopened: the same lines, and lines recorded meanwhile added to them.
    clickButton(f, "His");
    // The new window is filled from the kept history, so it shows the same four lines.
    QVERIFY(f.w.historyWindow() && f.w.historyWindow()->isVisible());
    QCOMPARE(shownLines(f), lines);
    f.w.historyWindow()->close();
    QTRY_VERIFY(!f.w.historyWindow());
    keypad(f.w.windowHandle(), QStringLiteral("3+4="));
    // Recording after the close creates the window again, hidden, just as the first line did.
    QVERIFY(f.w.historyWindow() && !f.w.historyWindow()->isVisible());
    keypad(f.w.windowHandle(), QStringLiteral("L"));
    // The four old lines plus the four lines of 3+4=.
    QCOMPARE(shownLines(f).size(), 8);
    QCOMPARE(shownLines(f).mid(0, 4), lines);
    // Row 4, the first line of 3+4=, recalls 3.
    doubleClickLine(f, 4);
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("             3 "));
}

void TstHistoryAbout::clockToggledByKeyAndTicksEndedByDigit()
{
    Fixture f(ModeNo::Seconds);
    keypad(f.w.windowHandle(), QStringLiteral("12"));
    const QString value = labelText(f.w, "Disp");
    // T shows the clock and NOW; the second T brings back the entry unchanged.
    keypad(f.w.windowHandle(), QStringLiteral("T"));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("12-24-2026 10:20:30 "));
    QCOMPARE(labelText(f.w, "MODE"), QStringLiteral("NOW"));
    keypad(f.w.windowHandle(), QStringLiteral("T"));
    QCOMPARE(labelText(f.w, "Disp"), value);

    // timer1() returns a const reference. Invoking timeout emits the signal at once instead of
    // waiting out the 65535 ms interval.
    auto *timer = const_cast<QTimer *>(&f.w.timer1());
    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(labelText(f.w, "Disp"), value); // five idle ticks show nothing
    // The sixth idle tick brings up the clock.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(labelText(f.w, "MODE"), QStringLiteral("NOW"));
    // The time shown is taken from the fixture's clock, so advancing it by one second changes what
    // the next tick draws.
    f.sv.clock = f.sv.clock.addSecs(1);
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("12-24-2026 10:20:31 "));

    // A digit ends the clock and continues the entry 12, giving 123. It also clears MODE and
    // restores the idle interval.
    keypad(f.w.windowHandle(), QStringLiteral("3"));
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("           123 "));
    QCOMPARE(labelText(f.w, "MODE"), QString());
    QCOMPARE(f.w.timer1().interval(), 65535);
}

void TstHistoryAbout::clipboard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("text");
    // text is what the clipboard must hold afterwards: the plain value, without the display's
    // padding.
    QTest::newRow("positive, key C") << ModeNo::Seconds << "3600" << false << "3600";
    QTest::newRow("positive fraction, button") << ModeNo::Seconds << ".5" << true << ".5";
    // 5 - 10 = -5. The sign, shown apart from the digits on the display, is part of the copied
    // text.
    QTest::newRow("negative result, key C") << ModeNo::Seconds << "5-10=" << false << "-5";
    QTest::newRow("negative result, button") << ModeNo::Seconds << "5-10=" << true << "-5";
    // With no keys, the initial zero is copied as 0.
    QTest::newRow("zero") << ModeNo::Seconds << "" << false << "0";
    // 0 - 5 + 5 = 0: no minus is left once the result is zero.
    QTest::newRow("zero result of a negative step") << ModeNo::Seconds << "0-5+5=" << true << "0";
    // In H:M:S-Auto the copy holds the digits as typed, 10230.45, not the formatted hours, minutes
    // and seconds.
    QTest::newRow("H:M:S, 1 h 2 min 30.45 s") << ModeNo::Auto << "10230.45" << false << "10230.45";
    QTest::newRow("H:M:S, 102 h 30 min 45 s") << ModeNo::Auto << "1023045" << true << "1023045";
    // With 7+ pending, the copy takes the second operand being typed.
    QTest::newRow("second operand taken") << ModeNo::Seconds << "7+8" << true << "8";
}

void TstHistoryAbout::clipboard()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(bool, byButton);
    Fixture f(mode);
    // A known old text, so a copy that writes nothing fails the comparison.
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    keypad(f.w.windowHandle(), keys);
    const QString disp = labelText(f.w, "Disp");
    if (byButton)
        clickButton(f, "CLIP_COPY");
    else
        keypad(f.w.windowHandle(), QStringLiteral("C"));
    QTEST(QGuiApplication::clipboard()->text(), "text");
    // Copying changes neither the display nor the keyboard focus.
    QCOMPARE(labelText(f.w, "Disp"), disp);
    QCOMPARE(QApplication::focusWidget(), f.w.enterCapt());
}

void TstHistoryAbout::aboutWindowContents()
{
    Fixture f(ModeNo::Auto);
    // No About window exists until it is asked for.
    QVERIFY(!f.w.aboutWindow());
    clickButton(f, "About");
    AboutWindow *a = f.w.aboutWindow();
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->windowTitle(), QStringLiteral("About"));
    // A fixed 266 by 176, since minimum and maximum are equal.
    QCOMPARE(a->size(), QSize(266, 176));
    QCOMPARE(a->minimumSize(), a->maximumSize());
    QCOMPARE(a->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(labelText(*a, "ABOUTBOX_TITLE"), QStringLiteral("Vantoro"));
    QCOMPARE(labelText(*a, "ABOUTBOX_VER"), QStringLiteral("Ver. 4.2"));
    QCOMPARE(labelText(*a, "AboutBox_For"), QStringLiteral("For Windows95/98,WindowsNT"));
    QCOMPARE(labelText(*a, "CopyRight"), AboutWindow::copyrightText());
    QCOMPARE(labelText(*a, "mail"), AboutWindow::contactText());
    for (const char *name : {"CopyRight", "mail", "ABOUTBOX_VER", "AboutBox_For"}) {
        auto *l = a->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(), name); // not cut off
    }
    // The MANUAL button exists but is kept hidden.
    QVERIFY(!a->findChild<QPushButton *>(QStringLiteral("MANUAL"))->isVisible());
    QVERIFY(a->findChild<QWidget *>(QStringLiteral("Picture1"))->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.w.enterCapt()); // the calculator keeps the keyboard
    keypad(f.w.windowHandle(), QStringLiteral("5"));
    // Typing after About has opened still reaches the calculator: 5 in H:M:S-Auto shows 5 seconds.
    QCOMPARE(labelText(f.w, "Disp"), QStringLiteral("     °  ’ 5.00”"));
}

void TstHistoryAbout::aboutWindowOpenedAndClosed_data()
{
    // Four ways to close: the OK button, the window's own close command, the calculator's About
    // button pressed again, and the A key.
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("OK") << "OK";
    QTest::newRow("close command") << "close";
    QTest::newRow("About button") << "?";
    QTest::newRow("key A") << "A";
}

void TstHistoryAbout::aboutWindowOpenedAndClosed()
{
    QFETCH(QString, closeBy);
    Fixture f(ModeNo::Seconds);
    clickButton(f, "About");
    QPointer<AboutWindow> a = f.w.aboutWindow();
    QVERIFY(a);
    // OK is clicked on the button itself, because it lies in the About window, not in the
    // calculator window.
    if (closeBy == QLatin1String("OK"))
        QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    else if (closeBy == QLatin1String("close"))
        a->close();
    else if (closeBy == QLatin1String("?"))
        clickButton(f, "About");
    else
        keypad(f.w.windowHandle(), QStringLiteral("A"));
    // Every way clears AboutShown at once. The window object goes later, hence the polled QPointer
    // check.
    QCOMPARE(f.c.st.AboutShown, 0);
    QVERIFY(!f.w.aboutWindow());
    QTRY_VERIFY(!a);

    // One press opens it again, afresh.
    keypad(f.w.windowHandle(), QStringLiteral("A"));
    QVERIFY(f.w.aboutWindow() && f.w.aboutWindow()->isVisible());
    QCOMPARE(f.c.st.AboutShown, 1);
}

void TstHistoryAbout::aboutWindowFollowsTheCalculator()
{
    Fixture f(ModeNo::Seconds);
    keypad(f.w.windowHandle(), QStringLiteral("A"));
    QCOMPARE(f.w.aboutWindow()->pos(), f.w.pos() + QPoint(233, 67));
    // A hides the window. Moving the calculator meanwhile must update ui.left in twips, at 15 per
    // pixel.
    keypad(f.w.windowHandle(), QStringLiteral("A"));
    f.w.move(f.w.pos() + QPoint(40, 30));
    QCOMPARE(f.c.ui.left, f.w.pos().x() * 15.0);
    // Shown again, the About window is placed afresh against the calculator's new position.
    keypad(f.w.windowHandle(), QStringLiteral("A"));
    QCOMPARE(f.w.aboutWindow()->pos(), f.w.pos() + QPoint(233, 67));
    // So does the history window, each time its button shows it.
    keypad(f.w.windowHandle(), QStringLiteral("L"));
    QCOMPARE(f.w.historyWindow()->pos(), f.w.pos() + QPoint(233, 0));
    f.w.historyWindow()->move(5, 5); // moved away by the user
    // LL hides the history and shows it again, and each showing puts it back beside the
    // calculator.
    keypad(f.w.windowHandle(), QStringLiteral("LL"));
    QCOMPARE(f.w.historyWindow()->pos(), f.w.pos() + QPoint(233, 0));
}

void TstHistoryAbout::exitClosesTheOtherWindows()
{
    Fixture f(ModeNo::Seconds);
    // 1+2= creates the history window, L shows it and A opens About.
    keypad(f.w.windowHandle(), QStringLiteral("1+2=LA"));
    QPointer<QWidget> h = f.w.historyWindow(), a = f.w.aboutWindow();
    QVERIFY(h && h->isVisible() && a && a->isVisible());
    // The quit question is answered yes, so F ends the program exactly once.
    f.sv.answerYes = true;
    keypad(f.w.windowHandle(), QStringLiteral("F"));
    QCOMPARE(f.sv.endCount, 1);
    // Both windows are at least hidden at once; their deletion follows later.
    QVERIFY((!h || !h->isVisible()) && (!a || !a->isVisible()));
    QTRY_VERIFY(!h && !a);
    QVERIFY(f.settings().contains("HIS=1")); // it was open at the exit
}

VANTORO_GUI_TEST_MAIN(TstHistoryAbout)
#include "tst_history_about.moc"
