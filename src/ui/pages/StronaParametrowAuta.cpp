#include "StronaParametrowAuta.h"
#include "AdresyNastaw.h"
#include "KomendySilnika.h"

#include "BlokInformacjiAuta.h"
#include "LTCarInfoControl.h"
#include "LTKontrolkaNastawy1.h"
#include "ListaRozwijana.h"
#include "MarkiIModele.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "UkladPaneli.h"
#include "Zegar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

namespace {

// The working-time box and its captions.
constexpr int TagCzasPracy = 101;
constexpr int TagBenzyna = 102;
constexpr int TagGaz = 103;
constexpr int TagDoPrzegladu = 104;
constexpr int TagOkresPrzegladu = 120;

constexpr int TekstPrzegladWylaczony = 38;  // dialog text
constexpr int KmPrzegladow[] = {1000, 2000, 5000, 10000, 15000, 20000};
constexpr int OkresZapisu = 4000;

// Car-information fields: kind, style (0 list, 1 edit box) and the panel's index in pInfo
// (-1: pnlReduktor).
struct OpisInformacji
{
    int rodzaj;
    int styl;
    int panel;
};
constexpr OpisInformacji kInformacje[] = {
    {1, 1, 0}, {2, 0, 1}, {3, 0, 2}, {4, 1, 3}, {5, 1, 4}, {6, 1, 5}, {7, 1, 6}, {9, 1, 7}, {8, 1, -1},
};
constexpr int PoleMarki = 2;
constexpr int PoleModelu = 3;
constexpr int WierszyListy = 20;
// The make id of a list item that shows a make or model text the built-in lists lack.
constexpr int BezIdMarki = -1;

/// Selects the item that shows `tekst`. A text read from a controller or a file that the
/// built-in list lacks becomes an item of its own, so it is shown and written back as it was
/// read: in its place among the sorted makes, at the top of the models (which keep the list's
/// order). Such an item of an earlier read goes first.
void WybierzTekst(QComboBox* lista, const QString& tekst, bool posortowana)
{
    for (int i = lista->count() - 1; i >= 0; --i)
        if (lista->itemData(i).toInt() == BezIdMarki)
            lista->removeItem(i);
    int i = lista->findText(tekst, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 && !tekst.isEmpty()) {
        i = 0;
        while (posortowana && i < lista->count()
               && QString::compare(lista->itemText(i), tekst, Qt::CaseInsensitive) <= 0)
            ++i;
        lista->insertItem(i, tekst, BezIdMarki);
    }
    lista->setCurrentIndex(i);
}

QString CzasTekst(int godziny, int minuty, int sekundy)
{
    return QStringLiteral("%1-%2-%3")
        .arg(godziny, 4, 10, QLatin1Char('0'))
        .arg(minuty, 2, 10, QLatin1Char('0'))
        .arg(sekundy, 2, 10, QLatin1Char('0'));
}

}  // namespace

StronaParametrowAuta::StronaParametrowAuta(QWidget* strona, TSilnikAplikacji& silnik, TModulJezyka& jezyk,
                                           const MarkiIModele& marki, Zegar& zegar, Okno okno)
    : QObject(strona), m_strona(strona), m_silnik(silnik), m_jezyk(jezyk), m_marki(marki), m_okno(std::move(okno))
{
    m_tmrZapis.setInterval(OkresZapisu);
    connect(&m_tmrZapis, &QTimer::timeout, this, [this] { tmrInformacjeAutaZapisTimer(); });
    zegar.Przejmij(m_tmrZapis);
    Zbuduj();
    WypelnijCzasDoPrzegladu();
    m_cbxCzasDoPrzegladu->setCurrentIndex(0);
    // The note shows whatever the engine's data carry (a settings file's or a recording's);
    // the engine may outlive the page.
    silnik.ObserwujStan([strona = QPointer<StronaParametrowAuta>(this)](StanAplikacji::Zmiana zmiana) {
        if (zmiana == StanAplikacji::Zmiana::Notatka && strona)
            strona->UstawNotatke(strona->m_silnik.NotatkaUstawien());
    });
}

