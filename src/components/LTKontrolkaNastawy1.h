#pragma once

#include "ListaOdroczona.h"
#include "TNastawa.h"
#include "TOnKomunikat.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class QComboBox;
class Zegar;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

/// Shows and edits one controller setting on one line: its name, then a list of its options or a
/// value box stepped by arrows, and optionally a "..." button that asks for a window with more
/// settings. It edits its own copy of the setting and reports every change as an event of the
/// controls through OnKomunikat; the main window sends the command and pushes values back.
class LTKontrolkaNastawy1 : public QWidget
{
    Q_OBJECT
public:
    /// The object name is this followed by the setting address; windows find editors by it.
    static inline const QString PrefiksNazwy = QStringLiteral("LtKontrolkaNastawy");

    /// Kind 0, an empty copy, no partner and no closure. Without a layout in the parent the editor
    /// fills the parent.
    explicit LTKontrolkaNastawy1(QWidget* parent = nullptr);
    ~LTKontrolkaNastawy1() override;

    /// Takes the copy and the kind (0 list; 1 value box with arrows; 2 read-only value box;
    /// 3 list and "..." enabled only on the first option; 4 list and "..."; 5 value box, arrows
    /// and "...") and shows them. Another setting than before leaves the label empty until the
    /// translation names it.
    void UstawNastawe(int rodzaj, const TNastawa& nastawa);
    /// A new raw value from outside; reports nothing.
    void UstawWartosc(int wartosc);
    /// Shows the copy's value again; hides the editor when the controller lacks the setting and
    /// shows it again when the setting has come since (an editor hidden by its owner stays hidden).
    void Odswiez();
    /// Locking disables the list, the value box and the arrows and enables "..."; unlocking
    /// enables all four and applies the copy again (limits, value).
    void Zablokuj(bool zablokuj);
    /// Font size, label width and value width.
    void UstawRozmiar(int rozmiarCzcionki, int szerokoscEtykiety, int szerokoscWartosci);
    void UstawNazwe(const QString& tekst);
    /// The pixel width of the caption in the label's font at this size.
    int SzerokoscNazwy(int rozmiarCzcionki) const;
    /// The width at which the label column and the value show whole: a list the width of its
    /// longest option, with the line's other controls beside it.
    int SzerokoscPotrzebna() const;
    void UstawPodpowiedzPrzycisku(const QString& tekst);
    int Numer() const { return m_nastawa.Address; }
    int Rodzaj() const { return m_rodzaj; }
    /// The "..." button's panel in red, or back to the button face colour.
    void Podswietl(bool podswietl);
    void WlaczPrzycisk(bool wlacz);
    void DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane);

    /// The copy; the main window and the hosting windows read it and set its limits directly.
    TNastawa& Nastawa() { return m_nastawa; }
    const TNastawa& Nastawa() const { return m_nastawa; }
    /// Settings 36 and 44 hold each other: stepping one moves the other's limit.
    void UstawPartnera(LTKontrolkaNastawy1* partner) { m_partner = partner; }
    LTKontrolkaNastawy1* Partner() const { return m_partner; }
    /// The option list the language module fills; each entry holds its option index.
    QComboBox* Lista() const { return m_lista; }

    /// The wait after a key release runs on this clock from now on (the wall clock until then).
    void UstawZegar(Zegar& zegar);

    TOnKomunikat OnKomunikat;

    /// One line as high as its list or value box, as wide as its label, value and button, so
    /// that a layout gives the editor room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setVisible(bool widoczna) override;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;

private:
    /// The height of the editor's line: its tallest control and the spacing.
    int wysokoscLinii() const;
    void KrokStrzalki(int n);
    void WyborZListy(int pozycja);
    void KlawiszWPolu(int klawisz);
    void ZmianaFokusu(QWidget* stary, QWidget* nowy);
    void PokazWartosc();
    void Rozmiesc();
    void Zglos(int kod, int numer, int wartosc);
    void UkryjBezNastawy();
    /// The key-release timer's handler: reports the value once for every release it waited on.
    void ZglosZwolnienia();

    // True while the editor moves its own arrows, so that the move reports nothing.
    bool m_blokadaZdarzen = false;
    // True while the editor is hidden because the controller lacks its setting.
    bool m_ukrytaBezNastawy = false;
    int m_rodzaj = 0;
    // The arrows' position; a click proposes one step from it.
    int m_pozycjaStrzalek = 0;
    QPointer<LTKontrolkaNastawy1> m_partner;
    TNastawa m_nastawa;

    QLabel* m_etykieta;
    QWidget* m_panelListy;
    QWidget* m_panelStrzalek;
    QWidget* m_panelPrzycisku;
    ListaOdroczona* m_lista;
    QLineEdit* m_pole;
    QToolButton* m_strzalkaLewo;
    QToolButton* m_strzalkaPrawo;
    QPushButton* m_przycisk;

    int m_szerokoscEtykiety = 150;
    int m_szerokoscPrzycisku = 20;
    int m_szerokoscWartosci = 120;

    // Event 2 follows a key release after a short wait, once per release.
    QTimer m_tmrZwolnienie;
    int m_zwolnienia = 0;
};
