// SPDX-License-Identifier: GPL-3.0-or-later
// vantoro-calc: the calculator's logic driven by a key script, for shells and scripts.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/keyscript.h"

namespace {

using vantoro::escapedForMessage;
namespace ScriptStatus = vantoro::ScriptStatus;

const char *const KeyTable = R"(Keys (whitespace is ignored, letters in either case):
  0-9      digits                 .        decimal point
  + - * /  operators              =        equals
  %        percent (seconds)      r        square root (seconds)
  h m s    hour, minute, second keys (H:M:S-Unit)
  u        switch H:M:S-Auto / H:M:S-Unit
  :        convert between H:M:S and seconds
  c        clear entry            a        all clear

Keys are UTF-8 text, from the arguments or, without any, from standard input (a UTF-8
byte-order mark at its start is skipped). Options come before the keys; the keys begin at
the first argument that is not an option, or after "--". A key that is unavailable where it
is pressed is ignored, as the window ignores it, and reported on standard error.

Output (UTF-8, tab-separated): "!<TAB>message" for each message box; the final line
<sign><TAB><display><TAB><operator><TAB><mode>; with --trace that line after every key,
preceded by the key; with --history every history line as "#<TAB>line".

Exit status: 0 done; 1 standard output could not be written; 2 a bad option or mode, a
character with no key, or standard input that cannot be read; 3 with --strict, a key that
was unavailable.

Examples:
  vantoro-calc --mode unit 1h30m+45m=
  vantoro-calc --mode seconds 1/3=
  echo '90m:' | vantoro-calc --mode unit)";

void message(const QString &text)
{
    vantoro::writeAll(STDERR_FILENO, (QStringLiteral("vantoro-calc: ") + text + QLatin1Char('\n')).toUtf8());
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Standard output, gathered and written in pieces; the first failure is kept and reported at
// the end. Written by hand rather than through stdio, which gives up on a descriptor left
// non-blocking as soon as it is full.
class StandardOutput : public vantoro::ScriptOutput
{
public:
    void out(const QString &line) override
    {
        if (m_error != 0)
            return;
        m_buffer += line.toUtf8();
        if (m_buffer.size() >= 64 * 1024)
            flush();
    }
    void err(const QString &line) override { vantoro::writeAll(STDERR_FILENO, line.toUtf8()); }
    // What is gathered goes out now; false once writing has failed.
    bool flush()
    {
        if (m_error == 0 && !m_buffer.isEmpty() && !vantoro::writeAll(STDOUT_FILENO, m_buffer))
            m_error = errno ? errno : EIO;
        m_buffer.clear();
        return m_error == 0;
    }
    int error() const { return m_error; }

private:
    QByteArray m_buffer;
    int m_error = 0;
};

// Whether bytes at the start of the input may still become a byte-order mark.
bool mayBeginMark(const QByteArray &bytes)
{
    for (const char *mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        const QByteArrayView m(mark);
        if (bytes.size() < m.size() && m.startsWith(bytes))
            return true;
    }
    return false;
}

// The script from standard input, read and run piece by piece, so that output starts at once
// and memory stays the same whatever the length. Returns the exit status.
int runStandardInput(vantoro::KeyScriptRun &run, StandardOutput &output, bool open)
{
    struct stat st;
    if (!open || ::fstat(STDIN_FILENO, &st) != 0) {
        message(QStringLiteral("standard input is closed; give the keys as arguments or on standard input"));
        return ScriptStatus::Usage;
    }
    if (S_ISDIR(st.st_mode)) {
        message(QStringLiteral("standard input is a directory, not a key script"));
        return ScriptStatus::Usage;
    }

    // The bytes are checked and decoded here rather than by a stateful QStringDecoder: that
    // would keep a sequence the input ends in to itself (Qt has no call that ends the input),
    // and it replaces bytes that are not UTF-8 where they must be refused with their place.
    QByteArray pending; // bytes of a UTF-8 character that the next read completes
    bool first = true;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = vantoro::readSome(STDIN_FILENO, buf, sizeof buf);
        if (n < 0) {
            message(QStringLiteral("cannot read standard input: %1").arg(errorText(errno)));
            return ScriptStatus::Usage;
        }
        pending.append(buf, n);
        if (first) {
            // Decided as soon as the bytes cannot begin a mark: "5\n" is run at once.
            if (n > 0 && mayBeginMark(pending))
                continue;
            first = false;
            if (pending.startsWith("\xFF\xFE") || pending.startsWith("\xFE\xFF")) {
                // Decoding UTF-16 by its mark would read any stray bytes as keys.
                message(QStringLiteral("standard input is UTF-16 (it begins with a UTF-16 byte-order mark); "
                                       "keys are UTF-8 text"));
                return ScriptStatus::Usage;
            }
            if (pending.startsWith("\xEF\xBB\xBF"))
                pending.remove(0, 3);
        }
        const bool going = run.feedUtf8(pending, n == 0);
        if (!output.flush() || !going || n == 0)
            break;
    }
    return ScriptStatus::Ok;
}

