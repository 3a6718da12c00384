// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/streams.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vantoro {

namespace {

// A descriptor set non-blocking by whoever opened it (a coprocess, an event loop in the
// caller) says EAGAIN where a blocking one waits: wait here as it would.
bool waitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    for (;;) {
        // A timeout of -1 waits without limit, so poll never returns 0 here; poll also reports
        // POLLHUP and POLLERR when they were not asked for.
        const int r = ::poll(&p, 1, -1);
        if (r >= 0)
            return true; // ready, or hung up: the read or write that follows says which
        if (errno != EINTR)
            return false;
    }
}

bool wouldBlock(int error)
{
    // Both codes are tested because POSIX allows EAGAIN and EWOULDBLOCK to be different values.
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Write may take fewer bytes than asked. For 100 bytes with 60 written, data moves on by
        // 60 and the next pass sends the remaining 40.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && wouldBlock(errno)) {
            if (!waitFor(fd, POLLOUT))
                return false;
        } else {
            // A zero return with bytes still left sets no errno, so EIO is set to keep the rule
            // that false always comes with errno.
            if (n == 0)
                errno = EIO;
            return false;
        }
    }
    return true;
}

ssize_t readSome(int fd, char *buffer, size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        // After a successful wait the read is tried again. Any other error, or a failed poll,
        // returns -1 with that call's errno.
        if (!wouldBlock(errno) || !waitFor(fd, POLLIN))
            return -1;
    }
}

bool isOpen(int fd)
{
    // F_GETFD fails with EBADF only for a descriptor that is not open; any other failure still
    // counts as open.
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

bool keepOpen(int fd)
{
    if (isOpen(fd))
        return true;
    const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // When fd is the lowest closed descriptor, open returns fd itself and no dup2 is needed.
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    // False still reports that the stream was closed at start, although fd now refers to
    // /dev/null.
    return false;
}

qsizetype utf8Prefix(QByteArrayView bytes, bool atEnd, bool &invalid)
{
    invalid = false;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Length and the range of the second byte: no overlong form, no surrogate, nothing
        // above U+10FFFF.
        int length = 0;
        // These limits apply to the second byte only; later continuation bytes always take 0x80 to
        // 0xBF.
        uchar low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // E0 followed by a byte below A0 would be an overlong form, and ED followed by a byte
            // above 9F would encode a surrogate.
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            // F0 below 90 is overlong, and F4 above 8F passes U+10FFFF; for example, F4 90 80 80
            // would be U+110000.
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        } else {
            // C0, C1, F5 to FF and a bare continuation byte can never begin a character.
            invalid = true;
            return i;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= n) {
                // A sequence cut short by the end of the buffer is held back. For "A" E2 82 this
                // returns 1, and invalid is false unless atEnd.
                invalid = atEnd;
                return i;
            }
            const uchar c = uchar(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
                invalid = true;
                return i;
            }
        }
        i += length;
    }
    return i;
}

QString escapedForMessage(QStringView text)
{
    QString shown;
    const auto hex = [&shown](const char *prefix, uint value, int digits) {
        shown += QLatin1StringView(prefix)
                 + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(ch, text[i + 1]);
            if (QChar::isPrint(code))
                shown += text.mid(i, 2);
            else
                hex("\\U", code, 8);
            ++i;
        } else if (ch.isPrint() && !ch.isSurrogate()) {
            shown += ch;
        } else if (ch.unicode() < 0x100) {
            hex("\\x", ch.unicode(), 2);
        } else {
            hex("\\u", ch.unicode(), 4);
        }
    }
    return shown;
}

} // namespace vantoro
