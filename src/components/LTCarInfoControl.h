#pragma once

#include "TOnKomunikat.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// One labelled field of the car-information page: a label with a drop-down list or an edit
/// box and an optional "..." button. User edits report ZdarzenieKontrolki::TekstInformacjiAuta;
/// a choice in the list reports the chosen make's id first (ListaInformacjiAuta).
class LTCarInfoControl : public QFrame
{
public:
    static constexpr int MinimalnyRozmiarCzcionki = 8;

    /// Kinds: 0 list, 1 edit box, 2 list and button, 3 edit box and button.
    enum Rodzaj { Lista = 0, Edycja = 1, ListaIPrzycisk = 2, EdycjaIPrzycisk = 3 };

    explicit LTCarInfoControl(QWidget* parent = nullptr);
    ~LTCarInfoControl() override;

    /// Field number 1..9 and kind; the component is named "LTCarInfo" + number.
    void Setup(int rodzaj, int numer);
    /// The selected list item's text, empty when none is selected.
    QString GetText() const;
    /// Locked fields take no input.
    void SetEnabled(bool zablokowany);
    void SetLayout(int rozmiarCzcionki, int szerokoscEtykiety, int szerokoscPola);
    void SetCaption(const QString& tekst);

    int Rodzaj() const { return m_rodzaj; }
    int Numer() const { return m_numer; }
    QString Etykieta() const;
    /// Off for the model list: choosing a model reports the edit, not a chosen make.
    void UstawZdarzeniaListy(bool wlaczone) { m_zdarzeniaListy = wlaczone; }
    /// Set by the main window while it fills the field, so no event follows.
    void UstawAktualizacje(bool trwa) { m_aktualizacja = trwa; }
    bool Aktualizacja() const { return m_aktualizacja; }

    /// The list's items carry the make id as their data.
    QComboBox* ListaRozwijana() const { return m_lista; }
    QLineEdit* PoleEdycji() const { return m_edycja; }
    QPushButton* Przycisk() const { return m_przycisk; }

    void DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane,
                       int dlugosc);

    TOnKomunikat OnKomunikat;

private:
    void ListaWybrana(int pozycja);
    void TekstZmieniony();

    QWidget* m_pole = nullptr;
    QWidget* m_panelPrzycisku = nullptr;
    QLabel* m_etykieta = nullptr;
    int m_rodzaj = Lista;
    bool m_zdarzeniaListy = true;
    QComboBox* m_lista = nullptr;
    bool m_aktualizacja = false;
    int m_numer = 0;
    QLineEdit* m_edycja = nullptr;
    QPushButton* m_przycisk = nullptr;
};
