#pragma once

#include <QDialog>
#include <QString>

class KeyboardState;
class QLabel;
class QLineEdit;

// The "Command Mapping" dialog: captures the next key that types into its edit. The key
// taken is the lowest virtual-key code held down at that moment, so Shift or Ctrl held
// while typing a letter is what gets bound.
class CCommandMapDlg : public QDialog {
    Q_OBJECT

public:
    CCommandMapDlg(const KeyboardState& keyboard, QWidget* parent = nullptr);

    // Also sets the initial key: the key whose name equals the command's name (only
    // "pause" has one).
    void SetCommandName(const QString& name);
    // The captured virtual-key code; 0 for none.
    int CapturedKey() const { return m_key; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnKeyEditChange();
    bool CaptureKey();

    const KeyboardState& m_keyboard;
    int m_key = 0;
    QString m_commandName;
    QLabel* m_commandLabel;
    QLineEdit* m_keyEdit;
    bool m_handlingChange = false;
    bool m_initialised = false;
};
