#pragma once

#include "SterownikInformacje.h"
#include "StronaOkna.h"
#include "TOnKomunikat.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class LTCarInfoControl;
class LTKontrolkaNastawy1;
class MarkiIModele;
class QComboBox;
class QLabel;
class QTextEdit;
class QWidget;
class TModulJezyka;
class TSilnikAplikacji;
class Zegar;

/// The car-parameters page: the car-information fields with the makes and models and their
/// write to the controller a while after the last edit, the working times with the service
/// interval, the free note, and the nozzle-diameter panel beside the fields.
class StronaParametrowAuta : public QObject, public StronaOkna
{
public:
    /// What the page asks of the main window.
    struct Okno
    {
        /// An engine command with sender 0, with the bytes where it carries some.
        std::function<void(int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc)> wyslij;
        /// The fields' events (sender 3), which the window hands back to the page.
        TOnKomunikat zdarzenie;
        /// A setting editor by its address; null when there is none.
        std::function<LTKontrolkaNastawy1*(int adres)> edytor;
        /// The side panel's last layout measures: font size, label width, edit width.
        std::function<std::array<int, 3>()> miaryUkladu;
        /// Holds (true) or lets go the window's repaints while many fields change.
        std::function<void(bool zablokuj)> zablokujOdswiezanie;
        /// The program's "No connection with controller" notice.
        std::function<void()> brakPolaczenia;
    };

    /// The kilometres a working hour on gas stands for in the service interval.
    static constexpr int KmNaGodzinePracy = 50;

    /// Builds the fields' panels, the nozzle-diameter panel and the service-interval list into
    /// the page and fills the list; the write timer runs on `zegar`.
    StronaParametrowAuta(QWidget* strona, TSilnikAplikacji& silnik, TModulJezyka& jezyk, const MarkiIModele& marki,
                         Zegar& zegar, Okno okno);

    /// The car-information fields, then the working-time box and the note (once at start,
    /// after the setting editors).
    void UtworzPola();
    /// Frees the fields; the write timer stops with them.
    void UsunPola();
    /// The car-information fields in creation order.
    const std::vector<LTCarInfoControl*>& Pola() const { return m_pola; }
    /// The panel that hosts the nozzle-diameter editor (setting 11).
    QWidget* PanelDyszy() const { return m_pnlSrednicaDyszy; }
    /// Sends the fields to the controller a while after their last edit.
    const QTimer& TimerZapisu() const { return m_tmrZapis; }

    /// The built-in makes into the makes' list.
    void WypelnijMarki();
    /// The make and model the fields show, for default file names.
    std::pair<QString, QString> MarkaIModel() const;

    /// A field was edited: the write is due once the edits stop.
    void InformacjeZmienione();
    /// A make was chosen: the models' list takes that make's models.
    void MarkaWybrana(int idMarki);
    /// The car information the controller sent (value 1) or a file holds (value 2).
    void InformacjeAutaOdczytane(int value, const std::uint8_t* data, int length);
    /// The settings were read: the working times and the service interval, the fields unlocked.
    void NastawyOdczytane();
    /// Locks (true) or unlocks the car-information fields.
    void UstawKontrolkiNastaw(bool zablokuj);
    /// The working times and the time to service from the controller's information.
    void AktualizujCzasPracy();

    /// The layout: the nozzle diameter takes half the fields' width.
    void DopasujSrednicaDyszy();
    /// The layout: the fields take the side panel's font size and column widths.
    void UlozPola(int rozmiarCzcionki, int szerokoscEtykiety, int szerokoscPola);
    /// The page was brought to the front.
    void Pokazana() override;
    /// The language changed: the list's own first entry.
    void JezykZmieniony() override;

private:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void Zbuduj();
    void WypelnijCzasDoPrzegladu();
    void ZapiszInformacjeAuta();
    /// The fields show this car-information text (a block's nine texts), makes and models the
    /// built-in lists lack included.
    void PokazInformacjeAuta(const QString& tekst);
    /// An edit with no controller: the fields show the car information again, with the notice.
    void CofnijBezPolaczenia();
    void tmrInformacjeAutaZapisTimer();
    void cbxCzasDoPrzegladuChange();
    void Memo1Change();
    /// The note the engine's data carry (the page follows the engine's announcements).
    void UstawNotatke(const QString& tekst);
    LTCarInfoControl* UtworzInformacjeAuta(int styl, int rodzaj, QWidget* rodzic);

    QWidget* m_strona;
    TSilnikAplikacji& m_silnik;
    TModulJezyka& m_jezyk;
    const MarkiIModele& m_marki;
    Okno m_okno;
    QTimer m_tmrZapis;
    std::vector<LTCarInfoControl*> m_pola;
    QWidget* m_grdpnlParametryG1 = nullptr;
    std::array<QWidget*, 8> m_pInfo{};  // pInfo1 .. pInfo8
    QWidget* m_pnlReduktor = nullptr;
    QWidget* m_pnlSrednicaDyszy = nullptr;
    QComboBox* m_cbxCzasDoPrzegladu = nullptr;
    QLabel* m_lblPracaGaz = nullptr;
    QLabel* m_lblPracaBenzyna = nullptr;
    QLabel* m_lblCzasDoPrzegladu = nullptr;
    QTextEdit* m_memo = nullptr;
    CzasPracy m_czasPracyGazu;
    bool m_cofniecieCzeka = false;  // an edit without a controller is about to be put back
};