// --help and --version: the text on standard output, status 1 when it cannot be written.
[[noreturn]] void printAndExit(bool stdoutOpen, const QString &text)
{
    if (!stdoutOpen) {
        message(QStringLiteral("standard output is closed"));
        std::exit(ScriptStatus::OutputFailed);
    }
    if (!vantoro::writeAll(STDOUT_FILENO, text.toUtf8())) {
        message(QStringLiteral("cannot write standard output: %1").arg(errorText(errno)));
        std::exit(ScriptStatus::OutputFailed);
    }
    std::exit(ScriptStatus::Ok);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool stdinOpen = vantoro::keepOpen(STDIN_FILENO);
    const bool stdoutOpen = vantoro::keepOpen(STDOUT_FILENO);
    vantoro::keepOpen(STDERR_FILENO);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantoro-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTORO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs key presses through the Vantoro duration calculator.\n\n")
                                     + QString::fromUtf8(KeyTable));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption modeOption({QStringLiteral("m"), QStringLiteral("mode")},
                                        QStringLiteral("Start mode: auto, seconds or unit."), QStringLiteral("mode"),
                                        QStringLiteral("auto"));
    const QCommandLineOption traceOption(QStringLiteral("trace"), QStringLiteral("Print the display after every key."));
    const QCommandLineOption historyOption(QStringLiteral("history"), QStringLiteral("Print the history lines."));
    const QCommandLineOption strictOption(QStringLiteral("strict"),
                                          QStringLiteral(
                                              "End with status 3 at a key that is unavailable where it is pressed."));
    parser.addOptions({modeOption, traceOption, historyOption, strictOption});
    parser.addPositionalArgument(QStringLiteral("KEYS"), QStringLiteral("Key presses; standard input when absent."),
                                 QStringLiteral("[KEYS...]"));

    // A script may begin with a minus ("-5+3="), so the parser sees only the arguments before
    // the keys: those that begin with "--", or with "-" and a letter (with the value of
    // --mode/-m). The first other argument, or everything after "--", is the script.
    const QStringList args = QCoreApplication::arguments();
    QStringList optionArgs{args.value(0)};
    QStringList keyArgs;
    bool keysGiven = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--")) {
            keyArgs = args.mid(i + 1);
            keysGiven = true; // "--" alone still means keys given, not standard input
            break;
        }
        const bool option = a.startsWith(QLatin1String("--"))
                            || (a.size() > 1 && a.at(0) == QLatin1Char('-') && a.at(1).isLetter());
        if (!option) {
            keyArgs = args.mid(i);
            keysGiven = true;
            break;
        }
        optionArgs << a;
        if ((a == QLatin1String("--mode") || a == QLatin1String("-m")) && i + 1 < args.size())
            optionArgs << args.at(++i);
    }
    if (!parser.parse(optionArgs)) {
        message(escapedForMessage(parser.errorText()) + QStringLiteral(" (vantoro-calc --help lists the options)"));
        return ScriptStatus::Usage;
    }
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all")))
        printAndExit(stdoutOpen, parser.helpText());
    if (parser.isSet(versionOption))
        printAndExit(stdoutOpen, QCoreApplication::applicationName() + QLatin1Char(' ')
                                     + QCoreApplication::applicationVersion() + QLatin1Char('\n'));

    vantoro::ScriptOptions options;
    const QString mode = parser.value(modeOption);
    if (mode == QLatin1String("auto")) {
        options.mode = vantoro::ModeNo::Auto;
    } else if (mode == QLatin1String("seconds")) {
        options.mode = vantoro::ModeNo::Seconds;
    } else if (mode == QLatin1String("unit")) {
        options.mode = vantoro::ModeNo::Unit;
    } else {
        message(QStringLiteral("unknown mode '%1' (auto, seconds or unit)").arg(escapedForMessage(mode)));
        return ScriptStatus::Usage;
    }
    options.trace = parser.isSet(traceOption);
    options.history = parser.isSet(historyOption);
    options.strict = parser.isSet(strictOption);

    if (!stdoutOpen) {
        message(QStringLiteral("standard output is closed"));
        return ScriptStatus::OutputFailed;
    }
    StandardOutput output;
    vantoro::KeyScriptRun run(options, output);
    int status = ScriptStatus::Ok;
    if (keysGiven) {
        // The arguments' own bytes, so that bytes that are not UTF-8 are told from U+FFFD.
        for (int i = argc - int(keyArgs.size()); i < argc; ++i) {
            QByteArray bytes(argv[i]);
            if (!run.feedUtf8(bytes, true))
                break;
        }
    } else {
        status = runStandardInput(run, output, stdinOpen);
    }
    if (status == ScriptStatus::Ok)
        status = run.finish();
    if (!output.flush()) {
        message(QStringLiteral("cannot write standard output: %1").arg(errorText(output.error())));
        return ScriptStatus::OutputFailed;
    }
    return status;
}
