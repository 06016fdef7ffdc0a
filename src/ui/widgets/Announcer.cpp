// SPDX-License-Identifier: MIT
#include "ui/widgets/Announcer.h"

#include <QAccessibleWidget>

namespace ui {
namespace {

// Reports the Notification role and answers both Name and Description with the widget's accessible
// name, so a screen reader gets the text last given to announce whichever of the two it asks for.
class AnnouncementAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncementAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Description) {
            return widget()->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks each installed factory with the object's class name. Only ui::Announcer widgets get the
// notification form, and nullptr leaves every other object to Qt's default accessible form.
QAccessibleInterface* announcementFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::Announcer") && object->isWidgetType()) {
        return new AnnouncementAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void Announcer::installAccessibility() {
    // A static local's initializer runs once, so the comma expression installs the factory on the
    // first call only, however many announcers are built.
    static const bool installed = (QAccessible::installFactory(announcementFactory), true);
    (void)installed;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    // Hidden until the first announce, so building an announcer speaks nothing.
    hide();
}

// A screen reader speaks a notification when it is shown, so each text shows it anew.
void Announcer::announce(const QString& text) {
    // Hiding first makes the next show a fresh showing even while the widget is up, so the same
    // text given twice is spoken twice.
    hide();
    setAccessibleName(text);
    show();
}

}  // namespace ui
