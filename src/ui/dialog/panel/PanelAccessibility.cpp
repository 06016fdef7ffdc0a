// SPDX-License-Identifier: MIT
#include "ui/dialog/panel/PanelAccessibility.h"

#include <QAccessibleWidget>

#include "ui/dialog/panel/InfoPanel.h"
#include "ui/dialog/panel/PanelList.h"

namespace ui {
namespace {

// The list counts only the entries shown; the hidden ones, kept for reuse, all come after.
class PanelListAccessible : public QAccessibleWidget {
  public:
    explicit PanelListAccessible(PanelList* list) : QAccessibleWidget(list, QAccessible::List) {}

    // PanelList keeps its shown entries at the front of its entries list, so this count leaves the
    // hidden tail out of what a screen reader counts.
    int childCount() const override {
        return static_cast<int>(static_cast<const PanelList*>(widget())->shownEntries().size());
    }
};

class PanelEntryAccessible : public QAccessibleWidget {
  public:
    explicit PanelEntryAccessible(PanelEntry* entry)
        : QAccessibleWidget(entry, QAccessible::ListItem) {}

    // Every entry is reported as selectable and focusable. It is selected while it is current, and
    // focused only while it is current and its list holds the Qt focus, because the focus sits on
    // the list and not on the entry.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* entry = static_cast<const PanelEntry*>(widget());
        state.selectable = true;
        state.focusable = true;
        state.selected = entry->isCurrent();
        state.focused = entry->isCurrent() && entry->parentWidget()->hasFocus();
        return state;
    }
};

// The panel classes are matched by their namespaced Q_OBJECT names, and the heading and legend by
// object name. Every other object, the status label included, gets nullptr, which leaves it to
// Qt's own interfaces.
QAccessibleInterface* panelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::InfoPanel")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    if (className == QLatin1String("ui::PanelList")) {
        return new PanelListAccessible(static_cast<PanelList*>(object));
    }
    if (className == QLatin1String("ui::PanelEntry")) {
        return new PanelEntryAccessible(static_cast<PanelEntry*>(object));
    }
    // The panel's title and legend belong to the list; as loose labels a screen reader
    // would read them with the dialog's name before every notification.
    if (className == QLatin1String("QLabel") && object->objectName() == panelHeadingName) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Heading);
    }
    if (className == QLatin1String("QLabel") && object->objectName() == panelLegendName) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Note);
    }
    return nullptr;
}

}  // namespace

// Repaints only on a real change; PanelList sets the framing style sheet itself.
void PanelEntry::setCurrent(bool isCurrent) {
    if (current != isCurrent) {
        current = isCurrent;
        update();
    }
}

void installPanelAccessibility() {
    // A function-local static is initialised once, so the factory is installed on the first call
    // only, however many panels and lists call this.
    static const bool installed = (QAccessible::installFactory(panelFactory), true);
    (void)installed;
}

// Sent for the entry although the Qt focus stays on the list, so the screen reader reads the item
// the arrow keys moved to.
void announceEntryFocus(PanelEntry* entry) {
    QAccessibleEvent focus(entry, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace ui
