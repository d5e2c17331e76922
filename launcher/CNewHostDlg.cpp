/*
 * Collects a host name and port in a modal dialog and lets OK through only when both pass their
 * checks. Before the first show the members are the source: OnInitDialog then fills the edits from
 * them or from the placeholders. After that, each change of an edit is written back to its member,
 * which accept checks and the getters return. SetEditMode and SetHost therefore have to be called
 * before the dialog is shown.
 */
#include "launcher/CNewHostDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "launcher/LauncherMessageBox.h"
#include "launcher/OkCancelButtons.h"
#include "platform/http/HttpAddress.h"

CNewHostDlg::CNewHostDlg(QWidget* parent) : QDialog(parent) {
    setModal(true);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("1040"));
    m_portEdit = new QLineEdit(this);
    m_portEdit->setObjectName(QStringLiteral("1041"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_nameEdit);
    form->addRow(QStringLiteral("Port:"), m_portEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
    setMinimumWidth(280);

    // The members always hold what the edits show.
    connect(m_nameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_name = text; });
    connect(m_portEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_portText = text; });
}

void CNewHostDlg::SetHost(const QString& name, int port) {
    m_name = name;
    m_portText = QString::number(port);
}

void CNewHostDlg::showEvent(QShowEvent* event) {
    // Show events come again when a hidden dialog is shown once more; the flag keeps a second one
    // from overwriting typed text.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CNewHostDlg::OnInitDialog() {
    if (m_editMode) {
        setWindowTitle(QStringLiteral("Edit Host"));
        // setText fires textChanged, whose handler assigns the member, so the edits are given
        // copies and not the members being written.
        const QString name = m_name;
        const QString port = m_portText;
        m_nameEdit->setText(name);
        m_portEdit->setText(port);
    } else {
        setWindowTitle(QStringLiteral("New Host"));
        // The placeholders are set as real text, so textChanged also stores "Hostname_or_IP" and
        // "5012" in the members.
        m_nameEdit->setText(QString::fromLatin1(NamePlaceholder));
        m_portEdit->setText(QString::fromLatin1(PortPlaceholder));
    }
    m_nameEdit->setFocus();
}

bool CNewHostDlg::IsValidHost(const QString& name) {
    // The empty test comes first because front() needs a character; 127 characters pass, 128 do
    // not.
    if (name.isEmpty() || name.size() > 127 || name.front() == QLatin1Char('-')) return false;
    for (const QChar c : name) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             c == QLatin1Char('.') || c == QLatin1Char('_') ||
                             c == QLatin1Char('-');
        if (!allowed) return false;
    }
    return true;
}

void CNewHostDlg::accept() {
    if (!IsValidHost(m_name)) {
        ShowMessageBox(this, QStringLiteral("Invalid Host"),
                       QStringLiteral("The host name or address may hold only letters, digits, "
                                      "'.', '_' and '-', may not begin with '-', and has at most "
                                      "127 characters."));
        m_nameEdit->setFocus();
        // Returning without QDialog::accept keeps the dialog open with the text intact.
        return;
    }
    if (!platform::ParsePort(m_portText.toStdString())) {
        ShowMessageBox(this, QStringLiteral("Invalid Port"),
                       QStringLiteral("The port must be a number from 1 to 65535."));
        m_portEdit->setFocus();
        return;
    }
    QDialog::accept();
}
