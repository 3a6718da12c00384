// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The structures of KRunner's D-Bus runner interface (org.kde.krunner1), written by hand:
// Debian's copy of its interface description gives Config a signature D-Bus refuses.
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vantoro {

// An action offered on every match: (sss) id, text, icon name.
struct RemoteAction {
    QString id;
    QString text;
    QString iconName;
};

// A match: (sssida{sv}) id, text, icon name, type, relevance, properties ("subtext", ...).
struct RemoteMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0;
    double relevance = 0;
    QVariantMap properties;
};

// KRunner's match types (Plasma::QueryMatch::Type).
constexpr int ExactMatch = 100;

QDBusArgument &operator<<(QDBusArgument &arg, const RemoteAction &action);
const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteAction &action);
QDBusArgument &operator<<(QDBusArgument &arg, const RemoteMatch &match);
const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteMatch &match);

// Every type the service's methods use, known to QtDBus. Must run before any object is
// registered: a method whose type is unknown is left out of the interface without a word.
void registerSearchTypes();

} // namespace vantoro

Q_DECLARE_METATYPE(vantoro::RemoteAction)
Q_DECLARE_METATYPE(vantoro::RemoteMatch)
