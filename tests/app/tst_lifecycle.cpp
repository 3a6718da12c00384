// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and exit of the main window with its settings file.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app.h"
#include "engine/calculator.h"
#include "settings/settings.h"
#include "support/files.h"
#include "support/recording_services.h"

using namespace vantoro;
using vantoro::test::readAll;
using vantoro::test::writeAll;

namespace {

// A calculator whose settings file lives in a temporary directory.
struct Run {
    // The default screen is 19200 x 14400, which is 1280 x 960 pixels at 15 per pixel.
    explicit Run(const QString &iniFile) : c(sv)
    {
        sv.screen = QSize(19200, 14400);
        c.st.IniFile = iniFile;
    }
    // Declared before c because c's constructor receives it and members are built in declaration
    // order.
    test::RecordingServices sv;
    Calculator c;
};

} // namespace

class TstLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startMode_data();
    void startMode();
    void startHistory_data();
    void startHistory();
    void startPosition_data();
    void startPosition();
    void startPositionBroughtOntoScreen_data();
    void startPositionBroughtOntoScreen();
    void repairOfMinus255WrittenAtOnce();
    void startWithoutFileWritesNothing();
    void startTitlesAndDisplay();
    void exitValues_data();
    void exitValues();
    void exitOnScreensSideBySideOrStacked_data();
    void exitOnScreensSideBySideOrStacked();
    void exitKeepsOtherLinesOfTheFile();
    void exitKeepsPositionTheWindowSystemDoesNotTell();
    void nextStartRestoresTheExit();
    void exitClosesHistoryAndAboutAfterSaving();
    void quitAnsweredNoSavesNothing();
    void quitAnsweredYesSavesAndEnds();

