#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The host entry dialog of the multiplayer dialog's direct host list: a host name or
// address and a port, for a new host ("New Host") or an edited one ("Edit Host"). OK
// accepts only a host of [A-Za-z0-9._-] that does not begin with '-' and a port 1..65535.
class CNewHostDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* NamePlaceholder = "Hostname_or_IP";
    static constexpr const char* PortPlaceholder = "5012";

    explicit CNewHostDlg(QWidget* parent = nullptr);

    void SetEditMode(bool editMode) { m_editMode = editMode; }
    // The host to edit: the name and the port written in decimal.
    void SetHost(const QString& name, int port);
    QString GetName() const { return m_name; }
    QString GetPortText() const { return m_portText; }

    // A host as the dialog accepts it (also what the game is started with).
    static bool IsValidHost(const QString& name);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    bool m_editMode = false;
    QString m_name;
    QString m_portText;
    bool m_initialised = false;
    QLineEdit* m_nameEdit;
    QLineEdit* m_portEdit;
};
