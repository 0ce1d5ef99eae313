#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class ProgramSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;

/// The program settings window: window memory, error sound, update check and new-firmware
/// message switches (each stored at once), the three map chart colours and the three folders
/// (taken over by the main window when the window closes).
class TFrmUstawieniaProgramu : public QDialog
{
public:
    explicit TFrmUstawieniaProgramu(ProgramSettings& ustawienia, QWidget* owner = nullptr);

    /// The colours "Default settings" restores: petrol, gas, difference (0x00BBGGRR).
    static constexpr std::array<int, 3> DomyslneKolory{255, 0xFF0000, 0xA600};

    /// A colour panel's colour (0x00BBGGRR); 0 petrol, 1 gas, 2 difference.
    int Kolor(int panel) const { return m_kolory[static_cast<std::size_t>(panel)]; }
    void UstawKolor(int panel, int kolor);
    /// A colour panel clicked: the colour dialog with the panel's colour.
    void KliknijKolor(int panel);
    /// A folder button clicked: 0 settings, 1 oscilloscope, 2 pictures.
    void KliknijFolder(int pole);
    void BitBtn1Click();
    bool FolderyZmienione() const { return m_folderyZmienione; }

    /// Run the colour and folder dialogs; tests stand in for them.
    std::function<std::optional<QColor>(const QColor& poczatkowy)> WybierzKolor;
    std::function<QString(const QString& poczatkowy)> WybierzFolder;

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QWidget* pnlAktualizacjaInternet = nullptr;
    /// pnlWykresBenzyna, pnlWykresGaz, pnlKolorRoznica.
    std::array<QPushButton*, 3> PanelKolorow{};
    QLineEdit* edtSciezkaZapisuUstawien = nullptr;
    QLineEdit* edtSciezkaZapisuOscyloskopu = nullptr;
    QLineEdit* edtSciezkaScreenow = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void FormShow();
    void Przelacznik(QCheckBox* pole, const char* wartosc, bool zaznaczony);

    ProgramSettings& m_ustawienia;
    std::array<int, 3> m_kolory{};
    bool m_ladowanie = false;
    bool m_folderyZmienione = false;
};
