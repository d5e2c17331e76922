/*
 * Edits the player's controls on working copies and hands them over on OK. The constructor builds
 * and connects the widgets; the first show loads them from the values given to the setters and
 * from the configuration's bindings, so the setters must run before that. The general controls
 * update plain members as they are used, while key changes go through ShowKey, which keeps
 * m_keyNames in step with the button captions. accept() turns those names back into key codes and
 * stores them with the joystick choices, so Cancel leaves the configuration as it was.
 */
#include "launcher/CInputDlg.h"

#include <cstring>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "config/GameConfig.h"
#include "launcher/CCommandMapDlg.h"
#include "launcher/LauncherMessageBox.h"
#include "launcher/OkCancelButtons.h"
#include "launcher/SliderPosition.h"

namespace {

// One command's line in the keyboard box: the text beside its button and the number that becomes
// the button's object name.
struct KeyRow {
    const char* label;
    int buttonId;
};

// By command index.
const KeyRow KeyRows[ConfigCommandCount] = {
    {"Offensive modes:", 1042}, {"Defensive Modes:", 1043},   {"Flight Modes:", 1044},
    {"Fire Missile:", 1045},    {"Toggle Scores:", 1046},     {"Roll Left:", 1047},
    {"Roll Right:", 1048},      {"Forward Thrust:", 1049},    {"Reverse Thrust:", 1050},
    {"Target Lock:", 1051},     {"View Modes:", 1052},        {"Pause:", 1053},
    {"Fire Special:", 1056},    {"Fire Special(alt):", 1057}, {"Fire", 1058},
};

// Object names of the joystick lists, by joystick button 0..3.
const int ButtonListIds[CInputDlg::JoystickButtonCount] = {1073, 1074, 1075, 1076};

// The commands Defaults gives joystick buttons 0..3.
const int DefaultButtonCommands[CInputDlg::JoystickButtonCount] = {
    CommandFire, CommandForwardThrust, CommandFireMissile, CommandFireSpecial};

// A null text gives a null QString, which isEmpty() also reports as empty, so callers need no null
// check of their own.
QString Latin1(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

// A name the key tables read back to the same name.
bool IsKnownKeyName(const QString& name) {
    // The name must survive the trip to a key code and back unchanged. A name that has a code but
    // comes back spelled differently counts as unknown, as does one whose code is 0.
    const QByteArray bytes = name.toLatin1();
    const int code = GameConfig::VirtualKeyFromKeyName(bytes.constData());
    return code != 0 && bytes == GameConfig::KeyNameFromVirtualKey(code);
}

}  // namespace

// The command indexes the table directly, so it must lie in 0..ConfigCommandCount - 1. Command 0
// gives "1042".
QString CInputDlg::SetButtonId(int command) {
    return QString::number(KeyRows[command].buttonId);
}

CInputDlg::CInputDlg(GameConfig& config, const KeyboardState& keyboard, QWidget* parent)
    : QDialog(parent), m_config(config), m_keyboard(keyboard) {
    setWindowTitle(QStringLiteral("Input"));
    setModal(true);

    // General.
    auto* general = new QGroupBox(QStringLiteral("General"), this);
    m_mouse = new QRadioButton(QStringLiteral("Mouse flight control"), general);
    m_mouse->setObjectName(QStringLiteral("1016"));
    m_joystick = new QRadioButton(QStringLiteral("Joystick flight control"), general);
    m_joystick->setObjectName(QStringLiteral("1017"));
    m_invert = new QCheckBox(QStringLiteral("Invert Controls"), general);
    m_invert->setObjectName(QStringLiteral("1031"));
    m_sensitivitySlider = new QSlider(Qt::Horizontal, general);
    m_sensitivitySlider->setObjectName(QStringLiteral("1078"));
    m_sensitivitySlider->setRange(0, 100);
    m_sensitivitySlider->setPageStep(10);
    auto* lowHigh = new QHBoxLayout;
    lowHigh->addWidget(new QLabel(QStringLiteral("Low"), general));
    lowHigh->addStretch();
    lowHigh->addWidget(new QLabel(QStringLiteral("High"), general));
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_mouse);
    generalLayout->addWidget(m_joystick);
    generalLayout->addWidget(m_invert);
    generalLayout->addWidget(new QLabel(QStringLiteral("Mouse and Joystick Sensitivity"), general));
    generalLayout->addWidget(m_sensitivitySlider);
    generalLayout->addLayout(lowHigh);
    generalLayout->addStretch();

