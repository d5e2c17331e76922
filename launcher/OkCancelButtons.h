#pragma once

class QDialog;
class QDialogButtonBox;

// The button row at the foot of the settings dialogs: OK (control 1, the default button)
// accepts the dialog and Cancel (control 2) rejects it; each button's object name is its
// control id. The row belongs to `dialog`; the caller places it in the layout.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);
