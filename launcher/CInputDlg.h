#pragma once

#include <array>

#include <QDialog>
#include <QString>

#include "config/ConfigCommand.h"

class GameConfig;
class KeyboardState;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSlider;

// The "Input" dialog: mouse or joystick flight control, inverted controls, the joystick
// throttle, the sensitivity, the command of each of four joystick buttons and the key of
// each command. The four general values go back to the caller after OK; the key bindings
// and joystick buttons are written into the configuration by OK itself.
class CInputDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int JoystickButtonCount = 4;

    CInputDlg(GameConfig& config, const KeyboardState& keyboard, QWidget* parent = nullptr);

    void SetUseMouse(bool useMouse) { m_useMouse = useMouse; }
    bool UseMouse() const { return m_useMouse; }
    void SetInverted(bool inverted) { m_inverted = inverted; }
    bool IsInverted() const { return m_inverted; }
    void SetUseThrottle(bool useThrottle) { m_useThrottle = useThrottle; }
    bool UseThrottle() const { return m_useThrottle; }
    void SetSensitivity(float sensitivity) { m_sensitivity = sensitivity; }
    float GetSensitivity() const { return m_sensitivity; }

    // The object name of the "Set" button of a command.
    static QString SetButtonId(int command);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void FillButtonLists();
    void OnDefaults();
    void OnSetKey(int command);
    void ShowKey(int command, const QString& name);

    GameConfig& m_config;
    const KeyboardState& m_keyboard;
    bool m_useMouse = false;
    bool m_inverted = false;
    bool m_useThrottle = false;
    float m_sensitivity = 0.0f;

    // The key name of each command as its "Set" button shows it, and whether the player
    // changed it here (an untouched name the key tables do not know is left as stored).
    std::array<QString, ConfigCommandCount> m_keyNames;
    std::array<bool, ConfigCommandCount> m_touched{};

    QRadioButton* m_mouse;
    QRadioButton* m_joystick;
    QCheckBox* m_invert;
    QCheckBox* m_throttle;
    QSlider* m_sensitivitySlider;
    std::array<QComboBox*, JoystickButtonCount> m_buttonLists{};
    std::array<QPushButton*, ConfigCommandCount> m_setButtons{};
    bool m_initialised = false;
};
