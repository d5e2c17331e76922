#pragma once

#include <array>

#include <QObject>

// Which keys and mouse buttons are held down, in Windows virtual-key numbers (mouse
// buttons 1 left, 2 right, 4 middle): an event filter over the whole application, so the
// table is up to date before any widget sees the event. Releases that went to another
// window are never seen, so keys count as released when the application or one of its
// windows loses the focus; the modifiers follow the state each key event reports.
class KeyboardState : public QObject {
    Q_OBJECT

public:
    // Installs the filter on the running application.
    explicit KeyboardState(QObject* parent = nullptr);
    ~KeyboardState() override;

    bool IsDown(int virtualKey) const;
    void ReleaseAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetModifiers(Qt::KeyboardModifiers modifiers);

    std::array<bool, 256> m_down{};
};
