// SPDX-License-Identifier: MIT
#include "ui/app/Windows.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "ui/dialog/AboutDialog.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/listen/ListenWindow.h"
#include "ui/pass/PassView.h"
#include "ui/recording/RecordingWindow.h"
#include "ui/sharing/Sharing.h"

namespace ui {
namespace {

// A group's separator knows its group; Minimise and Close belong to none.
int groupOf(const QAction* separator) {
    // A separator's data holds its group's number, as set by placeInMenu; callers check
    // isSeparator first.
    return separator->data().toInt();
}

// Where the group's items end: the separator of the next group present, or nullptr at the
// end of the menu.
QAction* endOfGroup(const QMenu& menu, MenuGroup group) {
    // Scans in menu order for the first later group's separator. For example, Sharing (1) ends at
    // About's separator (2), or at the menu's end when About has not been placed.
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() && groupOf(item) > static_cast<int>(group)) {
            return item;
        }
    }
    return nullptr;
}

bool hasSeparator(const QMenu& menu, MenuGroup group) {
    const QList<QAction*> items = menu.actions();
    return std::any_of(items.begin(), items.end(), [group](const QAction* item) {
        return item->isSeparator() && groupOf(item) == static_cast<int>(group);
    });
}

// An empty list returns at once, so a group with nothing to show gets no separator either.
void placeInMenu(QMenu& menu, MenuGroup group, const QList<QAction*>& items) {
    if (items.isEmpty()) {
        return;
    }
    QAction* end = endOfGroup(menu, group);
    // The Windows group follows Minimise and Close directly. Each later group gets its separator
    // once, placed before the next group's separator.
    if (group != MenuGroup::Windows && !hasSeparator(menu, group)) {
        auto* separator = new QAction(&menu);
        separator->setSeparator(true);
        separator->setData(static_cast<int>(group));
        menu.insertAction(end, separator);
    }
    // A null end appends. Either way the items come after those placed earlier in the same group.
    menu.insertActions(end, items);
}

}  // namespace

// Rows are attached in this order, which is therefore the order of the items within each group.
const std::array<WindowAttachment, 5> everyWindow{{
    {MenuGroup::Windows, attachPassView},
    {MenuGroup::Windows, attachRecordingWindow},
    {MenuGroup::Windows, attachListenWindow},
    {MenuGroup::Sharing, attachSharing},
    {MenuGroup::About, attachAboutBox},
}};

void attachWindow(CBeaconDialog& dialog, Services& services, const WindowAttachment& window) {
    const QList<QAction*> items = window.attach(dialog, services);
    // On the dialog itself the items' shortcuts fire without the menu open, even when the dialog
    // has no window menu.
    dialog.addActions(items);
    if (QMenu* menu = dialog.GetSystemMenu()) {
        placeInMenu(*menu, window.group, items);
    }
}

void attachWindows(CBeaconDialog& dialog, Services& services) {
    for (const WindowAttachment& window : everyWindow) {
        attachWindow(dialog, services, window);
    }
}

}  // namespace ui
