#include "launcher/CGraphicsDlg.h"

#include <cstdio>
#include <utility>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "launcher/OkCancelButtons.h"

namespace {

// The two leading blanks sort this line above padded ones such as " 800 x  600 at 32 bits", which
// keeps it at index 0.
const char* const DefaultLine = "  -Default-";

// Modes smaller than this are offered only when they are the desktop's own.
constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 600;

}  // namespace

CGraphicsDlg::CGraphicsDlg(ModeSource modes, QWidget* parent)
    : QDialog(parent), m_modes(std::move(modes)) {
    setWindowTitle(QStringLiteral("Graphics"));
    setModal(true);

    auto* note = new QLabel(
        QStringLiteral(
            "If the selected bit depth is unavailable, a lower value will be tried automatically."),
        this);
    note->setWordWrap(true);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("1019"));
    m_list->setMaxVisibleItems(12);
    m_fullScreenButton = new QRadioButton(QStringLiteral("Full Screen"), this);
    m_fullScreenButton->setObjectName(QStringLiteral("1028"));
    m_windowedButton = new QRadioButton(QStringLiteral("Windowed"), this);
    m_windowedButton->setObjectName(QStringLiteral("1029"));

    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* radios = new QHBoxLayout;
    radios->addWidget(m_fullScreenButton);
    radios->addWidget(m_windowedButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("Screen Resolution and Depth"), this));
    layout->addWidget(m_list);
    layout->addLayout(radios);
    layout->addWidget(buttons);
    setMinimumWidth(320);

    // Only the user's choices arrive here: programmatic selection blocks the signal.
    connect(m_list, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_selected = index; });
}

// Padding to four places makes text order follow the numbers: " 800" sorts before "1024", while a
// bare "800" would sort after it.
QString CGraphicsDlg::ModeLine(int width, int height, int depth) {
    char line[64];
    std::snprintf(line, sizeof line, "%4d x %4d at %d bits", width, height, depth);
    return QString::fromLatin1(line);
}

void CGraphicsDlg::AddLine(const QString& line) {
    // A mode listed at several refresh rates appears once.
    for (const QString& existing : std::as_const(m_lines)) {
        if (existing.startsWith(line, Qt::CaseInsensitive)) return;
    }
    qsizetype at = 0;
    while (at < m_lines.size() && QString::compare(m_lines[at], line, Qt::CaseInsensitive) <= 0)
        ++at;
    m_lines.insert(at, line);
}

void CGraphicsDlg::FillModeList(const platform::DisplayModeList* modes) {
    platform::DisplayModeList queried;
    if (!modes) {
        // Without a mode source the list holds just the default line and, if one is configured,
        // the current mode.
        if (m_modes) queried = m_modes();
        modes = &queried;
    }
    m_lines.clear();
    AddLine(QString::fromLatin1(DefaultLine));
    for (const platform::DisplayMode& mode : modes->modes) {
        // One short side is enough to drop a mode: 1024 by 480 fails on its height.
        if (mode.width < MinimumWidth || mode.height < MinimumHeight) continue;
        if (mode.depth == 32 || mode.depth == 16)
            AddLine(ModeLine(mode.width, mode.height, mode.depth));
    }
    // The desktop's mode is spared the size test but not the depth test.
    if (modes->hasDesktop && (modes->desktop.depth == 32 || modes->desktop.depth == 16))
        AddLine(ModeLine(modes->desktop.width, modes->desktop.height, modes->desktop.depth));

    // A configured mode the display does not list keeps a line of its own, so OK does not
    // replace it with the desktop's mode behind the player's back.
    const bool configured = m_width > 0 && m_height > 0;
    const QString current = ModeLine(m_width, m_height, m_depth);
    if (configured && !m_lines.contains(current)) AddLine(current);

    m_selected = 0;
    if (configured) {
        const qsizetype found = m_lines.indexOf(current);
        if (found >= 0) m_selected = int(found);
    }

    // Clearing and refilling changes the combo box's current index; unblocked, that signal would
    // overwrite the m_selected just worked out.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(m_lines);
}

void CGraphicsDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CGraphicsDlg::OnInitDialog() {
    FillModeList();
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentIndex(m_selected);
    }
    m_fullScreenButton->setChecked(m_fullscreen);
    m_windowedButton->setChecked(!m_fullscreen);
}

void CGraphicsDlg::accept() {
    m_fullscreen = m_fullScreenButton->isChecked();
    int width = 0;
    int height = 0;
    int depth = 0;
    // The default line at index 0 takes the other branch. The number conversions skip the padding,
    // so " 800 x  600 at 32 bits" yields 800, 600 and 32.
    if (m_selected >= 1 && m_selected < m_list->count() &&
        std::sscanf(m_list->itemText(m_selected).toLatin1().constData(), "%d x %d at %d", &width,
                    &height, &depth) == 3) {
        m_width = width;
        m_height = height;
        m_depth = depth;
    } else {
        m_width = 0;
        m_height = 0;
        m_depth = 32;
    }
    QDialog::accept();
}
