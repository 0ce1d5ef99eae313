#pragma once

#include "TOnKomunikat.h"

#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
struct wykres;

/// The controls of one oscilloscope channel's settings, alike in the all-channels window's rows
/// and in the one-channel window: how a channel fills them and what each change reports to the
/// main window (ZdarzenieKontrolki, number = the line number).
class KontrolkiKanalu
{
public:
    static constexpr int PozycjaMin = 1;
    static constexpr int PozycjaMax = 99;
    static constexpr int WzmocnienieMin = 1;
    static constexpr int WzmocnienieMax = 20;

    virtual ~KontrolkiKanalu() = default;

    /// While set, no change reports anything (the main window fills the controls).
    bool aktualizacja = false;
    int numerLinii = 0;
    TOnKomunikat OnKomunikat;
    /// The colour dialog: the chosen colour (Windows colour value), nothing when cancelled.
    std::function<std::optional<int>(int biezacy)> wyborKoloru;

    void UstawKolor(int kolor);
    int Kolor() const { return m_kolor; }
    /// Fills every control from the channel with the updating flag set: the position only in the
    /// manual arrangement (else 0 and disabled), the gain cut to a whole number.
    void Wypelnij(int numer, const QString& nazwa, const wykres& kanal, bool reczne);

protected:
    /// A caption of the channel's controls, its text given by the language module through its Tag.
    static QLabel* Etykieta(QWidget* rodzic, const char* nazwa, int tag);

    /// Ties the controls' changes to their events; the owner of the controls is their context.
    void Polacz(QAbstractButton* kolor, QCheckBox* widoczny, QSpinBox* pozycja, QSpinBox* wzmocnienie,
                QLineEdit* nazwa);

private:
    void Zglos(int kod, int wartosc);
    void WybierzKolor();
    void ZglosWidocznosc();
    void ZglosPozycje();
    void ZglosWzmocnienie();

    int m_kolor = 0;
    QAbstractButton* m_przyciskKoloru = nullptr;
    QCheckBox* m_widoczny = nullptr;
    QSpinBox* m_pozycja = nullptr;
    QSpinBox* m_wzmocnienie = nullptr;
    QLineEdit* m_nazwa = nullptr;
};