private:
    // The name is fixed, so every test reads and writes VANTORO.INI inside its own directory.
    QString iniPath() const { return m_dir->filePath(QStringLiteral("VANTORO.INI")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls init before every test function and every data row, so each starts with a new empty
// directory; replacing m_dir deletes the previous one together with its file.
void TstLifecycle::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Rows give the HMS value written under [INIT_MODE], with empty meaning no file at all, and the
// mode, mode caption and unit-key legend Form_Load must produce.
void TstLifecycle::startMode_data()
{
    QTest::addColumn<QByteArray>("hms");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<QString>("unitLegend");

    // clang-format off
    QTest::newRow("absent") << QByteArray() << 0 << "H:M:S-Auto" << "Auto>Unit";
    QTest::newRow("0") << QByteArray("0") << 0 << "H:M:S-Auto" << "Auto>Unit";
    // Seconds mode shows no mode caption.
    QTest::newRow("1 seconds") << QByteArray("1") << 1 << "" << "Auto>Unit";
    QTest::newRow("2 unit") << QByteArray("2") << 2 << "H:M:S-Unit" << "Unit>Auto";
    // Any value outside 0 to 2, including one that does not fit 16 bits, falls back to mode 0;
    // 65537 is not reduced modulo 65536 to 1.
    QTest::newRow("7 outside the modes") << QByteArray("7") << 0 << "H:M:S-Auto" << "Auto>Unit";
    QTest::newRow("-1") << QByteArray("-1") << 0 << "H:M:S-Auto" << "Auto>Unit";
    QTest::newRow("no 16-bit integer") << QByteArray("99999999") << 0 << "H:M:S-Auto" << "Auto>Unit";
    QTest::newRow("65537 does not wrap to 1") << QByteArray("65537") << 0 << "H:M:S-Auto" << "Auto>Unit";
    // Fractions are rounded half to even before the range check: 1.5 gives 2 and 0.5 gives 0.
    QTest::newRow("1.5 rounds to even 2") << QByteArray("1.5") << 2 << "H:M:S-Unit" << "Unit>Auto";
    QTest::newRow("0.5 rounds to even 0") << QByteArray("0.5") << 0 << "H:M:S-Auto" << "Auto>Unit";
    QTest::newRow("beyond any number") << QByteArray("1E999") << 0 << "H:M:S-Auto" << "Auto>Unit";
    QTest::newRow("text") << QByteArray("seconds") << 0 << "H:M:S-Auto" << "Auto>Unit";
    // clang-format on
}

void TstLifecycle::startMode()
{
    QFETCH(QByteArray, hms);
    QFETCH(int, mode);
    QFETCH(QString, modeText);
    QFETCH(QString, unitLegend);

    // An empty hms means the file is never written, so Form_Load must cope with it missing.
    if (!hms.isEmpty())
        writeAll(iniPath(), "[INIT_MODE]\nHMS=" + hms + "\n");
    Run r(iniPath());
    Form_Load(r.c);
    QCOMPARE(r.c.st.Mode, mode);
    QCOMPARE(r.c.ui.MODE.caption, modeText);
    QCOMPARE(r.c.ui.Mode_Key_Label[0].caption, unitLegend);
}

// Only a value that rounds to 1 opens the history at start-up; 1.4 does, while 2, -1 and 65537 do
// not.
void TstLifecycle::startHistory_data()
{
    QTest::addColumn<QByteArray>("his");
    QTest::addColumn<bool>("open");

    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("1 open") << QByteArray("1") << true;
    QTest::newRow("0 closed") << QByteArray("0") << false;
    QTest::newRow("2 closed") << QByteArray("2") << false;
    QTest::newRow("-1 closed") << QByteArray("-1") << false;
    QTest::newRow("65537 closed") << QByteArray("65537") << false;
    QTest::newRow("1.4 rounds to 1") << QByteArray("1.4") << true;
}

void TstLifecycle::startHistory()
{
    QFETCH(QByteArray, his);
    QFETCH(bool, open);

    if (!his.isEmpty())
        writeAll(iniPath(), "[INIT_MODE]\nHIS=" + his + "\n");
    Run r(iniPath());
    Form_Load(r.c);
    // Any flag but 1 leaves HisShown 0, so a restore never shows a window that was never opened.
    QCOMPARE(r.c.st.HisShown, open ? 1 : 0);
    QCOMPARE(r.c.history.visible, open);
    // When it opens, the history sits 3500 right of the main window, and the main window is
    // activated last so the keyboard stays on the calculator.
    if (open) {
        QCOMPARE(r.c.history.left, r.c.ui.left + 3500);
        QCOMPARE(r.sv.activated.value(r.sv.activated.size() - 1), WindowId::Main);
    }
}

// Rows give the X and Y written under [INIT_XY] and the position Form_Load must use on the default
// 19200 x 14400 screen.
void TstLifecycle::startPosition_data()
{
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    QTest::newRow("saved") << QByteArray("1530") << QByteArray("2595") << 1530.0 << 2595.0;
    QTest::newRow("negative") << QByteArray("-120") << QByteArray("-45") << -120.0 << -45.0;
    // -254 is an ordinary position; only -255 exactly is turned into 0.
    QTest::newRow("-254 used as it is") << QByteArray("-254") << QByteArray("-254") << -254.0 << -254.0;
    QTest::newRow("-255 repaired") << QByteArray("-255") << QByteArray("-255") << 0.0 << 0.0;
    // A number at the start of the text is used and anything after it ignored; leading blanks are
    // skipped, so "  2" reads as 2, while text with no number, or nothing, reads as 0.
    QTest::newRow("letters after the number") << QByteArray("1530abc") << QByteArray("  2") << 1530.0 << 2.0;
    QTest::newRow("no number") << QByteArray("left") << QByteArray("") << 0.0 << 0.0;
    // clang-format off
    QTest::newRow("fraction as single precision") << QByteArray("0.1") << QByteArray("1530.5") << double(0.1f) << 1530.5;
    // Infinite values and ones far beyond any screen fall back to 0 rather than being clamped.
    QTest::newRow("not finite") << QByteArray("1E999") << QByteArray("-1E999") << 0.0 << 0.0;
    QTest::newRow("beyond any screen") << QByteArray("1E30") << QByteArray("12345678901234567890") << 0.0 << 0.0;
    // clang-format on
}

void TstLifecycle::startPosition()
{
    QFETCH(QByteArray, x);
    QFETCH(QByteArray, y);
    QFETCH(double, left);
    QFETCH(double, top);

    writeAll(iniPath(), "[INIT_XY]\nX=" + x + "\nY=" + y + "\n");
    Run r(iniPath());
    Form_Load(r.c);
    QCOMPARE(r.c.ui.left, left);
    QCOMPARE(r.c.ui.top, top);
}

// Rows add the screen layout; with no screens the service also reports no screen size.
void TstLifecycle::startPositionBroughtOntoScreen_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    // 1280 x 960 pixels; the window is 3330 x 6015 twips.
    const QList<QRect> one{QRect(0, 0, 19200, 14400)};
    // The second screen stands to the right of the first and 3000 higher.
    const QList<QRect> two{QRect(0, 0, 19200, 14400), QRect(19200, -3000, 19200, 14400)};
    QTest::newRow("on the screen") << one << QByteArray("1530") << QByteArray("2595") << 1530.0 << 2595.0;
    // clang-format off
    QTest::newRow("partly off the left, title strip in reach") << one << QByteArray("-2000") << QByteArray("-200") << -2000.0 << -200.0;
    QTest::newRow("past the X11 range to the left") << one << QByteArray("-600000") << QByteArray("2595") << 0.0 << 2595.0;
    // Moved fully onto the screen, the window stops at 19200 - 3330 = 15870 across and 14400 -
    // 6015 = 8385 down.
    QTest::newRow("past the X11 range to the right") << one << QByteArray("600000") << QByteArray("600000") << 15870.0 << 8385.0;
    // At -3000 only 330 of its 3330 width is left on the screen, so it is moved to 0.
    QTest::newRow("all but a sliver off the left") << one << QByteArray("-3000") << QByteArray("100") << 0.0 << 100.0;
    // Brought back, the whole window comes onto the screen.
    QTest::newRow("title strip above the screen") << one << QByteArray("-45") << QByteArray("-450") << 0.0 << 0.0;
    QTest::newRow("below the screen") << one << QByteArray("1530") << QByteArray("20000") << 1530.0 << 8385.0;
    QTest::newRow("right of the screen") << one << QByteArray("19000") << QByteArray("0") << 15870.0 << 0.0;
    // A position on any screen is kept; one on neither is brought onto the primary, here to its
    // right limit 15870 and top 0.
    QTest::newRow("on the second screen") << two << QByteArray("25000") << QByteArray("-2000") << 25000.0 << -2000.0;
    QTest::newRow("off both screens: onto the primary") << two << QByteArray("45000") << QByteArray("-2000") << 15870.0 << 0.0;
    // Without screen information only the X11 range is enforced: -600000 goes to 0 while 90000 is
    // kept.
    QTest::newRow("screens unknown: only the X11 range") << QList<QRect>() << QByteArray("-600000") << QByteArray("90000") << 0.0 << 90000.0;
    // clang-format on
}

void TstLifecycle::startPositionBroughtOntoScreen()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QByteArray, x);
    QFETCH(QByteArray, y);
    QFETCH(double, left);
    QFETCH(double, top);

    writeAll(iniPath(), "[INIT_XY]\nX=" + x + "\nY=" + y + "\n");
    Run r(iniPath());
    r.sv.screens = screens;
    // An empty QSize clears the default screen size so that no screen is known at all.
    if (screens.isEmpty())
        r.sv.screen = QSize();
    Form_Load(r.c);
    QCOMPARE(r.c.ui.left, left);
    QCOMPARE(r.c.ui.top, top);
}

