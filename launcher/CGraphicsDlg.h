#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

#include "platform/display/DisplayModes.h"

class QComboBox;
class QRadioButton;

// The "Graphics" dialog: the screen mode (a line of the mode list, or the desktop's mode)
// and full screen or windowed. The mode is read back after OK; width and height 0 stand
// for the desktop's mode.
class CGraphicsDlg : public QDialog {
    Q_OBJECT

public:
    // Where the display's modes come from (the system's display in the program, a fixed
    // list in tests).
    using ModeSource = std::function<platform::DisplayModeList()>;

    explicit CGraphicsDlg(ModeSource modes, QWidget* parent = nullptr);

    void SetMode(int width, int height, int depth) {
        m_width = width;
        m_height = height;
        m_depth = depth;
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetDepth() const { return m_depth; }
    void SetFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }
    bool IsFullscreen() const { return m_fullscreen; }

    // Fills the list from the mode source (or from `modes` when given) and finds the
    // line of the handed-in mode.
    void FillModeList(const platform::DisplayModeList* modes = nullptr);

    // The text of a mode line: "%4d x %4d at %d bits".
    static QString ModeLine(int width, int height, int depth);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void AddLine(const QString& line);

    ModeSource m_modes;
    int m_selected = 0;
    bool m_fullscreen = false;
    int m_depth = 0;
    int m_width = 0;
    int m_height = 0;
    QStringList m_lines;  // the list's lines, sorted as text
    QComboBox* m_list;
    QRadioButton* m_fullScreenButton;
    QRadioButton* m_windowedButton;
    bool m_initialised = false;
};