void StronaParametrowAuta::Zbuduj()
{
    // The car-information fields' panels and the nozzle diameter beside them.
    m_grdpnlParametryG1 = UtworzPanel(m_strona, "grdpnlParametryG1");
    m_strona->layout()->addWidget(m_grdpnlParametryG1);
    for (std::size_t i = 0; i < m_pInfo.size(); ++i) {
        const QByteArray nazwa = "pInfo" + QByteArray::number(static_cast<int>(i + 1));
        m_pInfo[i] = UtworzPanel(m_grdpnlParametryG1, nazwa.constData());
        m_grdpnlParametryG1->layout()->addWidget(m_pInfo[i]);
    }
    m_pnlReduktor = UtworzPanel(m_grdpnlParametryG1, "pnlReduktor");
    m_grdpnlParametryG1->layout()->addWidget(m_pnlReduktor);
    m_pnlSrednicaDyszy = UtworzPanel(m_grdpnlParametryG1, "pnlSrednicaDyszy");
    m_grdpnlParametryG1->layout()->addWidget(m_pnlSrednicaDyszy);
    // The nozzle diameter's panel follows the fields' width whenever they are laid out.
    m_grdpnlParametryG1->installEventFilter(this);
    // The service-interval list goes into the working-time box (UtworzPola).
    m_cbxCzasDoPrzegladu = new QComboBox(m_strona);
    m_cbxCzasDoPrzegladu->setObjectName(QStringLiteral("cbxCzasDoPrzegladu"));
    static_cast<QVBoxLayout*>(m_strona->layout())->addStretch(1);
    connect(m_cbxCzasDoPrzegladu, &QComboBox::activated, this, [this](int) { cbxCzasDoPrzegladuChange(); });
}

void StronaParametrowAuta::UtworzPola()
{
    for (const auto& i : kInformacje) {
        LTCarInfoControl* c = UtworzInformacjeAuta(
            i.styl, i.rodzaj, i.panel < 0 ? m_pnlReduktor : m_pInfo[static_cast<std::size_t>(i.panel)]);
        // A chosen model must not count as a chosen make: that would refill the model list and
        // take the user's choice away.
        if (i.rodzaj == PoleModelu)
            c->UstawZdarzeniaListy(false);
    }

    // Working times and the service interval: a box titled by its Tag, each value beside its
    // caption (the captions given here show until the first translation).
    auto* czasy = new QGroupBox(QStringLiteral("Working time <HH>-<MM>-<SS>"), m_strona);
    czasy->setObjectName(QStringLiteral("gbxCzasPracy"));
    czasy->setProperty("Tag", TagCzasPracy);
    auto* siatka = new QGridLayout(czasy);
    int wiersze = 0;
    const auto wiersz = [czasy, siatka, &wiersze](const char* nazwaPodpisu, int tag, const char* podpis,
                                                  QWidget* wartosc) {
        auto* l = new QLabel(QString::fromLatin1(podpis), czasy);
        l->setObjectName(QString::fromLatin1(nazwaPodpisu));
        l->setProperty("Tag", tag);
        siatka->addWidget(l, wiersze, 0);
        siatka->addWidget(wartosc, wiersze, 1);
        ++wiersze;
    };
    const auto wartosc = [czasy](const char* nazwa) {
        auto* l = new QLabel(QStringLiteral("-"), czasy);
        l->setObjectName(QString::fromLatin1(nazwa));
        return l;
    };
    m_lblPracaBenzyna = wartosc("lblPracaBenzyna");
    m_lblPracaGaz = wartosc("lblPracaGaz");
    m_lblCzasDoPrzegladu = wartosc("lblCzasDoPrzegldu");
    wiersz("lblPodpisBenzyna", TagBenzyna, "Petrol", m_lblPracaBenzyna);
    wiersz("lblPodpisGaz", TagGaz, "Gas", m_lblPracaGaz);
    wiersz("lblPodpisDoPrzegladu", TagDoPrzegladu, "Time to service", m_lblCzasDoPrzegladu);
    wiersz("lblPodpisPrzegladu", TagOkresPrzegladu, "Service interval [km]", m_cbxCzasDoPrzegladu);
    siatka->setColumnStretch(1, 1);
    if (auto* pionowy = qobject_cast<QVBoxLayout*>(m_strona->layout()))
        pionowy->insertWidget(pionowy->indexOf(m_grdpnlParametryG1) + 1, czasy);

    // The free note at the page's foot.
    m_memo = new QTextEdit(m_strona);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAcceptRichText(false);
    m_memo->setMaximumHeight(80);
    m_strona->layout()->addWidget(m_memo);
    connect(m_memo, &QTextEdit::textChanged, this, [this] { Memo1Change(); });
}