// A -255 pair is rewritten to 0 as soon as Form_Load reads it, keeping the CRLF line ends and the
// other section; the new values are written as " 0" with a leading blank.
void TstLifecycle::repairOfMinus255WrittenAtOnce()
{
    writeAll(iniPath(), "[INIT_XY]\r\nX=-255\r\nY=-255\r\n[INIT_MODE]\r\nHMS=1\r\n");
    Run r(iniPath());
    Form_Load(r.c);
    QCOMPARE(readAll(iniPath()), QByteArray("[INIT_XY]\r\nX= 0\r\nY= 0\r\n[INIT_MODE]\r\nHMS=1\r\n"));

    // -254 is no marker: the file stays untouched.
    const QByteArray kept = "[INIT_XY]\nX=-254\nY=-255.5\n";
    writeAll(iniPath(), kept);
    Run r2(iniPath());
    Form_Load(r2.c);
    QCOMPARE(readAll(iniPath()), kept);
}

// With no file Form_Load uses position 0, 0, mode 0 and a closed history, and does not create the
// file.
void TstLifecycle::startWithoutFileWritesNothing()
{
    Run r(iniPath());
    Form_Load(r.c);
    QCOMPARE(r.c.ui.left, 0.0);
    QCOMPARE(r.c.ui.top, 0.0);
    QCOMPARE(r.c.st.Mode, 0);
    QCOMPARE(r.c.st.HisShown, 0);
    QVERIFY(!r.c.history.visible);
    QVERIFY(!QFile::exists(iniPath()));
}

