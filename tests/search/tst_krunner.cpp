// SPDX-License-Identifier: GPL-3.0-or-later
// KRunner's own client library (KF5, Qt 5) loading the runner's plugin file and driving its
// D-Bus runner code against vantoro-search on a private session bus.
// The header uses QProcess without including it.
#include <QProcess>

#include <KRunner/AbstractRunnerTest>
#include <KRunner/QueryMatch>
#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QtTest>

// Klipper's one method the runner uses, standing in for it on the private bus.
class KlipperStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.klipper.klipper")
public:
    // Every text the runner sent through `setClipboardContents`, in order; a test clears it before
    // running a match.
    QStringList copied;
public Q_SLOTS:
    // `ExportAllSlots` in `initTestCase` exposes this slot as the D-Bus method.
    void setClipboardContents(const QString &text) { copied << text; }
};

// `AbstractRunnerTest` provides `runner`, `manager`, `launchQuery` and the process helpers used
// below.
class TstKRunner : public AbstractRunnerTest
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void answered_data();
    void answered();
    void refused_data();
    void refused();
    void runCopiesThroughKlipper();
    void openAction();
    void calledOnlyForCalculations_data();
    void calledOnlyForCalculations();

private:
    // A member, so the object registered on the bus lives for the whole test run.
    KlipperStandIn klipper;
};

void TstKRunner::initTestCase()
{
    initProperties();
    startDBusRunnerProcess();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerObject(QStringLiteral("/klipper"), &klipper, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.kde.klipper")));
}

// Ends the D-Bus runner processes that `startDBusRunnerProcess` began.
void TstKRunner::cleanupTestCase()
{
    killRunningDBusProcesses();
}

// The match text is the result, and the subtext is the reading of the query with "=" and the
// result. On division by zero, the message becomes the text and the reading stops before "=".
void TstKRunner::answered_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("subtext");
    QTest::newRow("units") << "1h30m + 45m" << QStringLiteral("2°15’00.00”")
                           << QStringLiteral("1°30’00.00” + 45’00.00” = 2°15’00.00”");
    QTest::newRow("clock") << "2:15:00 - 45:00" << QStringLiteral("1°30’00.00”")
                           << QStringLiteral("2°15’00.00” - 45’00.00” = 1°30’00.00”");
    QTest::newRow("count") << "90min*3" << QStringLiteral("4°30’00.00”")
                           << QStringLiteral("1°30’00.00” × 3 = 4°30’00.00”");
    QTest::newRow("negative") << "30m - 1h" << QStringLiteral("-30’00.00”")
                              << QStringLiteral("30’00.00” - 1°00’00.00” = -30’00.00”");
    QTest::newRow("division by zero") << "1h / 0" << QStringLiteral("ゼロによる割り算が実行されました")
                                      << QStringLiteral("1°00’00.00” ÷ 0");
}

// Each query must give exactly one match, of type `ExactMatch`, with relevance 1.0.
void TstKRunner::answered()
{
    QFETCH(QString, query);
    QFETCH(QString, text);
    QFETCH(QString, subtext);
    launchQuery(query);
    const QList<Plasma::QueryMatch> matches = manager->matches();
    QCOMPARE(matches.count(), 1);
    QCOMPARE(matches.first().text(), text);
    QCOMPARE(matches.first().subtext(), subtext);
    QCOMPARE(matches.first().type(), Plasma::QueryMatch::ExactMatch);
    QCOMPARE(matches.first().relevance(), 1.0);
}

// Queries that get no match: a word, a lone time, a date, and numbers with no time in them.
void TstKRunner::refused_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("word") << "vantoro";
    QTest::newRow("lone time") << "12:30";
    QTest::newRow("date") << "2024-01-05";
    QTest::newRow("plain numbers") << "2+2";
}

void TstKRunner::refused()
{
    QFETCH(QString, query);
    launchQuery(query);
    QCOMPARE(manager->matches().count(), 0);
}

// The clipboard receives the clock form "2:15:00", not the display form. `QTRY_COMPARE` waits
// because the D-Bus call arrives asynchronously.
void TstKRunner::runCopiesThroughKlipper()
{
    launchQuery(QStringLiteral("1:30:00 + 45:00"));
    QCOMPARE(manager->matches().count(), 1);
    klipper.copied.clear();
    manager->run(manager->matches().first());
    QTRY_COMPARE(klipper.copied, QStringList{QStringLiteral("2:15:00")});
}

// Each match must carry exactly one action, labelled "Open Vantoro".
void TstKRunner::openAction()
{
    launchQuery(QStringLiteral("1h + 1h"));
    QCOMPARE(manager->matches().count(), 1);
    const QList<QAction *> actions = manager->actionsForMatch(manager->matches().first());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Open Vantoro"));
}

void TstKRunner::calledOnlyForCalculations_data()
{
    // The plugin file's expression and letter count, as KRunner read them (KConfig escapes
    // included): it calls the service for these and not for ordinary words.
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("called");
    QTest::newRow("units") << "1h30m + 45m" << true;
    QTest::newRow("parenthesis first") << "(1:00*3+55:38)/30" << true;
    QTest::newRow("sign first") << "-1h + 2h" << true;
    QTest::newRow("minus sign first") << "\u22121h + 2h" << true;
    QTest::newRow("display form") << "°45’00.00” x 2" << true;
    QTest::newRow("full width") << "１：３０：００＋４５：００" << true;
    QTest::newRow("word") << "firefox" << false;
    QTest::newRow("words with a number") << "open 2 files" << false;
    QTest::newRow("lone time") << "12:30" << false;
}

// Tests only the runner's match expression and letter count, without sending the query to the
// service.
void TstKRunner::calledOnlyForCalculations()
{
    QFETCH(QString, query);
    QFETCH(bool, called);
    QVERIFY(runner->hasMatchRegex());
    QCOMPARE(runner->minLetterCount(), 3);
    QCOMPARE(runner->matchRegex().match(query).hasMatch(), called);
}

QTEST_MAIN(TstKRunner)
#include "tst_krunner.moc"
