#pragma once

#include "StronaOkna.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class LTKontrolkaNastawy1;
class QPushButton;
class QHBoxLayout;
class QTextEdit;
class QWidget;
class TModulJezyka;
struct TNastawa;

/// The settings page: the panels the setting editors are placed in, the hint of the editor in
/// focus, the factory-settings button and the OBD connection group.
class StronaNastaw : public QObject, public StronaOkna
{
public:
    /// What the page asks of the main window.
    struct Okno
    {
        /// An engine command with sender 0.
        std::function<void(int kod)> wyslij;
        /// Whether a controller is connected.
        std::function<bool()> polaczony;
        /// The warning that no controller is connected.
        std::function<void()> brakPolaczenia;
        /// The window's language; null before it is loaded.
        std::function<TModulJezyka*()> jezyk;
        /// A setting editor by its address; null when there is none.
        std::function<LTKontrolkaNastawy1*(int adres)> edytor;
        /// A copy of a setting as the engine holds it.
        std::function<TNastawa(int adres)> nastawa;
    };

    /// Builds the editor panels, the hint and the OBD connection group into the page.
    StronaNastaw(QWidget* strona, Okno okno);

    /// The OBD connection group, hidden (once at start, after the setting editors).
    void UtworzGrupePolaczeniaObd();
    /// The factory-settings button at the page's foot, beside the hint (once at start, with
    /// the language loaded).
    void UtworzPrzyciskFabryczny();
    /// Shares the page's width between the two columns of editors by what each needs to show
    /// its names and values whole (after the editors took their sizes).
    void DopasujKolumny();
    /// Whether the page holds its editors whole as they are now sized: the two columns side by
    /// side, and each column's lines above the hint.
    bool MiesciEdytory() const;

    // The panels the window places the setting editors in.
    QWidget* UstawieniaAuta() const { return m_grdpnlUstawieniaAuta; }
    QWidget* KonfiguracjaInstalacji() const { return m_grdpnlKonfiguracjaInstalacji; }
    QWidget* Adaptacja() const { return m_pnlAdaptacja; }
    QWidget* PrzelaczenieGaz() const { return m_grdpnlPrzelaczenieGaz; }
    QWidget* PrzelaczenieBenzyna() const { return m_grdpnlPrzelaczenieBenzyna; }

    /// Of the two adaptation editors, the one the algorithm (setting 63's value `algorytm`) uses is
    /// shown: the leaning one only where the controller has it.
    void UstawWidocznoscNastawAdaptacji(int algorytm);
    /// The hint of the editor that took the focus; an empty text clears it.
    void PokazPodpowiedz(const QString& tekst);
    void CzyscPodpowiedz();
    /// The focus goes to the hint, so an editor that had it stops stepping.
    void FokusNaPodpowiedz();
    /// The page was left.
    void Ukryta() override;
    /// The OBD connection group shown (true) or hidden, as setting 56 says.
    void PolaczenieObd(bool widoczne);
    /// A controller was identified: its factory settings can be restored.
    void PokazPrzyciskFabryczny();
    /// A recording is shown: no factory settings to restore.
    void UkryjPrzyciskFabryczny();
    /// The settings were read: a restore of the factory settings asked for is told done.
    void NastawyOdczytane();

private:
    void Zbuduj();
    void btnNastawyFabryczneClick();
    QString Komunikat(int numer) const;
    /// What a column of editors needs to show them whole: the widest editor's width and the
    /// lines' heights one above the other.
    struct PotrzebaKolumny
    {
        int szerokosc = 0;
        int wysokosc = 0;
    };
    /// The left column's and the right column's needs, visible editors only.
    std::array<PotrzebaKolumny, 2> PotrzebyKolumn() const;

    QWidget* m_strona;
    Okno m_okno;
    QWidget* m_grdpnlUstawieniaAuta = nullptr;
    QWidget* m_grdpnlKonfiguracjaInstalacji = nullptr;
    QWidget* m_pnlAdaptacja = nullptr;
    QWidget* m_grdpnlPrzelaczenieGaz = nullptr;
    QWidget* m_grdpnlPrzelaczenieBenzyna = nullptr;
    QTextEdit* m_rchEdtHint = nullptr;
    QHBoxLayout* m_kolumny = nullptr;
    QWidget* m_gbxUstawieniaPolaczeniaObd = nullptr;
    QPushButton* m_btnNastawyFabryczne = nullptr;
    bool m_przywracanieFabryczne = false;
};
