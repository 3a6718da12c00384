// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keys that are no calculator key, the display's menu, and the history
// list's own keys: paste, and the history list from the keyboard.
#include <QAction>
#include <QKeyEvent>

#include "app/app.h"
#include "app/history_keys.h"
#include "app/paste.h"
#include "panel/panel.h"
#include "qt/historywindow.h"
#include "qt/mainwindow.h"
#include "qt/windowkeys.h"

namespace vantoro {

void VantoroWindow::setUpWindowKeys()
{
    // The display's menu: the desktop's place for copy and paste, for the mouse and for
    // assistive technology (the display offers the same as its actions). The keys stand
    // after the tab; they are the window's keys, not shortcuts of their own.
    auto *copy = new QAction(tr("Copy") + QLatin1Char('\t') + QStringLiteral("C"), this);
    auto *paste = new QAction(tr("Paste") + QLatin1Char('\t') + tr("Ctrl+V"), this);
    copy->setObjectName(QStringLiteral("copyAction"));
    paste->setObjectName(QStringLiteral("pasteAction"));
    connect(copy, &QAction::triggered, this, [this] { run([this] { CLIP_COPY_Click(c); }); });
    connect(paste, &QAction::triggered, this, [this] { run([this] { Paste_Click(c); }); });
    for (const char *name : {"DispBack", "Disp", "MODE", "ENZANSI", "Hugou"}) {
        QWidget *w = findChild<QWidget *>(QLatin1String(name));
        if (!w)
            continue;
        w->addActions({copy, paste});
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        // Once, where the value stands: a tooltip is also what a reader says of a label.
        if (qstrcmp(name, "Disp") == 0)
            w->setToolTip(tr("Ctrl+V or Shift+Insert: paste a duration (1:30:00, 1h30m, 5400)\n"
                             "F6: into the history list (Escape: back)"));
    }
}

bool VantoroWindow::windowKeyPressed(QKeyEvent *event, int code)
{
    const WindowKey key = windowKey(*event, code);
    if (key == WindowKey::None)
        return false;
    run([this, code, key] {
        Form_keydown(c, code); // PushKey forgotten, as after any key the calculator has not
        if (key == WindowKey::Paste)
            Paste_Click(c);
        else
            historyFromKeyboard(c);
    });
    return true;
}

void VantoroWindow::connectHistoryKeys()
{
    connect(m_history, &HistoryWindow::moveRequested, this, [this](HistoryMove move, int pageLines) {
        run([this, move, pageLines] { moveHistorySelection(c, move, pageLines); });
    });
    connect(m_history, &HistoryWindow::copyRequested, this, [this] { run([this] { copyHistoryLine(c); }); });
    connect(m_history, &HistoryWindow::leaveRequested, this, [this] { run([this] { historyToCalculator(c); }); });
}

} // namespace vantoro
