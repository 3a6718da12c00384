// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

#include "search/query.h"

namespace vantoro {

namespace {

const QString OpenAction = QStringLiteral("open");

// GNOME Shell splits the search text on blanks; one query is the terms joined again.
QString queryOfTerms(const QStringList &terms)
{
    return terms.join(QLatin1Char(' '));
}

QStringList resultIds(const QStringList &terms)
{
    const QString query = queryOfTerms(terms);
    // The query is the result's id: GetResultMetas reads it again, so no state is kept.
    return readQuery(query) ? QStringList{query} : QStringList{};
}

} // namespace

SearchService::SearchService(int idleMilliseconds, QObject *parent) : QObject(parent)
{
    idle_.setSingleShot(true);
    idle_.setInterval(idleMilliseconds);
    connect(&idle_, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
    idle_.start();
    new GnomeSearchProvider(&gnomeObject_, *this);
    new KRunnerRunner(&runnerObject_, *this);
}

bool SearchService::registerOn(QDBusConnection bus)
{
    registerSearchTypes();
    return bus.registerObject(QLatin1String(GnomeProviderPath), &gnomeObject_, QDBusConnection::ExportAdaptors)
           && bus.registerObject(QLatin1String(RunnerPath), &runnerObject_, QDBusConnection::ExportAdaptors)
           && bus.registerService(QLatin1String(SearchBusName));
}

void SearchService::touch()
{
    idle_.start();
}

void SearchService::launchVantoro()
{
    // The program on the user's path first, then the one installed beside this service.
    QString program = QStandardPaths::findExecutable(QStringLiteral("vantoro"));
    if (program.isEmpty())
        program = QStringLiteral(VANTORO_BINDIR "/vantoro");
    QProcess::startDetached(program, {});
}

void SearchService::copyThroughKlipper(const QString &text)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.klipper"), QStringLiteral("/klipper"),
                                                       QStringLiteral("org.kde.klipper.klipper"),
                                                       QStringLiteral("setClipboardContents"));
    call << text;
    QDBusConnection::sessionBus().send(call);
}

GnomeSearchProvider::GnomeSearchProvider(QObject *object, SearchService &service)
    : QDBusAbstractAdaptor(object), service_(service)
{
}

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList &terms)
{
    service_.touch();
    return resultIds(terms);
}

QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList &previousResults, const QStringList &terms)
{
    Q_UNUSED(previousResults); // a longer query can turn a refused one into a calculation
    service_.touch();
    return resultIds(terms);
}

QList<QVariantMap> GnomeSearchProvider::GetResultMetas(const QStringList &identifiers)
{
    service_.touch();
    QList<QVariantMap> metas;
    metas.reserve(identifiers.size());
    for (const QString &id : identifiers) {
        // One meta for every id, each with a name: the shell drops the whole answer otherwise.
        QVariantMap meta{{QStringLiteral("id"), id}, {QStringLiteral("gicon"), QLatin1String(DesktopId)}};
        if (const std::optional<QueryAnswer> a = answerQuery(id)) {
            meta.insert(QStringLiteral("name"), a->result);
            meta.insert(QStringLiteral("description"), a->reading);
            if (!a->clock.isEmpty())
                meta.insert(QStringLiteral("clipboardText"), a->clock);
        } else {
            meta.insert(QStringLiteral("name"), id.isEmpty() ? QStringLiteral("Vantoro") : id);
        }
        metas << meta;
    }
    return metas;
}

void GnomeSearchProvider::ActivateResult(const QString &identifier, const QStringList &terms, uint timestamp)
{
    // The shell copies the result's clipboardText itself.
    Q_UNUSED(identifier);
    Q_UNUSED(terms);
    Q_UNUSED(timestamp);
    service_.touch();
}

void GnomeSearchProvider::LaunchSearch(const QStringList &terms, uint timestamp)
{
    Q_UNUSED(terms); // the calculator takes no arguments
    Q_UNUSED(timestamp);
    service_.touch();
    service_.launchVantoro();
}

KRunnerRunner::KRunnerRunner(QObject *object, SearchService &service) : QDBusAbstractAdaptor(object), service_(service)
{
}

QList<RemoteAction> KRunnerRunner::Actions()
{
    service_.touch();
    return {RemoteAction{OpenAction, QStringLiteral("Open Vantoro"), QLatin1String(DesktopId)}};
}

QList<RemoteMatch> KRunnerRunner::Match(const QString &query)
{
    service_.touch();
    const std::optional<QueryAnswer> a = answerQuery(query);
    if (!a)
        return {};
    RemoteMatch m;
    m.id = query;
    m.text = a->result;
    m.iconName = QLatin1String(DesktopId);
    m.type = ExactMatch;
    m.relevance = 1.0;
    m.properties.insert(QStringLiteral("subtext"), a->reading);
    return {m};
}

void KRunnerRunner::Run(const QString &matchId, const QString &actionId)
{
    service_.touch();
    if (actionId == OpenAction) {
        service_.launchVantoro();
        return;
    }
    const std::optional<QueryAnswer> a = answerQuery(matchId);
    if (a && !a->clock.isEmpty())
        service_.copyThroughKlipper(a->clock);
}

void KRunnerRunner::Teardown()
{
    // Nothing is kept between queries; the idle time ends the process.
    service_.touch();
}

} // namespace vantoro
