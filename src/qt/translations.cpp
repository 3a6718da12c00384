// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantoro {

void installTranslations(const QLocale &locale, const QString &directory)
{
    static QTranslator qt, own;
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&own);
    // Qt's own, from the system's Qt translations (Debian: qt6-translations-l10n).
    if (qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    // The program's: built into it, so that a copy of the program elsewhere keeps them.
    const QString place = directory.isEmpty() ? QStringLiteral(":/i18n") : directory;
    if (own.load(locale, QStringLiteral("vantoro"), QStringLiteral("_"), place))
        QCoreApplication::installTranslator(&own);
}

} // namespace vantoro
