#include "launcher/KeyboardState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "launcher/QtVirtualKey.h"

namespace {

int MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

constexpr int ShiftKey = 16;
constexpr int ControlKey = 17;
constexpr int AltKey = 18;

}  // namespace

KeyboardState::KeyboardState(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

KeyboardState::~KeyboardState() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyboardState::IsDown(int virtualKey) const {
    return virtualKey >= 0 && virtualKey < int(m_down.size()) && m_down[virtualKey];
}

void KeyboardState::ReleaseAll() {
    m_down.fill(false);
}

void KeyboardState::SetModifiers(Qt::KeyboardModifiers modifiers) {
    m_down[ShiftKey] = modifiers.testFlag(Qt::ShiftModifier);
    m_down[ControlKey] = modifiers.testFlag(Qt::ControlModifier);
    m_down[AltKey] = modifiers.testFlag(Qt::AltModifier);
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the filter once per widget it propagates through; the table
    // only records state, so repeated deliveries do no harm.
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool press = event->type() == QEvent::KeyPress;
            if (!press && key->isAutoRepeat())
                break;  // an auto-repeat release is followed by another press
            const int code = VirtualKeyFromKeyEvent(*key);
            if (code > 0) m_down[code] = press;
            // Every other key event tells the true state of the modifiers, whose releases
            // may have gone to another window.
            if (code != ShiftKey && code != ControlKey && code != AltKey)
                SetModifiers(key->modifiers());
            break;
        }
        case QEvent::WindowActivate:
            // A key released while another window had the focus never reached us: only the
            // modifiers, which can be asked for, survive a change of window.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                ReleaseAll();
                SetModifiers(QGuiApplication::queryKeyboardModifiers());
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const int code = MouseButtonCode(static_cast<QMouseEvent*>(event)->button());
            if (code > 0) m_down[code] = event->type() == QEvent::MouseButtonPress;
            break;
        }
        case QEvent::ApplicationDeactivate:
            ReleaseAll();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