LTCarInfoControl* StronaParametrowAuta::UtworzInformacjeAuta(int styl, int rodzaj, QWidget* rodzic)
{
    // The field fills its panel; widths come from the layout.
    auto* c = new LTCarInfoControl(rodzic);
    c->Setup(styl, rodzaj);
    if (styl == LTCarInfoControl::Lista)
        ListaRozwijana::UstawWiersze(c->ListaRozwijana(), WierszyListy);
    c->OnKomunikat = m_okno.zdarzenie;
    rodzic->layout()->addWidget(c);
    m_pola.push_back(c);
    return c;
}

void StronaParametrowAuta::UsunPola()
{
    m_tmrZapis.stop();
    for (LTCarInfoControl* c : m_pola)
        delete c;
    m_pola.clear();
}

void StronaParametrowAuta::WypelnijCzasDoPrzegladu()
{
    m_cbxCzasDoPrzegladu->clear();
    m_cbxCzasDoPrzegladu->addItem(m_jezyk.TekstDialogu(TekstPrzegladWylaczony), 0);
    for (int km : KmPrzegladow)
        m_cbxCzasDoPrzegladu->addItem(QString::number(km), km);
}

void StronaParametrowAuta::JezykZmieniony()
{
    // The service-interval list's first entry ("no service") is the page's own text.
    if (m_cbxCzasDoPrzegladu->count() > 0)
        m_cbxCzasDoPrzegladu->setItemText(0, m_jezyk.TekstDialogu(TekstPrzegladWylaczony));
}

void StronaParametrowAuta::WypelnijMarki()
{
    for (LTCarInfoControl* pole : m_pola) {
        if (pole->Numer() == PoleMarki) {
            pole->UstawAktualizacje(true);
            m_marki.WypelnijMarki(pole->ListaRozwijana());
            MarkiIModele::Sortuj(pole->ListaRozwijana());
            pole->UstawAktualizacje(false);
        }
    }
}

std::pair<QString, QString> StronaParametrowAuta::MarkaIModel() const
{
    QString marka, model;
    for (LTCarInfoControl* pole : m_pola) {
        if (pole->Numer() == PoleMarki)
            marka = pole->GetText();
        else if (pole->Numer() == PoleModelu)
            model = pole->GetText();
    }
    return {marka, model};
}

// ---------------------------------------------------------------------------------------------
// Car information

void StronaParametrowAuta::InformacjeZmienione()
{
    if (m_silnik.CzyPolaczony()) {
        m_tmrZapis.start();
        return;
    }
    // Without a controller the edit has nowhere to go, and the next connection would show the
    // controller's texts over it: the user is told at once and the fields show the car
    // information again. The field is still inside its own event, so that comes after it.
    m_tmrZapis.stop();
    if (!m_cofniecieCzeka) {
        m_cofniecieCzeka = true;
        QMetaObject::invokeMethod(
            this, [this] { CofnijBezPolaczenia(); }, Qt::QueuedConnection);
    }
}

void StronaParametrowAuta::CofnijBezPolaczenia()
{
    m_cofniecieCzeka = false;
    PokazInformacjeAuta(BlokInformacjiAuta::TekstBloku(m_silnik.KopiaInformacjiAuta()));
    m_okno.brakPolaczenia();
}

void StronaParametrowAuta::MarkaWybrana(int idMarki)
{
    for (LTCarInfoControl* pole : m_pola) {
        if (pole->Numer() == PoleModelu) {
            pole->UstawAktualizacje(true);
            m_marki.WypelnijModele(pole->ListaRozwijana(), idMarki);
            // A filled list would show its first model as chosen, and the write that follows
            // the make would store a model the user never picked.
            pole->ListaRozwijana()->setCurrentIndex(-1);
            pole->UstawAktualizacje(false);
        }
    }
}

