// SPDX-License-Identifier: GPL-3.0-or-later
// vantoro-calc as scripts use it: arguments, standard input, output and exit status.
#include <QProcess>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

#include "panel/keys.h"

using vantoro::KeyRow;
using vantoro::keyTable;

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that its
// namesake without the suffix then reads with QFETCH.
class TstCli : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void readsStandardInput();
    void badCharacter();
    void help();
    void usageErrors_data();
    void usageErrors();
    void version();
    void unavailableKey_data();
    void unavailableKey();
    void standardInput_data();
    void standardInput();
    void unusableStreams_data();
    void unusableStreams();
    void outputStartsBeforeTheInputEnds_data();
    void outputStartsBeforeTheInputEnds();
    void nonBlockingStreams_data();
    void nonBlockingStreams();

private:
    // Exit status plus standard output and standard error, each decoded as UTF-8.
    struct Result {
        int code;
        QString out, err;
    };
    // Starts the program with the arguments, feeds it the input and waits up to ten seconds before
    // reading the status and both streams.
    Result calc(const QStringList &args, const QByteArray &input = {})
    {
        QProcess p;
        p.start(QStringLiteral(VANTORO_CALC), args);
        p.write(input);
        // Closing the write channel gives the program end of input, even when the input is empty;
        // otherwise a program reading standard input would wait until the timeout.
        p.closeWriteChannel();
        p.waitForFinished(10000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The status and output, and on standard error the message or nothing.
    static void expect(const Result &r, int code, const QString &out, const QString &message)
    {
        QCOMPARE(r.code, code);
        QCOMPARE(r.out, out);
        // An empty message demands an empty standard error, since contains() with an empty string
        // would match any text.
        if (message.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

void TstCli::run_data()
{
    QTest::addColumn<QStringList>("args");
    // An empty expected output marks a usage error: run() then checks for status 2, no output and
    // some message.
    QTest::addColumn<QString>("out");
    // clang-format off
    QTest::newRow("unit example") << QStringList{"--mode", "unit", "1h30m+45m="} << QStringLiteral(" \t    2°15’00.00”\t＝\tH:M:S-Unit\n");
    QTest::newRow("thirds") << QStringList{"--mode", "seconds", "1/3="} << QStringLiteral(" \t.3333333333333 \t＝\t\n");
    // The error comes first as a line marked "!", then the display line with 0.
    QTest::newRow("division by zero") << QStringList{"--mode", "seconds", "5/0="} << QStringLiteral( "!\tゼロによる割り算が実行されました\n \t             0 \t＝\t\n");
    // The mode name "UNIT" in capitals is expected to be refused, so this row wants status 2.
    QTest::newRow("arguments joined, blanks ignored, letters either case")
        << QStringList{"--mode", "UNIT", "1 H", "30M"} << QString(); // bad mode
    QTest::newRow("default mode is auto")
        << QStringList{"12345"} << QStringLiteral(" \t    1°23’45.00”\t　\tH:M:S-Auto\n");
    // With --trace each key gives its own line, the key in the first column; here "2" then "-".
    QTest::newRow("trace") << QStringList{"--trace", "--mode", "seconds", "2-"} << QStringLiteral("2\t \t             2 \t　\t\n-\t \t             2 \t－\t\n");
    // With --history the tape follows the display, each line marked "#".
    QTest::newRow("history") << QStringList{"--history", "--mode", "seconds", "1+2="} << QStringLiteral(" \t             3 \t＝\t\n#\t　                   1\n" "#\t＋                   2\n#\t＝                   3\n" "#\t────────────────────　\n");
    // "-5+3=" is read as keys rather than an option, so it gives 2.
    QTest::newRow("keys beginning with a minus") << QStringList{"--mode", "seconds", "-5+3="} << QStringLiteral("-\t             2 \t＝\t\n");
    QTest::newRow("options before keys only")
        << QStringList{"--mode", "seconds", "2", "--trace"} << QString(); // "--trace" read as keys: bad character
    // The two arguments join into "1H30M": the blank is dropped and the capitals read as h and m.
    QTest::newRow("letters either case") << QStringList{"--mode", "unit", "1 H", "30M"}
                                         << QStringLiteral(" \t    1°30’00.00”\t　\tH:M:S-Unit\n");
    QTest::newRow("short mode option") << QStringList{"-m", "seconds", "1+2="} << QStringLiteral(" \t             3 \t＝\t\n");
    QTest::newRow("mode with =") << QStringList{"--mode=seconds", "-5+3="} << QStringLiteral("-\t             2 \t＝\t\n");
    // After "--", "-5+3=" counts as keys even though it starts with a minus.
    QTest::newRow("keys after --") << QStringList{"--mode", "seconds", "--", "-5+3="} << QStringLiteral("-\t             2 \t＝\t\n");
    // clang-format on
}

void TstCli::run()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const Result r = calc(args);
    if (out.isEmpty()) {
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
        return;
    }
    // The output is compared before the status so that a failure reports the differing text.
    QCOMPARE(r.out, out);
    QCOMPARE(r.code, 0);
}

void TstCli::readsStandardInput()
{
    // Keys may be split over lines of standard input: 16, then r, shows √ with 4.
    const Result r = calc({"--mode", "seconds"}, "16\nr\n");
    QCOMPARE(r.out, QStringLiteral(" \t             4 \t√\t\n"));
}

void TstCli::badCharacter()
{
    const Result r = calc({"--mode", "seconds", "12+x="});
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.contains(QStringLiteral("'x'")));
    // Positions count characters from 1: in "12+x=", 'x' comes after '1', '2' and '+', so it is at
    // 4.
    QVERIFY(r.err.contains(QStringLiteral("position 4")));
}

void TstCli::help()
{
    const Result all = calc({"--help-all"});
    QCOMPARE(all.code, 0);
    // --help-all has to list --strict; --help is checked for --mode and "square root".
    QVERIFY(all.out.contains(QStringLiteral("--strict")));
    const Result r = calc({"--help"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("--mode")));
    QVERIFY(r.out.contains(QStringLiteral("square root")));

    // Every key a script can press is in the help's key list: a character alone between
    // blanks, or the digits as 0-9.
    const qsizetype from = r.out.indexOf(QStringLiteral("Keys (")), to = r.out.indexOf(QStringLiteral("\n\n"), from);
    QVERIFY(from >= 0 && to > from);
    // Newlines become blanks and the text is padded at both ends, so a key at the start or end of
    // a line is still found as " c ".
    const QString keys = QLatin1Char(' ') + r.out.mid(from, to - from).replace(QLatin1Char('\n'), QLatin1Char(' '))
                         + QLatin1Char(' ');
    for (const KeyRow &k : keyTable()) {
        // A script value of 0 means no character reaches that key from a script.
        if (k.script == 0)
            continue;
        // The digits are listed together as " 0-9 ", not one by one.
        const QString listed = k.script >= '0' && k.script <= '9' ? QStringLiteral(" 0-9 ")
                                                                  : QStringLiteral(" %1 ").arg(QLatin1Char(k.script));
        QVERIFY2(keys.contains(listed), k.spokenName);
    }
}

void TstCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown long option") << QStringList{"--foo", "1+2="} << "Unknown option 'foo'";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "Unknown option 'x'";
    QTest::newRow("mode without its value") << QStringList{"--mode"} << "Missing value after '--mode'";
    QTest::newRow("unknown mode") << QStringList{"--mode", "hours", "1"} << "unknown mode 'hours'";
    // An escape byte in the mode shows up as the text \x1B rather than as the raw byte.
    QTest::newRow("control bytes of a mode escaped") << QStringList{"--mode", "\x1b[2J"} << "unknown mode '\\x1B[2J'";
    // The escape byte is the second character of "1\x1b[2J", so the message names position 2.
    QTest::newRow("control bytes of a key escaped") << QStringList{"1\x1b[2J"} << "no key for '\\x1B' at position 2";
    // clang-format off
    QTest::newRow("character with no key") << QStringList{"--mode", "seconds", "12+x="} << "no key for 'x' at position 4";
    QTest::newRow("U+FFFD in an argument") << QStringList{"1\uFFFD"} << "no key for '\uFFFD' at position 2";
    // A character outside the BMP is one position, here 1, although it takes two UTF-16 units.
    QTest::newRow("outside the BMP in an argument") << QStringList{"\U0001F600"} << "no key for '\U0001F600' at position 1";
    // clang-format on
}

// Status 2, a message naming what was wrong, nothing on standard output, no raw control byte.
void TstCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Result r = calc(args);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Escaping has to leave no raw ESC that could act on a terminal showing standard error.
    QVERIFY(!r.err.contains(QChar(0x1b)));
}

