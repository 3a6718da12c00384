// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search service on the session bus: GNOME Shell's search provider and KRunner's D-Bus
// runner, both answering with the query reader. The adaptors only translate; nothing here
// writes a query anywhere (a search box sees everything the user types).
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include "search/dbustypes.h"

namespace vantoro {

inline constexpr char SearchBusName[] = "io.github.vantoro.Vantoro.SearchProvider";
inline constexpr char GnomeProviderPath[] = "/io/github/vantoro/Vantoro/SearchProvider";
inline constexpr char RunnerPath[] = "/io/github/vantoro/Vantoro/Runner";
inline constexpr char DesktopId[] = "io.github.vantoro.Vantoro";

// The service as a whole: the time it stays without a call, and what the activations do.
class SearchService : public QObject
{
    Q_OBJECT
public:
    explicit SearchService(int idleMilliseconds, QObject *parent = nullptr);

    // Registers the types, both objects and then the bus name; false when the bus refuses.
    bool registerOn(QDBusConnection bus);
    // A call arrived: the idle time starts again.
    void touch();
    // Starts the calculator, as its own process with no arguments.
    void launchVantoro();
    // Copies a text to the clipboard through Klipper (KRunner has no clipboard of its own to lend).
    void copyThroughKlipper(const QString &text);

private:
    QTimer idle_;
    QObject gnomeObject_;
    QObject runnerObject_;
};

class GnomeSearchProvider : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
public:
    GnomeSearchProvider(QObject *object, SearchService &service);

public slots:
    QStringList GetInitialResultSet(const QStringList &terms);
    QStringList GetSubsearchResultSet(const QStringList &previousResults, const QStringList &terms);
    QList<QVariantMap> GetResultMetas(const QStringList &identifiers);
    void ActivateResult(const QString &identifier, const QStringList &terms, uint timestamp);
    void LaunchSearch(const QStringList &terms, uint timestamp);

private:
    SearchService &service_;
};

class KRunnerRunner : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
public:
    KRunnerRunner(QObject *object, SearchService &service);

public slots:
    QList<vantoro::RemoteAction> Actions();
    QList<vantoro::RemoteMatch> Match(const QString &query);
    void Run(const QString &matchId, const QString &actionId);
    void Teardown();

private:
    SearchService &service_;
};

} // namespace vantoro
