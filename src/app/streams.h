// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard streams of both programs: reads and writes that wait for a descriptor
// another program left non-blocking, UTF-8 checked byte by byte, and text from outside
// shown in a message without a raw control byte.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <sys/types.h>

namespace vantoro {

// Writes all of bytes to fd, waiting whenever the descriptor is not ready. False, with
// errno set, when the write fails.
bool writeAll(int fd, QByteArrayView bytes);
// Reads what is there, up to size bytes, waiting for at least one or the end (0). -1,
// with errno set, when the read fails.
ssize_t readSome(int fd, char *buffer, size_t size);
// Whether fd is an open descriptor.
bool isOpen(int fd);
// The same for a standard stream at start; a closed one is taken by /dev/null, so that no
// file the program opens later (Qt opens some, the settings file) becomes standard input or
// output by accident.
bool keepOpen(int fd);

// The first bytes that are whole UTF-8 characters; `invalid` tells whether the first byte
// after them can never begin one. An unfinished character at the end counts as invalid only
// when `atEnd` (no more bytes follow).
qsizetype utf8Prefix(QByteArrayView bytes, bool atEnd, bool &invalid);

// Text from outside (a script character, an option) as a message may show it: control and
// other invisible characters as \xHH, \uHHHH or \UHHHHHHHH, so that no raw byte reaches the
// terminal; a character outside the Basic Multilingual Plane shown or named whole.
QString escapedForMessage(QStringView text);

} // namespace vantoro