void StronaParametrowAuta::InformacjeAutaOdczytane(int value, const std::uint8_t* data, int length)
{
    QString tekst;
    const std::span<const std::uint8_t> dane(data, data ? static_cast<std::size_t>(std::max(0, length)) : 0);
    if (value == 1) {
        // A short reply gives what it has; nothing past its end is read.
        constexpr std::size_t Poczatek = 6;
        if (dane.size() > Poczatek)
            tekst = BlokInformacjiAuta::TekstBloku(
                dane.subspan(Poczatek, std::min<std::size_t>(BlokInformacjiAuta::Rozmiar, dane.size() - Poczatek)));
    } else if (value == 2) {
        tekst = BlokInformacjiAuta::TekstDoZera(
            dane.first(std::min<std::size_t>(dane.size(), BlokInformacjiAuta::Rozmiar)));
    }
    PokazInformacjeAuta(tekst);
}

void StronaParametrowAuta::PokazInformacjeAuta(const QString& tekst)
{
    // The fields now show what the controller or the file holds: an edit still waiting to be
    // written is gone from them, and writing the fields now would only send back what was read.
    m_tmrZapis.stop();
    m_okno.zablokujOdswiezanie(true);
    const QStringList pola = BlokInformacjiAuta::Podziel(tekst);
    LTCarInfoControl* modele = nullptr;
    for (LTCarInfoControl* p : m_pola)
        if (p->Numer() == PoleModelu)
            modele = p;
    for (LTCarInfoControl* p : m_pola)
        if (p->ListaRozwijana() && (p->Numer() == PoleMarki || p->Numer() == PoleModelu))
            p->ListaRozwijana()->setCurrentIndex(-1);
    for (int numer = 1; numer <= BlokInformacjiAuta::LiczbaPol; ++numer) {
        for (LTCarInfoControl* p : m_pola) {
            if (p->Numer() != numer)
                continue;
            const QString pole = pola.value(numer - 1);
            p->UstawAktualizacje(true);
            if (QComboBox* lista = p->ListaRozwijana(); lista && (numer == PoleMarki || numer == PoleModelu)) {
                WybierzTekst(lista, pole, numer == PoleMarki);
                // The models offered are the make's; a make the list lacks has none of its own.
                if (numer == PoleMarki && modele && modele->ListaRozwijana()) {
                    modele->UstawAktualizacje(true);
                    m_marki.WypelnijModele(modele->ListaRozwijana(), lista->currentData().toInt());
                    modele->ListaRozwijana()->setCurrentIndex(-1);
                    modele->UstawAktualizacje(false);
                }
            } else if (QLineEdit* e = p->PoleEdycji()) {
                e->setText(pole);
            }
            p->UstawAktualizacje(false);
        }
    }
    m_okno.zablokujOdswiezanie(false);
}

void StronaParametrowAuta::ZapiszInformacjeAuta()
{
    QStringList pola;
    for (int numer = 1; numer <= BlokInformacjiAuta::LiczbaPol; ++numer) {
        QString tekst;
        for (LTCarInfoControl* p : m_pola) {
            if (p->Numer() != numer)
                continue;
            if (QComboBox* lista = p->ListaRozwijana(); lista && (numer == PoleMarki || numer == PoleModelu))
                tekst = lista->currentIndex() >= 0 ? lista->currentText() : QString();
            else if (QLineEdit* e = p->PoleEdycji())
                tekst = e->text();
        }
        pola << tekst;
    }
    const auto blok = BlokInformacjiAuta::Zbuduj(pola);
    m_okno.wyslij(KomendaSilnika::ZapiszInformacjeAuta, 0, 0, blok.data(), static_cast<int>(blok.size()));
    m_silnik.ZapamietajInformacjeAuta(std::span(blok).first(blok.size() - 1));
}

void StronaParametrowAuta::tmrInformacjeAutaZapisTimer()
{
    if (!m_silnik.CzyPolaczony()) {
        // The connection was lost since the edit: it is not kept for a later connection,
        // whose own car information would replace it.
        m_tmrZapis.stop();
        CofnijBezPolaczenia();
        return;
    }
    if (!m_silnik.CzyWBootloaderze()) {
        ZapiszInformacjeAuta();
        m_tmrZapis.stop();
    }
}

void StronaParametrowAuta::UstawKontrolkiNastaw(bool zablokuj)
{
    for (LTCarInfoControl* pole : m_pola)
        pole->SetEnabled(zablokuj);
}

void StronaParametrowAuta::NastawyOdczytane()
{
    AktualizujCzasPracy();
    UstawKontrolkiNastaw(false);
}

// ---------------------------------------------------------------------------------------------
// Working times and the service interval

