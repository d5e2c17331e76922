/*
 * Shows two volumes and a mute flag in widgets and takes them back only on OK. The caller sets the
 * values before the first show, which copies them into the sliders and the box. accept copies the
 * widgets back, so closing the dialog without it leaves the values as they were set.
 */
#include "launcher/CAudioDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "launcher/OkCancelButtons.h"
#include "launcher/SliderPosition.h"

namespace {

QSlider* MakeVolumeSlider(QWidget* parent, const char* id) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(id));
    slider->setRange(0, 100);
    slider->setPageStep(10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    return slider;
}

}  // namespace

CAudioDlg::CAudioDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Audio"));
    setModal(true);

    m_mute = new QCheckBox(QStringLiteral("Music Mute"), this);
    m_mute->setObjectName(QStringLiteral("1026"));
    m_music = MakeVolumeSlider(this, "1009");
    m_effects = MakeVolumeSlider(this, "1010");

    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mute);
    layout->addWidget(new QLabel(QStringLiteral("Music Volume"), this));
    layout->addWidget(m_music);
    layout->addWidget(new QLabel(QStringLiteral("Effects Volume"), this));
    layout->addWidget(m_effects);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void CAudioDlg::showEvent(QShowEvent* event) {
    // A window gets a show event each time it is shown again; only the first may load the widgets,
    // or slider moves not yet accepted would be lost.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CAudioDlg::OnInitDialog() {
    m_music->setValue(SliderPosition(m_musicVolume));
    m_effects->setValue(SliderPosition(m_effectsVolume));
    m_mute->setChecked(m_musicMuted);
}

// A slider at 35 is stored as 0.35; the slider range of 0 to 100 keeps both volumes within 0 to 1.
void CAudioDlg::accept() {
    m_musicVolume = m_music->value() * 0.01f;
    m_effectsVolume = m_effects->value() * 0.01f;
    m_musicMuted = m_mute->isChecked();
    QDialog::accept();
}