    // Joystick.
    auto* joystick = new QGroupBox(QStringLiteral("Joystick"), this);
    auto* joystickLayout = new QGridLayout(joystick);
    for (int b = 0; b < JoystickButtonCount; ++b) {
        joystickLayout->addWidget(new QLabel(QStringLiteral("Button %1").arg(b + 1), joystick), b,
                                  0);
        m_buttonLists[b] = new QComboBox(joystick);
        m_buttonLists[b]->setObjectName(QString::number(ButtonListIds[b]));
        joystickLayout->addWidget(m_buttonLists[b], b, 1);
    }
    m_throttle = new QCheckBox(QStringLiteral("Throttle Enable"), joystick);
    m_throttle->setObjectName(QStringLiteral("1077"));
    joystickLayout->addWidget(m_throttle, JoystickButtonCount, 0, 1, 2);

    // Keyboard: two columns of label and "Set" button.
    auto* keyboardBox = new QGroupBox(QStringLiteral("Keyboard"), this);
    auto* keyGrid = new QGridLayout(keyboardBox);
    // Rounded up, so an odd count puts the extra command in the left column. With 15 commands
    // there are 8 rows: command 7 ends the left pair of columns at row 7, and command 8 starts the
    // right pair at row 0, column 2.
    const int rows = (ConfigCommandCount + 1) / 2;
    for (int i = 0; i < ConfigCommandCount; ++i) {
        const int row = i % rows;
        const int column = (i / rows) * 2;
        auto* label = new QLabel(QString::fromLatin1(KeyRows[i].label), keyboardBox);
        m_setButtons[i] = new QPushButton(keyboardBox);
        m_setButtons[i]->setObjectName(SetButtonId(i));
        m_setButtons[i]->setMinimumWidth(80);
        keyGrid->addWidget(label, row, column);
        keyGrid->addWidget(m_setButtons[i], row, column + 1);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        connect(m_setButtons[i], &QPushButton::clicked, this, [this, i] { OnSetKey(i); });
    }
    auto* defaults = new QPushButton(QStringLiteral("Defaults"), keyboardBox);
    defaults->setObjectName(QStringLiteral("1038"));
    keyGrid->addWidget(defaults, rows, 0);
    keyGrid->addWidget(
        new QLabel(QStringLiteral("Click to change the key mapping for a command."), keyboardBox),
        rows + 1, 0, 1, 4);

    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* top = new QHBoxLayout;
    top->addWidget(general);
    top->addWidget(joystick);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(keyboardBox);
    layout->addWidget(buttons);

    // clicked comes from the user and not from setChecked, so loading the controls in OnInitDialog
    // does not run these handlers. The slider's valueChanged below also fires on setValue.
    connect(m_mouse, &QRadioButton::clicked, this, [this] { m_useMouse = true; });
    connect(m_joystick, &QRadioButton::clicked, this, [this] { m_useMouse = false; });
    connect(m_invert, &QCheckBox::clicked, this, [this] { m_inverted = m_invert->isChecked(); });
    connect(m_throttle, &QCheckBox::clicked, this,
            [this] { m_useThrottle = m_throttle->isChecked(); });
    connect(m_sensitivitySlider, &QSlider::valueChanged, this,
            [this](int position) { m_sensitivity = position * 0.01f; });
    connect(defaults, &QPushButton::clicked, this, &CInputDlg::OnDefaults);
}