void TstCli::version()
{
    const Result r = calc({"--version"});
    QCOMPARE(r.code, 0);
    // Only the name followed by a number of the form digits.digits is required at the start.
    QVERIFY2(QRegularExpression(QStringLiteral("^vantoro-calc \\d+\\.\\d+")).match(r.out).hasMatch(),
             qPrintable(r.out));
}

void TstCli::unavailableKey_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("point in H:M:S-Unit, result as the window gives it") << QStringList{"--mode", "unit", "1.5h="} << 0 << QStringLiteral(" \t   15°00’00.00”\t＝\tH:M:S-Unit\n") << "'.' at position 2 ignored: the key is unavailable at that point in H:M:S-Unit mode";
    QTest::newRow("percent in H:M:S-Auto") << QStringList{"5%"} << 0 << QStringLiteral(" \t     °  ’ 5.00”\t　\tH:M:S-Auto\n") << "'%' at position 2 ignored";
    // Under --strict an unavailable key stops the program with status 3 and nothing on standard
    // output.
    QTest::newRow("strict") << QStringList{"--strict", "--mode", "unit", "1.5h="} << 3 << QString() << "'.' at position 2: the key is unavailable";
    // The empty message makes expect() insist on an empty standard error.
    QTest::newRow("strict, every key available") << QStringList{"--strict", "--mode", "unit", "1h30m="} << 0 << QStringLiteral(" \t    1°30’00.00”\t＝\tH:M:S-Unit\n") << "";
    // clang-format on
}

