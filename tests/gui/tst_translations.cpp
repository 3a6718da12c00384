// SPDX-License-Identifier: GPL-3.0-or-later
// The program's translations travel with it: nothing beside this test program or under a
// share/ folder holds them, yet the Japanese names are there.
#include <QDir>
#include <QtTest>

#include "qt/translations.h"
#include "support/gui_harness.h"

using namespace vantoro;

class TstTranslations : public QObject
{
    Q_OBJECT

private slots:
    void builtIntoTheProgram_data();
    void builtIntoTheProgram();
};

void TstTranslations::builtIntoTheProgram_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << QStringLiteral("テンキー 1");
    QTest::newRow("English") << QLocale::c() << QStringLiteral("Keypad 1");
}

void TstTranslations::builtIntoTheProgram()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, name);
    const QDir dir(QCoreApplication::applicationDirPath());
    QVERIFY(!dir.exists(QStringLiteral("translations")) && !dir.exists(QStringLiteral("../share/vantoro")));
    installTranslations(locale);
    QCOMPARE(QCoreApplication::translate("Key", "Keypad 1"), name);
    installTranslations(QLocale::c());
}

VANTORO_GUI_TEST_MAIN(TstTranslations)
#include "tst_translations.moc"
