#pragma once

#include "TOnKomunikat.h"

#include <QFrame>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QLabel;

/// One oscilloscope channel's row of the all-channels window: colour, visible, baseline position
/// and gain; every change reports to the main window with the row's live-parameter number.
class TFrmUstawieniaWykresu2 : public QFrame
{
public:
    static constexpr int Szerokosc = 493;
    static constexpr int Wysokosc = 41;
    // Events the row fires (sender 3, number = line number).
    static constexpr int Nadawca = 3;
    static constexpr int KodKolor = 41;
    static constexpr int KodWidoczny = 42;
    static constexpr int KodNiewidoczny = 43;
    static constexpr int KodPozycja = 44;
    static constexpr int KodWzmocnienie = 72;

    explicit TFrmUstawieniaWykresu2(QWidget* parent = nullptr);

    /// While set, no change reports anything (the main window fills the row).
    bool aktualizacja = false;
    int numerLinii = 0;
    TOnKomunikat OnKomunikat;
    /// The colour dialog: the chosen colour (Windows colour value), nothing when cancelled.
    std::function<std::optional<int>(int biezacy)> wyborKoloru;

    void UstawKolor(int kolor);
    int Kolor() const { return m_kolor; }
    /// Labels: name, Y position in %, gain, visible.
    void UstawEtykiety(const QString& nazwa, const QString& pozycja, const QString& wzmocnienie,
                       const QString& widoczny);

    QPushButton* pnlColor = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QSpinBox* cspinPozycja = nullptr;
    QSpinBox* cspinWzmocnienie = nullptr;
    QLineEdit* edtNazwa = nullptr;

    void pnlColorClick();
    void CheckBox1Click();
    void cspinPozycjaChange();
    void cspinWzmocnienieChange();

private:
    void Zglos(int kod, int wartosc);

    int m_kolor = 0;
    QLabel* m_etykietaNazwy = nullptr;
    QLabel* m_etykietaPozycji = nullptr;
    QLabel* m_etykietaWzmocnienia = nullptr;
};