void TstCli::unavailableKey()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, message);
    const Result r = calc(args);
    expect(r, code, out, message);
}

void TstCli::standardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("message");
    const QString three = QStringLiteral(" \t             3 \t＝\t\n");
    // clang-format off
    QTest::newRow("UTF-8 byte-order mark skipped") << QByteArray("\xEF\xBB\xBF" "1+2=") << 0 << three << "";
    // The explicit length of 10 keeps the embedded NUL bytes, which would end a plain C string: 2
    // bytes of mark, then 4 for "1+" and 4 for "2=".
    QTest::newRow("UTF-16 byte-order mark refused") << QByteArray("\xFF\xFE" "1\0+\0" "2\0=\0", 10) << 2 << QString() << "UTF-16";
    QTest::newRow("UTF-16 big-endian refused") << QByteArray("\xFE\xFF\0" "1", 4) << 2 << QString() << "UTF-16";
    // Byte 0xE9 alone does not start a valid UTF-8 sequence; it is the third byte, so position 3.
    QTest::newRow("not UTF-8") << QByteArray("1+\xE9") << 2 << QString() << "not UTF-8 at position 3";
    QTest::newRow("NUL escaped") << QByteArray("1+\0=", 4) << 2 << QString() << "no key for '\\x00' at position 3";
    QTest::newRow("ESC escaped") << QByteArray("\x1b]0;title\a") << 2 << QString() << "no key for '\\x1B' at position 1";
    // The two bytes C3 A9 form one character, é, at position 1.
    QTest::newRow("a character of two bytes counts once") << QByteArray("\xC3\xA9x") << 2 << QString() << "no key for 'é' at position 1";
    // U+FFFD encoded properly is an ordinary character without a key, not a decoding error.
    QTest::newRow("U+FFFD is a character") << QByteArray("1+\xEF\xBF\xBD") << 2 << QString() << QStringLiteral("no key for '\uFFFD' at position 3");
    QTest::newRow("a character outside the BMP named whole") << QByteArray("1+\xF0\x9F\x98\x80") << 2 << QString() << QStringLiteral("no key for '\U0001F600' at position 3");
    // The character is named as one \U escape with eight hex digits, not as two surrogate halves.
    QTest::newRow("an invisible one outside the BMP escaped whole") << QByteArray("\xF3\xA0\x80\x81") << 2 << QString() << "no key for '\\U000E0001' at position 1";
    QTest::newRow("a surrogate's bytes are not UTF-8") << QByteArray("1\xED\xA0\x80") << 2 << QString() << "not UTF-8 at position 2";
    // The input ends in the middle of a three-byte sequence that starts at the third byte.
    QTest::newRow("unfinished at the end") << QByteArray("12\xE2\x82") << 2 << QString() << "not UTF-8 at position 3";
    // CR, LF and blanks between keys are skipped, so this input still gives 3.
    QTest::newRow("lines and blanks") << QByteArray("1 +\r\n2\n=\n") << 0 << three << "";
    // Empty input runs in auto mode (see standardInput()) and shows a blank clock ending in 0.
    QTest::newRow("empty") << QByteArray() << 0 << QStringLiteral(" \t     °  ’    0”\t　\tH:M:S-Auto\n") << "";
    // clang-format on
}

void TstCli::standardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, message);
    // Auto mode is used only for the empty row, whose expected output is the auto display; every
    // other row is in seconds mode.
    const Result r = calc({"--mode", input.isEmpty() ? "auto" : "seconds"}, input);
    expect(r, code, out, message);
    // Whatever the input bytes, no raw ESC or NUL may reach standard error.
    QVERIFY(!r.err.contains(QChar(0x1b)) && !r.err.contains(QChar(0)));
}