// Form_Load replaces the starting captions with the program name, sets the display colours, fills
// the display and ends with Loading back at 0.
void TstLifecycle::startTitlesAndDisplay()
{
    Run r(iniPath());
    r.c.ui.caption = QStringLiteral("Form1");
    r.c.ui.Title.caption = QStringLiteral("Label1");
    Form_Load(r.c);
    QCOMPARE(r.c.st.Loading, 0);
    QCOMPARE(r.c.ui.caption, QStringLiteral("Vantoro"));
    QCOMPARE(r.c.ui.Title.caption, QStringLiteral("Vantoro"));
    QCOMPARE(r.c.ui.DispBack.backColor, Colour(0x000000));
    QCOMPARE(r.c.ui.Disp.foreColor, Colour(0xFFFF00));
    QVERIFY(!r.c.ui.Disp.caption.isEmpty());
}

// Rows give the position and screen size at exit and the X and Y text that must be saved; only the
// right and bottom edges are limited.
void TstLifecycle::exitValues_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    const QSize wide(19200, 14400);
    // clang-format off
    QTest::newRow("inside the screen") << 1530.0 << 2595.0 << wide << "1530" << "2595";
    QTest::newRow("origin") << 0.0 << 0.0 << wide << "0" << "0";
    QTest::newRow("left of the screen keeps its sign") << -120.0 << -45.0 << wide << "-120" << "-45";
    // On 12000 x 9000 the window may start at most at 12000 - 3330 = 8670 across and 9000 - 6015 =
    // 2985 down.
    QTest::newRow("right edge limited") << 9000.0 << 100.0 << QSize(12000, 9000) << "8670" << "100";
    QTest::newRow("bottom edge limited") << 100.0 << 5000.0 << QSize(12000, 9000) << "100" << "2985";
    QTest::newRow("exactly at the limit") << 8670.0 << 2985.0 << QSize(12000, 9000) << "8670" << "2985";
    // Values are written with up to 7 significant digits, so 12345678 switches to exponent form;
    // an empty QSize sets no limit.
    QTest::newRow("7 significant digits") << 1530.25 << 12345678.0 << QSize() << "1530.25" << "1.234568E+07";
    // A zero size sets no limit either.
    QTest::newRow("unknown screen sets no limit") << 9000.0 << 9000.0 << QSize(0, 0) << "9000" << "9000";
    // clang-format on
}

void TstLifecycle::exitValues()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QSize, screen);
    QFETCH(QString, x);
    QFETCH(QString, y);

    Run r(iniPath());
    Form_Load(r.c);
    // The screen changes after Form_Load, so the limit comes from the screen at exit, not the one
    // at start-up.
    r.sv.screen = screen;
    r.c.ui.left = left;
    r.c.ui.top = top;
    Unload_Vantoro(r.c);
    // An exit writes the whole file in this order: [INIT_XY] with X and Y, then [INIT_MODE] with
    // HMS and HIS.
    QCOMPARE(readAll(iniPath()), ("[INIT_XY]\nX=" + x + "\nY=" + y + "\n[INIT_MODE]\nHMS=0\nHIS=0\n").toUtf8());
}