void CInputDlg::showEvent(QShowEvent* event) {
    // Only the first show loads the values. Showing the dialog again keeps what the player has
    // edited, and setter calls made after the first show no longer reach the widgets.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// Stores the plain name and shows an escaped copy of it. The duplicate check and accept() work on
// m_keyNames, so the doubled "&" must stay out of it: a key named "&" is kept as "&" and captioned
// "&&".
void CInputDlg::ShowKey(int command, const QString& name) {
    m_keyNames[command] = name;
    // A caption would take "&" as a mnemonic mark.
    QString caption = name;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    m_setButtons[command]->setText(caption);
}

void CInputDlg::OnInitDialog() {
    m_mouse->setChecked(m_useMouse);
    m_joystick->setChecked(!m_useMouse);
    m_invert->setChecked(m_inverted);
    m_throttle->setChecked(m_useThrottle);
    // The slider's position is what OK reports, as the sensitivity the player saw.
    const int position = SliderPosition(m_sensitivity);
    m_sensitivitySlider->setValue(position);
    // Set by hand because setValue emits nothing when the slider already stands at that position,
    // such as 0 on a new dialog. The value then becomes the position's step of 0.01: position 37
    // gives 0.37.
    m_sensitivity = position * 0.01f;

    for (int i = 0; i < ConfigCommandCount; ++i) ShowKey(i, Latin1(m_config.GetKeyInput(i)));
    FillButtonLists();
    for (int b = 0; b < JoystickButtonCount; ++b) {
        const QSignalBlocker blocker(m_buttonLists[b]);
        // The list index is the command number, since FillButtonLists adds the names in command
        // order. accept() relies on the same match when it reads currentIndex back.
        m_buttonLists[b]->setCurrentIndex(m_config.GetJoystickCommand(b));
    }
}

// Clearing a list also drops its selection, so both callers set the current index again
// afterwards.
void CInputDlg::FillButtonLists() {
    for (QComboBox* list : m_buttonLists) {
        const QSignalBlocker blocker(list);
        list->clear();
        for (int i = 0; i < ConfigCommandCount; ++i) list->addItem(Latin1(m_config.CommandName(i)));
    }
}

// Resets the keys and joystick buttons in the dialog only; the configuration changes on OK. Mouse
// or joystick flight, inversion, throttle and sensitivity keep their current values.
void CInputDlg::OnDefaults() {
    for (int i = 0; i < ConfigCommandCount; ++i) {
        ShowKey(i, Latin1(m_config.GetDefaultKey(i)));
        // Marked as changed so that accept() stores the default in place of a stored name it would
        // otherwise leave alone.
        m_touched[i] = true;
    }
    FillButtonLists();
    for (int b = 0; b < JoystickButtonCount; ++b) {
        const QSignalBlocker blocker(m_buttonLists[b]);
        m_buttonLists[b]->setCurrentIndex(DefaultButtonCommands[b]);
    }
}

void CInputDlg::OnSetKey(int command) {
    CCommandMapDlg capture(m_keyboard, this);
    capture.SetCommandName(Latin1(m_config.CommandName(command)));
    if (capture.exec() != QDialog::Accepted) return;
    const int key = capture.CapturedKey();
    // No key captured changes nothing (and is no clash with a command that has no key).
    if (key == 0) return;
    const QString name = Latin1(GameConfig::KeyNameFromVirtualKey(key));
    // Compares with the names now shown, not with the stored bindings, so a key freed earlier in
    // this dialog can be used at once. The command itself is left out, which lets the player
    // confirm the key it already has.
    for (int other = 0; other < ConfigCommandCount; ++other) {
        if (other != command && m_keyNames[other] == name) {
            ShowMessageBox(this, QStringLiteral("Key in use"),
                           QStringLiteral("No duplicate mappings are allowed."));
            return;
        }
    }
    ShowKey(command, name);
    m_touched[command] = true;
}

void CInputDlg::accept() {
    for (int i = 0; i < ConfigCommandCount; ++i) {
        const QString& name = m_keyNames[i];
        // Writing back a name the key tables do not know would replace the stored binding with
        // whatever code the lookup gives. Such a name is skipped unless the player changed it;
        // empty names are still written.
        if (!m_touched[i] && !name.isEmpty() && !IsKnownKeyName(name)) continue;
        m_config.SetKeyInput(i, GameConfig::VirtualKeyFromKeyName(name.toLatin1().constData()));
    }
    for (int b = 0; b < JoystickButtonCount; ++b)
        m_config.SetJoystickCommand(b, m_buttonLists[b]->currentIndex());
    // Comes last, so the configuration already holds the new bindings when exec() returns to the
    // caller.
    QDialog::accept();
}
