// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads and writes for the tests of the settings file.
#include <QFile>
#include <QtTest>

namespace vantoro::test {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failure to write fails the test; the result also lets a caller stop there.
inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    const bool written = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    return QTest::qVerify(written, "writeAll", qPrintable(path), __FILE__, __LINE__);
}

} // namespace vantoro::test