// With more than one screen the exit measures the window against the edges of the screen
// that holds most of it, wherever that screen stands on the desktop; what it saves, the next
// start restores unchanged.
void TstLifecycle::exitOnScreensSideBySideOrStacked_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    // 800 x 600 pixels each; the window is 3330 x 6015 twips.
    const QRect primary(0, 0, 12000, 9000);
    const QList<QRect> right{primary, QRect(12000, 0, 12000, 9000)};
    const QList<QRect> left{primary, QRect(-12000, 0, 12000, 9000)};
    const QList<QRect> below{primary, QRect(0, 9000, 12000, 9000)};
    const QList<QRect> above{primary, QRect(0, -9000, 12000, 9000)};
    QTest::newRow("on the screen to the right") << right << 18000.0 << 1500.0 << "18000"
                                                << "1500";
    // The right screen ends at 24000, so the left may be at most 24000 - 3330 = 20670.
    QTest::newRow("past the right screen's edge") << right << 22000.0 << 1500.0 << "20670"
                                                  << "1500";
    // At 11000 the window covers 1000 of the primary and 2330 of the right screen, so the right
    // screen's limit applies and 11000 is within it; the left edge is not limited.
    QTest::newRow("mostly on the right screen") << right << 11000.0 << 1500.0 << "11000"
                                                << "1500";
    // At 10000 it covers 2000 of the primary and 1330 of the right screen, so it is held to the
    // primary's 8670.
    QTest::newRow("mostly on the primary") << right << 10000.0 << 1500.0 << "8670"
                                           << "1500";
    QTest::newRow("on the screen to the left") << left << -9000.0 << 3000.0 << "-9000"
                                               << "2985";
    QTest::newRow("on the screen below") << below << 1500.0 << 11000.0 << "1500"
                                         << "11000";
    // The lower screen ends at 18000, and 18000 - 6015 = 11985.
    QTest::newRow("past the lower screen's bottom") << below << 1500.0 << 14000.0 << "1500"
                                                    << "11985";
    QTest::newRow("on the screen above") << above << 1500.0 << -8000.0 << "1500"
                                         << "-8000";
    // At -4000 the window covers 4000 of the screen above and 2015 of the primary, so it is held
    // to the upper screen's bottom: 0 - 6015 = -6015.
    QTest::newRow("mostly on the screen above") << above << 1500.0 << -4000.0 << "1500"
                                                << "-6015";
    // Touching neither screen, it is held to the primary's limits, 8670 and 2985.
    QTest::newRow("on no screen: the primary's limit") << right << 30000.0 << 20000.0 << "8670"
                                                       << "2985";
}

void TstLifecycle::exitOnScreensSideBySideOrStacked()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QString, x);
    QFETCH(QString, y);

    Run r(iniPath());
    r.sv.screens = screens;
    Form_Load(r.c);
    r.c.ui.left = left;
    r.c.ui.top = top;
    Unload_Vantoro(r.c);
    QCOMPARE(readAll(iniPath()), ("[INIT_XY]\nX=" + x + "\nY=" + y + "\n[INIT_MODE]\nHMS=0\nHIS=0\n").toUtf8());

    // A second start on the same screens must restore the saved numbers unchanged, so start-up
    // moves nothing the exit kept.
    Run next(iniPath());
    next.sv.screens = screens;
    Form_Load(next.c);
    QCOMPARE(next.c.ui.left, x.toDouble());
    QCOMPARE(next.c.ui.top, y.toDouble());
}