void StronaParametrowAuta::AktualizujCzasPracy()
{
    const SterownikInformacje& info = m_silnik.Informacje();
    m_czasPracyGazu = info.CzasPracyGaz;
    m_lblPracaGaz->setText(CzasTekst(m_czasPracyGazu.Godziny, m_czasPracyGazu.Minuty, m_czasPracyGazu.Sekundy));
    m_lblPracaBenzyna->setText(
        CzasTekst(info.CzasPracyBenzyna.Godziny, info.CzasPracyBenzyna.Minuty, info.CzasPracyBenzyna.Sekundy));
    if (m_silnik.OdczytajNastawe(AdresNastawy::OkresPrzegladu).Value != 0) {
        const int termin = m_silnik.OdczytajNastawe(AdresNastawy::TerminPrzegladuNiski).Value
            + 256 * m_silnik.OdczytajNastawe(AdresNastawy::TerminPrzegladuWysoki).Value;
        const int zostalo = termin - m_czasPracyGazu.Godziny;
        // The hours left are whole hours from the last full hour on: the minutes and seconds
        // shown count down what remains of the running hour.
        m_lblCzasDoPrzegladu->setText(CzasTekst(zostalo, 59 - m_czasPracyGazu.Minuty, 59 - m_czasPracyGazu.Sekundy));
        const int i = m_cbxCzasDoPrzegladu->findData(zostalo * KmNaGodzinePracy);
        if (i >= 0)
            m_cbxCzasDoPrzegladu->setCurrentIndex(i);
    } else {
        m_lblCzasDoPrzegladu->setText(QStringLiteral("-"));
    }
}

void StronaParametrowAuta::cbxCzasDoPrzegladuChange()
{
    if (!m_silnik.CzyPolaczony())
        return;
    if (m_cbxCzasDoPrzegladu->currentIndex() <= 0) {
        m_lblCzasDoPrzegladu->setText(QStringLiteral("-"));
        m_okno.wyslij(KomendaSilnika::PrzegladWlaczony, 0, 0, nullptr, 0);
        return;
    }
    const int godziny = m_cbxCzasDoPrzegladu->currentData().toInt() / KmNaGodzinePracy;
    const int termin = m_czasPracyGazu.Godziny + godziny;
    m_okno.wyslij(KomendaSilnika::PrzegladWlaczony, 1, 0, nullptr, 0);
    m_okno.wyslij(KomendaSilnika::PrzegladGodzinaNiska, termin & 0xFF, 0, nullptr, 0);
    m_okno.wyslij(KomendaSilnika::PrzegladGodzinaWysoka, (termin >> 8) & 0xFF, 0, nullptr, 0);
    m_lblCzasDoPrzegladu->setText(CzasTekst(godziny, 59 - m_czasPracyGazu.Minuty, 59 - m_czasPracyGazu.Sekundy));
}

void StronaParametrowAuta::UstawNotatke(const QString& tekst)
{
    if (m_memo)
        m_memo->setPlainText(tekst);
}

void StronaParametrowAuta::Memo1Change()
{
    m_silnik.UstawNotatkeUstawien(m_memo->toPlainText());
}

// ---------------------------------------------------------------------------------------------
// Layout

void StronaParametrowAuta::DopasujSrednicaDyszy()
{
    m_pnlSrednicaDyszy->setFixedWidth(std::max(1, m_grdpnlParametryG1->width() / 2));
}

void StronaParametrowAuta::UlozPola(int rozmiarCzcionki, int szerokoscEtykiety, int szerokoscPola)
{
    for (LTCarInfoControl* c : m_pola)
        c->SetLayout(rozmiarCzcionki, szerokoscEtykiety, szerokoscPola);
}

void StronaParametrowAuta::Pokazana()
{
    const std::array<int, 3> miary = m_okno.miaryUkladu();
    if (miary[0] <= 0)
        return;
    if (LTKontrolkaNastawy1* e = m_okno.edytor(AdresNastawy::SrednicaDyszy))
        e->UstawRozmiar(miary[0], miary[1], miary[2]);
}

bool StronaParametrowAuta::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The layout timer's measure of the nozzle diameter's panel is taken again once the fields
    // have their width: a page that was never shown has no laid-out width yet.
    if (obiekt == m_grdpnlParametryG1 && zdarzenie->type() == QEvent::Resize)
        DopasujSrednicaDyszy();
    return QObject::eventFilter(obiekt, zdarzenie);
}
