#include "launcher/KeyboardState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "launcher/QtVirtualKey.h"

namespace {

int MouseButtonCode(Qt::MouseButton button)
{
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

} // namespace

KeyboardState::KeyboardState(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyboardState::~KeyboardState()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyboardState::IsDown(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < int(m_down.size()) && m_down[virtualKey];
}

void KeyboardState::ReleaseAll()
{
    m_down.fill(false);
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the filter once per widget it propagates through; the table
    // only records state, so repeated deliveries do no harm.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && key->isAutoRepeat())
            break; // an auto-repeat release is followed by another press
        const int code = VirtualKeyFromQtKey(key->key(), key->modifiers());
        if (code > 0)
            m_down[code] = press;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const int code = MouseButtonCode(static_cast<QMouseEvent*>(event)->button());
        if (code > 0)
            m_down[code] = event->type() == QEvent::MouseButtonPress;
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