// Section and key names match regardless of case: the hand-written [init_mode] keeps his=1 and its
// other lines and gets HMS=0 added, and [INIT_XY] is appended at the end with CRLF line ends.
void TstLifecycle::exitKeepsOtherLinesOfTheFile()
{
    writeAll(iniPath(), "; written by hand\r\n[init_mode]\r\nhis=1\r\nNOTE=keep\r\n[PRINTER]\r\nX=3\r\n");
    Run r(iniPath());
    Form_Load(r.c);
    r.c.ui.left = 1530;
    r.c.ui.top = 2595;
    Form_Unload(r.c);
    QCOMPARE(readAll(iniPath()), QByteArray("; written by hand\r\n[init_mode]\r\nhis=1\r\nNOTE=keep\r\nHMS=0\r\n"
                                            "[PRINTER]\r\nX=3\r\n[INIT_XY]\r\nX=1530\r\nY=2595\r\n"));
}

// When the window system does not report the position, the saved X and Y text stays exactly as
// written, even "1530abc", while HMS and HIS are still updated.
void TstLifecycle::exitKeepsPositionTheWindowSystemDoesNotTell()
{
    writeAll(iniPath(), "[INIT_XY]\r\nX=1530abc\r\nY=2595\r\n[INIT_MODE]\r\nHMS=0\r\n");
    Run r(iniPath());
    r.sv.positionKnown = false;
    Form_Load(r.c);
    initMode(r.c, ModeNo::Seconds);
    // What a Wayland client is told: its window content inside a frame at the origin.
    r.c.ui.left = -45;
    r.c.ui.top = -450;
    Form_Unload(r.c);
    QCOMPARE(readAll(iniPath()), QByteArray("[INIT_XY]\r\nX=1530abc\r\nY=2595\r\n[INIT_MODE]\r\nHMS=1\r\nHIS=0\r\n"));
}

// The inner block ends the first run before the second start reads the file.
void TstLifecycle::nextStartRestoresTheExit()
{
    {
        Run r(iniPath());
        Form_Load(r.c);
        initMode(r.c, ModeNo::Unit);
        His_Click(r.c);
        r.c.ui.left = -120;
        r.c.ui.top = 2595;
        Unload_Vantoro(r.c);
    }
    Run r(iniPath());
    Form_Load(r.c);
    QCOMPARE(r.c.ui.left, -120.0);
    QCOMPARE(r.c.ui.top, 2595.0);
    QCOMPARE(r.c.st.Mode, 2);
    QCOMPARE(r.c.st.HisShown, 1);
    QVERIFY(r.c.history.visible);
}

// HIS=1 is saved while the history is still open and the window is closed only afterwards, so
// HisShown ends at 0 while the file says 1.
void TstLifecycle::exitClosesHistoryAndAboutAfterSaving()
{
    Run r(iniPath());
    Form_Load(r.c);
    His_Click(r.c);
    About_Click(r.c);
    Unload_Vantoro(r.c);
    QVERIFY(!r.c.history.loaded);
    QVERIFY(!r.c.about.loaded);
    QCOMPARE(r.c.st.HisShown, 0);
    QCOMPARE(Ini_Read(QStringLiteral("INIT_MODE"), QStringLiteral("HIS"), iniPath()), QStringLiteral("1"));
}

// Answering no to the quit question neither ends the program nor writes the file.
void TstLifecycle::quitAnsweredNoSavesNothing()
{
    Run r(iniPath());
    Form_Load(r.c);
    r.sv.answerYes = false;
    OFF_Click(r.c);
    QCOMPARE(r.sv.endCount, 0);
    QVERIFY(!QFile::exists(iniPath()));
}

// Answering yes saves the defaults and ends exactly once.
void TstLifecycle::quitAnsweredYesSavesAndEnds()
{
    Run r(iniPath());
    Form_Load(r.c);
    r.sv.answerYes = true;
    OFF_Click(r.c);
    QCOMPARE(r.sv.endCount, 1);
    QCOMPARE(readAll(iniPath()), QByteArray("[INIT_XY]\nX=0\nY=0\n[INIT_MODE]\nHMS=0\nHIS=0\n"));
}

QTEST_GUILESS_MAIN(TstLifecycle)
#include "tst_lifecycle.moc"
