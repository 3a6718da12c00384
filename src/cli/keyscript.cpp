// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/keyscript.h"

#include "app/app.h"
#include "engine/calculator.h"
#include "panel/keys.h"
#include "panel/panel.h"

namespace vantoro {

namespace {

// Message boxes become output lines, in the order they are shown.
class ScriptServices : public Services
{
public:
    explicit ScriptServices(ScriptOutput &out) : out_(out) {}
    void messageBox(const QString &text) override { out_.out(QStringLiteral("!\t") + text + QLatin1Char('\n')); }

private:
    ScriptOutput &out_;
};

QString displayLine(const MainWindowElements &ui)
{
    return ui.Hugou.caption + QLatin1Char('\t') + ui.Disp.caption + QLatin1Char('\t') + ui.ENZANSI.caption
           + QLatin1Char('\t') + ui.MODE.caption + QLatin1Char('\n');
}

QString modeName(int mode)
{
    switch (mode) {
    case ModeNo::Auto: return QStringLiteral("H:M:S-Auto");
    case ModeNo::Seconds: return QStringLiteral("seconds");
    case ModeNo::Unit: return QStringLiteral("H:M:S-Unit");
    default: return QString::number(mode);
    }
}

class CollectOutput : public ScriptOutput
{
public:
    void out(const QString &line) override { result.out += line; }
    void err(const QString &line) override { result.err += line; }
    ScriptResult result;
};

} // namespace

struct KeyScriptRun::State {
    State(const ScriptOptions &o, ScriptOutput &out) : options(o), output(out), services(out), c(services)
    {
        startCalculator(c, options.mode);
    }

    // Ends the run with a usage error about the character at `at`.
    bool refuse(const QString &what, qint64 at)
    {
        output.err(QStringLiteral("vantoro-calc: %1 at position %2\n").arg(what).arg(at));
        status = ScriptStatus::Usage;
        return false;
    }

    // One key, a character (two UTF-16 units outside the BMP); false when the run ends here.
    bool key(QStringView character)
    {
        const KeyRow *row = character.size() == 1 ? keyForScript(character[0]) : nullptr;
        if (!row)
            return refuse(QStringLiteral("no key for '%1'").arg(escapedForMessage(character)), position);
        const QChar ch = character[0];
        if (row->keyboardNeedsEnabled && !row->region.of(c.ui).enabled) {
            // The window ignores a key whose button is greyed out; so does the script, but
            // the user learns that the result is not what the script says.
            const QString where = QStringLiteral("vantoro-calc: '%1' at position %2").arg(ch).arg(position);
            const QString why =
                QStringLiteral("the key is unavailable at that point in %1 mode").arg(modeName(c.st.Mode));
            if (options.strict) {
                output.err(where + QStringLiteral(": ") + why + QLatin1Char('\n'));
                status = ScriptStatus::Unavailable;
                return false;
            }
            output.err(where + QStringLiteral(" ignored: ") + why + QLatin1Char('\n'));
        }
        // The row's own keyboard key, pressed and released: the row is the one its code finds.
        keyboardDown(c, *row);
        keyboardUp(c, *row);
        if (options.trace)
            output.out(ch + QLatin1Char('\t') + displayLine(c.ui));
        return true;
    }

    ScriptOptions options;
    ScriptOutput &output;
    ScriptServices services;
    Calculator c;
    qint64 position = 0; // of the character last read, counted from 1 over the whole script
    int status = ScriptStatus::Ok;
};

KeyScriptRun::KeyScriptRun(const ScriptOptions &options, ScriptOutput &output)
    : d(std::make_unique<State>(options, output))
{
}

KeyScriptRun::~KeyScriptRun() = default;

bool KeyScriptRun::feed(QStringView keys)
{
    if (d->status != ScriptStatus::Ok)
        return false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // A character outside the BMP counts once and is named whole; it has no key.
        const qsizetype units = keys[i].isHighSurrogate() && i + 1 < keys.size() && keys[i + 1].isLowSurrogate() ? 2
                                                                                                                 : 1;
        const QStringView character = keys.mid(i, units);
        i += units - 1;
        ++d->position;
        if (units == 1 && character[0].isSpace())
            continue;
        if (!d->key(character))
            return false;
    }
    return true;
}

bool KeyScriptRun::feedUtf8(QByteArray &pending, bool atEnd)
{
    bool invalid = false;
    const qsizetype whole = utf8Prefix(pending, atEnd, invalid);
    // U+FFFD is a character like any other here; only bytes that are not UTF-8 are refused.
    const bool going = feed(QString::fromUtf8(QByteArrayView(pending).first(whole)));
    pending.remove(0, whole);
    if (!going)
        return false;
    if (invalid)
        return d->refuse(QStringLiteral("text that is not UTF-8"), d->position + 1);
    return true;
}

int KeyScriptRun::finish()
{
    if (d->status != ScriptStatus::Ok)
        return d->status;
    if (!d->options.trace)
        d->output.out(displayLine(d->c.ui));
    if (d->options.history) {
        for (const QString &line : d->c.history.His_List)
            d->output.out(QStringLiteral("#\t") + line + QLatin1Char('\n'));
    }
    return d->status;
}

ScriptResult runKeyScript(const QString &keys, const ScriptOptions &options)
{
    CollectOutput output;
    int status;
    {
        KeyScriptRun run(options, output);
        run.feed(keys);
        status = run.finish();
    }
    output.result.exitCode = status;
    return output.result;
}

} // namespace vantoro