// Run through the shell, which can hand the program closed or odd streams.
void TstCli::unusableStreams_data()
{
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Writing to /dev/full fails, which the program must report with status 1.
    QTest::newRow("standard output full") << "1+2= >/dev/full" << 1 << "cannot write standard output";
    QTest::newRow("standard output closed") << "1+2= >&-" << 1 << "standard output is closed";
    QTest::newRow("trace into a full device") << "--trace 1+2= >/dev/full" << 1 << "cannot write standard output";
    // "<&-" closes descriptor 0; input problems give status 2, output problems status 1.
    QTest::newRow("standard input closed") << "<&-" << 2 << "standard input is closed";
    QTest::newRow("standard input a directory") << "</" << 2 << "standard input is a directory";
    QTest::newRow("help into a full device") << "--help >/dev/full" << 1 << "cannot write standard output";
    QTest::newRow("help with output closed") << "--help >&-" << 1 << "standard output is closed";
    QTest::newRow("version into a full device") << "--version >/dev/full" << 1 << "cannot write standard output";
    QTest::newRow("version with output closed") << "--version >&-" << 1 << "standard output is closed";
}

void TstCli::unusableStreams()
{
    QFETCH(QString, redirect);
    QFETCH(int, code);
    QFETCH(QString, message);
    QProcess p;
    // The program path arrives as $0 after the -c script, so it needs no quoting inside the
    // script; exec makes the exit status the program's own, and the unquoted redirect text is
    // split into arguments and redirections by the shell.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + redirect, QStringLiteral(VANTORO_CALC)});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), code);
    QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(message), qPrintable(redirect));
}

// The trace of the first keys comes while standard input is still open: nothing waits for
// the whole script, nor for more bytes than it takes to tell that no byte-order mark begins it.
void TstCli::outputStartsBeforeTheInputEnds_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");
    // One trace line per key: after 1 the display shows 1, after 2 it shows 12.
    const QString twelve = QStringLiteral("1\t \t             1 \t　\t\n2\t \t            12 \t　\t\n");
    const QString five = QStringLiteral("5\t \t             5 \t　\t\n");
    QTest::newRow("three bytes") << QByteArray("12\n") << twelve;
    QTest::newRow("two bytes") << QByteArray("5\n") << five;
    QTest::newRow("one byte") << QByteArray("5") << five;
    // The three-byte UTF-8 mark is skipped, then "5" is traced.
    QTest::newRow("a byte-order mark, then one byte") << QByteArray("\xEF\xBB\xBF"
                                                                    "5")
                                                      << five;
}

void TstCli::outputStartsBeforeTheInputEnds()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QProcess p;
    p.start(QStringLiteral(VANTORO_CALC),
            {QStringLiteral("--trace"), QStringLiteral("--mode"), QStringLiteral("seconds")});
    QVERIFY(p.waitForStarted());
    p.write(input);
    QByteArray got;
    // The loop reads until the expected number of lines has arrived or a ten-second wait brings
    // nothing, while the write channel is still open.
    while (got.count('\n') < out.count(QLatin1Char('\n')) && p.waitForReadyRead(10000))
        got += p.readAllStandardOutput();
    QCOMPARE(got, out.toUtf8());
    // The program is still running, so the lines came before it had seen the end of its input.
    QCOMPARE(p.state(), QProcess::Running);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
}

// Standard input or output left non-blocking by whoever opened it (a coprocess, an event loop)
// is waited for, as a blocking one would be: no "Resource temporarily unavailable", no output
// cut off once the pipe is full.
void TstCli::nonBlockingStreams_data()
{
    QTest::addColumn<int>("descriptor");
    QTest::newRow("standard input") << STDIN_FILENO;
    QTest::newRow("standard output") << STDOUT_FILENO;
}

void TstCli::nonBlockingStreams()
{
    QFETCH(int, descriptor);
    QProcess p;
    // The modifier runs in the child before the program starts, adding O_NONBLOCK to that
    // descriptor's flags.
    p.setChildProcessModifier(
        [descriptor] { ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK); });
    p.start(QStringLiteral(VANTORO_CALC),
            {QStringLiteral("--trace"), QStringLiteral("--mode"), QStringLiteral("seconds")});
    QVERIFY(p.waitForStarted());
    QTest::qSleep(300); // the program finds standard input empty
    // 20000 trace lines of 25 bytes, far more than a pipe holds while nothing reads it.
    p.write(QByteArray(20000, 'c'));
    p.closeWriteChannel();
    // waitForBytesWritten() can return false when nothing is left to write, so an empty buffer
    // also passes.
    QVERIFY(p.waitForBytesWritten(10000) || p.bytesToWrite() == 0);
    // While the test does not read, the 500000 bytes of trace fill the output pipe, and a
    // non-blocking write would fail instead of waiting.
    QTest::qSleep(300);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    // Each of the 20000 keys yields exactly one trace line, so none was lost.
    QCOMPARE(out.count('\n'), 20000);
    // The last line shows the c key with 0 on the display.
    QVERIFY(out.endsWith(QStringLiteral("c\t \t             0 \t　\t\n").toUtf8()));
}

// Qt's test main runs every test slot with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
