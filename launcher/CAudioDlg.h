#pragma once

#include <QDialog>

class QCheckBox;
class QSlider;

// The "Audio" dialog: music volume, effects volume (0..1, shown as trackbars 0..100) and
// the music mute box. The values are read back after OK.
class CAudioDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAudioDlg(QWidget* parent = nullptr);

    void SetMusicVolume(float volume) { m_musicVolume = volume; }
    float GetMusicVolume() const { return m_musicVolume; }
    void SetEffectsVolume(float volume) { m_effectsVolume = volume; }
    float GetEffectsVolume() const { return m_effectsVolume; }
    void SetMusicMuted(bool muted) { m_musicMuted = muted; }
    bool IsMusicMuted() const { return m_musicMuted; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    float m_musicVolume = 0.0f;
    float m_effectsVolume = 0.0f;
    bool m_musicMuted = false;
    QCheckBox* m_mute;
    QSlider* m_music;
    QSlider* m_effects;
    bool m_initialised = false;
};
