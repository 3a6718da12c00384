// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dbustypes.h"

#include <QDBusMetaType>

namespace vantoro {

QDBusArgument &operator<<(QDBusArgument &arg, const RemoteAction &action)
{
    // The fields go out in the (sss) order. The reader below must take them in the same order, or
    // values land in the wrong fields.
    arg.beginStructure();
    arg << action.id << action.text << action.iconName;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteAction &action)
{
    arg.beginStructure();
    arg >> action.id >> action.text >> action.iconName;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const RemoteMatch &match)
{
    arg.beginStructure();
    // The field types fix the signature: QString gives s, int gives i for type, double gives d for
    // relevance, and QVariantMap gives a{sv}.
    arg << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteMatch &match)
{
    arg.beginStructure();
    arg >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    arg.endStructure();
    return arg;
}

void registerSearchTypes()
{
    // The list types are registered as well, so that arrays of each structure and arrays of a{sv}
    // can pass through the methods.
    qDBusRegisterMetaType<RemoteAction>();
    qDBusRegisterMetaType<QList<RemoteAction>>();
    qDBusRegisterMetaType<RemoteMatch>();
    qDBusRegisterMetaType<QList<RemoteMatch>>();
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

} // namespace vantoro
