/*
 * Tracks whether Tab is held by filtering every event the application receives, with the filter
 * installed as the core application starts. tabDown reads that flag, while altDown asks the window
 * system for the Alt modifier at the moment of the call.
 */
#include "KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace Ostrel7::keystate {

namespace {

bool tabIsDown = false;

class TabWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat sends release/press pairs while the key stays down.
            if (key->key() == Qt::Key_Tab && !key->isAutoRepeat())
                tabIsDown = event->type() == QEvent::KeyPress;
            break;
        }
        case QEvent::ApplicationDeactivate: tabIsDown = false; break; // its release goes elsewhere
        default: break;
        }
        // The filter only observes, so every event is still delivered as before.
        return QObject::eventFilter(watched, event);
    }
};

void watchTab()
{
    tabIsDown = false;
    QCoreApplication::instance()->installEventFilter(new TabWatcher(QCoreApplication::instance()));
}

Q_COREAPP_STARTUP_FUNCTION(watchTab)

} // namespace

bool tabDown() { return tabIsDown; }

bool altDown()
{
    // Without a GUI application there is no keyboard to query, so Alt counts as up.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
}

} // namespace Ostrel7::keystate
