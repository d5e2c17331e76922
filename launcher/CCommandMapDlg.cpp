/*
 * Binds a key to a command by using a line edit as a trigger: a change of its text is the cue to
 * ask the keyboard state which key is down. The command name has to be set before the first show,
 * which copies it into the label. The key code changes at the moment of capture, not on OK, so a
 * caller has to look at the dialog's result before using it.
 */
#include "launcher/CCommandMapDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/GameConfig.h"
#include "launcher/KeyboardState.h"
#include "launcher/OkCancelButtons.h"

CCommandMapDlg::CCommandMapDlg(const KeyboardState& keyboard, QWidget* parent)
    : QDialog(parent), m_keyboard(keyboard) {
    setWindowTitle(QStringLiteral("Command Mapping"));
    setModal(true);

    m_commandLabel = new QLabel(this);
    m_commandLabel->setObjectName(QStringLiteral("1057"));
    m_commandLabel->setTextFormat(Qt::PlainText);
    m_keyEdit = new QLineEdit(this);
    m_keyEdit->setObjectName(QStringLiteral("1058"));
    auto* hint = new QLabel(
        QStringLiteral("Press a key to map to the command. Some unmappable keys will be ignored."),
        this);
    hint->setWordWrap(true);

    auto* keyRow = new QGridLayout;
    keyRow->addWidget(m_commandLabel, 0, 0, 1, 2);
    keyRow->addWidget(new QLabel(QStringLiteral("Key:"), this), 1, 0);
    keyRow->addWidget(m_keyEdit, 1, 1);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    connect(m_keyEdit, &QLineEdit::textChanged, this, &CCommandMapDlg::OnKeyEditChange);
}

void CCommandMapDlg::SetCommandName(const QString& name) {
    m_commandName = name;
    m_key = GameConfig::VirtualKeyFromKeyName(name.toLatin1().constData());
}

void CCommandMapDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CCommandMapDlg::OnInitDialog() {
    m_commandLabel->setText(m_commandName);
    m_keyEdit->setFocus();
}

// Puts the key's name in place of the typed text. After a key without a name, m_key is unchanged,
// so the name of the earlier key comes back. With no key down the text stays as typed.
void CCommandMapDlg::OnKeyEditChange() {
    // Setting the edit's text below notifies again.
    if (m_handlingChange) return;
    m_handlingChange = true;
    if (CaptureKey())
        m_keyEdit->setText(QString::fromLatin1(GameConfig::KeyNameFromVirtualKey(m_key)));
    m_handlingChange = false;
}

// The scan runs upwards and stops at the first code that is down: with 17 and 65 held, 65 is not
// looked at. True means that a held key was found, even if it has no name and m_key was not
// changed.
bool CCommandMapDlg::CaptureKey() {
    for (int code = 0; code < 256; ++code) {
        if (!m_keyboard.IsDown(code)) continue;
        const char* name = GameConfig::KeyNameFromVirtualKey(code);
        if (!name || !*name) {
            m_keyEdit->setText(QString());
        } else {
            m_keyEdit->setText(QString::fromLatin1(name));
            m_key = code;
        }
        return true;
    }
    return false;
}
