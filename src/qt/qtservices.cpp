// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtservices.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "panel/layout.h"
#include "qt/mainwindow.h"
#include "qt/messagetexts.h"

namespace vantoro {

void QtServices::messageBox(const QString &text)
{
    // With no window attached, the box has no title and no parent.
    QMessageBox box(QMessageBox::NoIcon, m_window ? m_window->windowTitle() : QString(), text, QMessageBox::Ok,
                    m_window);
    box.setAccessibleDescription(spokenMessage(text)); // the text itself where this is empty
    box.exec();
}

bool QtServices::askYesNo(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, m_window);
    // Yes is the default button, so Enter answers yes. Any outcome but Yes returns false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtServices::focusEnterCapt()
{
    // Focus moves to the entry before keepKeyboard runs. Without an attached window nothing
    // happens.
    if (m_window) {
        m_window->enterCapt()->setFocus(Qt::OtherFocusReason);
        m_window->keepKeyboard();
    }
}

void QtServices::clipboardClear()
{
    QGuiApplication::clipboard()->clear();
}

void QtServices::clipboardSetText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

QSize QtServices::screenTwips()
{
    // Falls back to the primary screen when no window is attached or the window has no screen yet.
    // With no screen at all, the size is empty.
    const QScreen *screen = m_window && m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Device-independent pixels, the unit the window is placed in.
    return screen->geometry().size() * TwipsPerPixel;
}

QList<QRect> QtServices::screensTwips()
{
    // The primary screen always comes first, then the others in Qt's order. Each rectangle keeps
    // the screen's place on the virtual desktop, scaled to twips. Without a primary screen, only
    // the others are listed.
    QList<QRect> rects;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        rects << QRect(primary->geometry().topLeft() * TwipsPerPixel, primary->geometry().size() * TwipsPerPixel);
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            rects << QRect(screen->geometry().topLeft() * TwipsPerPixel, screen->geometry().size() * TwipsPerPixel);
    }
    return rects;
}

bool platformReportsWindowPosition()
{
    // Qt offers no public test of the capability; its Wayland plugins all bear the name.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtServices::activateWindow(WindowId id)
{
    if (m_window)
        m_window->requestActivation(id);
}

void QtServices::endProcess()
{
    if (m_window)
        m_window->endProcess();
    // exit(0) returns to the caller. The event loop ends with status 0 once control is back in it,
    // after the window has ended its own part.
    QCoreApplication::exit(0);
}

} // namespace vantoro
