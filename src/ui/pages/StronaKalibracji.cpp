/*
 * The autocalibration page: it builds its buttons, progress bars and stage label, and works the
 * controller's calibration through the callbacks in Gospodarz. Start only asks for confirmation
 * and opens the start window. That window's Dalej callback sends the option byte and marks the
 * page as running. PokazPostep then turns each live frame's state and flags into progress, a stage
 * text, questions, a successful end or an error. Zakoncz is the one path that ends a run. The
 * flags m_trwa, m_zatrzymanaPrzezUzytkownika and m_etapSuwaka carry the run's state between these
 * steps, and WrocDoStanuPoczatkowego resets them without sending anything.
 */
#include "StronaKalibracji.h"
#include "AdresyNastaw.h"
#include "KomendySilnika.h"
#include "ZdarzeniaKontrolek.h"

#include "EtapKalibracji.h"
#include "LTKontrolkaNastawy1.h"
#include "Prompts.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAutokalibracjaInfo.h"
#include "TFrmKalibracjaWybor.h"
#include "TModulJezyka.h"
#include "TSuwak.h"
#include "Zegar.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Values of setting AdresNastawy::Algorytm. With the standard one, a calibration locks the
// temperature and pressure editors. With the adaptive one, the slider is used.
constexpr int AlgorytmStandardowy = 0;
constexpr int AlgorytmAdaptacyjny = 1;

// Message texts (K).
namespace K {
constexpr int Tytul = 0;
constexpr int ZakonczycKalibracje = 30;
constexpr int KalibracjaTrwa = 31;
constexpr int WskazowkiStartu = 38;
constexpr int KorektyNieDomyslne = 54;
}  // namespace K

// Dialog texts (D).
namespace D {
constexpr int Informacja = 32;
constexpr int Start = 33;
constexpr int Zamknij = 34;
constexpr int Sukces = 35;
constexpr int Koniec = 47;
constexpr int Adaptacja = 65;
constexpr int Dalej = 66;
constexpr int ZatrzymajKalibracje = 67;
constexpr int ZbierzMapy = 71;
}  // namespace D

// The main progress follows the state numbers of the three stages.
constexpr int PostepOd = 130;
// The main bar's range is the calibration state numbers 130..160. A frame with state 0 leaves the
// bar where it is.
constexpr int PostepDo = 160;

// A bold button in the given colour. Its disabled style falls back to the palette's button colour,
// so a disabled start or stop button loses its colour.
QPushButton* przycisk(QWidget* rodzic, const char* nazwa, const char* tekst, int tag, const char* kolor)
{
    auto* b = new QPushButton(QString::fromLatin1(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setProperty("Tag", tag);
    b->setMinimumHeight(40);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font-weight: bold; }"
                                    "QPushButton:disabled { background-color: palette(button); }")
                         .arg(QLatin1String(kolor)));
    return b;
}

// A bar with no text, starting at its minimum.
QProgressBar* pasek(QWidget* rodzic, const char* nazwa, int od, int doWartosci)
{
    auto* p = new QProgressBar(rodzic);
    p->setObjectName(QString::fromLatin1(nazwa));
    p->setRange(od, doWartosci);
    p->setValue(od);
    p->setTextVisible(false);
    return p;
}

}  // namespace

// The layout runs top to bottom: the title, the row with start, stop and the progress group, the
// editor row, and the lower panel, which takes all spare height (stretch 1).
StronaKalibracji::StronaKalibracji(QWidget* rodzic, Zegar& zegar) : QWidget(rodzic)
{
    setObjectName(QStringLiteral("StronaKalibracji"));
    auto* rozklad = new QVBoxLayout(this);
    rozklad->setContentsMargins(4, 4, 4, 4);

    Panel13 = new QLabel(QStringLiteral("Calibration"), this);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setProperty("Tag", 130);
    Panel13->setAlignment(Qt::AlignCenter);
    QFont f = Panel13->font();
    f.setBold(true);
    // The title is 4 points larger than the default font. The same bold font is reused for the
    // stage label.
    f.setPointSize(f.pointSize() + 4);
    Panel13->setFont(f);
    rozklad->addWidget(Panel13);

    auto* gora = new QHBoxLayout;
    btnAutoKalibracjaStart = przycisk(this, "btnAutoKalibracjaStart", "Start calibration", 131, "#60c060");
    btnAutoKalibracjaStop = przycisk(this, "btnAutoKalibracjaStop", "Stop calibration", 132, "#e06060");
    // Stop stays disabled until a calibration runs. PokazBlokade always sets start and stop to
    // opposite states.
    btnAutoKalibracjaStop->setEnabled(false);
    gora->addWidget(btnAutoKalibracjaStart);
    gora->addWidget(btnAutoKalibracjaStop);

    GroupBox8 = new QGroupBox(QStringLiteral("Calibration progress"), this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    GroupBox8->setProperty("Tag", 133);
    auto* postep = new QVBoxLayout(GroupBox8);
    pbarAutoKalibracja = pasek(GroupBox8, "pbarAutoKalibracja", PostepOd, PostepDo);
    pbarKalibracjaMini = pasek(GroupBox8, "pbarKalibracjaMini", 0, 100);
    pnlEtapyKalibracji = new QLabel(GroupBox8);
    pnlEtapyKalibracji->setObjectName(QStringLiteral("pnlEtapyKalibracji"));
    pnlEtapyKalibracji->setProperty("Tag", -1);
    pnlEtapyKalibracji->setAlignment(Qt::AlignCenter);
    pnlEtapyKalibracji->setFont(f);
    postep->addWidget(pbarAutoKalibracja);
    postep->addWidget(pbarKalibracjaMini);
    postep->addWidget(pnlEtapyKalibracji);
    // The progress group has stretch 2 and the buttons have none, so the group takes the row's
    // spare width.
    gora->addWidget(GroupBox8, 2);

    rozklad->addLayout(gora);

    // One line under the progress: the layout gives the panel the height of one editor.
    grdpnlKalibracja = new QWidget(this);
    grdpnlKalibracja->setObjectName(QStringLiteral("grdpnlKalibracja"));
    grdpnlKalibracja->setLayout(new QHBoxLayout);
    grdpnlKalibracja->layout()->setContentsMargins(0, 0, 0, 0);
    grdpnlKalibracja->layout()->setSpacing(8);
    rozklad->addWidget(grdpnlKalibracja);

    // Right to left: the slider, added first, stays at the right edge, and the oscilloscope the
    // page borrows fills the rest.
    pnlAutokalibracja = new QWidget(this);
    pnlAutokalibracja->setObjectName(QStringLiteral("pnlAutokalibracja"));
    auto* dol = new QBoxLayout(QBoxLayout::RightToLeft, pnlAutokalibracja);
    dol->setContentsMargins(0, 0, 3, 0);
    dol->setSpacing(2);
    rozklad->addWidget(pnlAutokalibracja, 1);

    // The timer stops itself at its first timeout, so it holds the start button back only once,
    // for PrzyciskZablokowanyMs (4000 ms).
    tmrKalibracjaPrzycisk.setInterval(PrzyciskZablokowanyMs);
    zegar.Przejmij(tmrKalibracjaPrzycisk);
    connect(&tmrKalibracjaPrzycisk, &QTimer::timeout, this, [this] { tmrKalibracjaPrzyciskTimer(); });
    connect(btnAutoKalibracjaStart, &QPushButton::clicked, this, [this] { Start(); });
    connect(btnAutoKalibracjaStop, &QPushButton::clicked, this, [this] { Stop(); });
}

StronaKalibracji::~StronaKalibracji() = default;

TModulJezyka* StronaKalibracji::Jezyk() const
{
    // When the callback is unset, this returns null.
    return Gospodarz.Jezyk ? Gospodarz.Jezyk() : nullptr;
}

TFrmKalibracjaWybor* StronaKalibracji::OknoWyboru() const
{
    return Gospodarz.OknoWyboru ? Gospodarz.OknoWyboru() : nullptr;
}

void StronaKalibracji::PodlaczOkna(TFrmAKPoczatek* start, TFrmAutokalibracjaInfo* informacja)
{
    m_start = start;
    m_informacja = informacja;
    if (m_start) {
        // The start window's "next" begins the calibration with the options chosen there. Its
        // "end" goes through Zakoncz(true), so a stop is sent.
        m_start->OnDalej = [this](int opcje) { Dalej(opcje); };
        m_start->OnZakoncz = [this] { Zakoncz(true); };
    }
}

TSuwak* StronaKalibracji::UtworzSuwak()
{
    // The slider is parented to pnlAutokalibracja. Because that panel's layout runs right to left,
    // the slider sits at the right edge. It stays hidden until PokazSuwak shows it.
    m_suwak = new TSuwak(pnlAutokalibracja);
    m_suwak->setObjectName(QStringLiteral("tbarKalibracja"));
    m_suwak->hide();
    pnlAutokalibracja->layout()->addWidget(m_suwak);
    m_suwak->OnZmiana = [this](TSuwak*) { ZmianaSuwaka(); };
    return m_suwak;
}

void StronaKalibracji::UsunSuwak()
{
    // With m_suwak null, PokazSuwak and ZmianaSuwaka do nothing.
    delete m_suwak;
    m_suwak = nullptr;
}

void StronaKalibracji::Zatrzymaj()
{
    tmrKalibracjaPrzycisk.stop();
}

void StronaKalibracji::WrocDoStanuPoczatkowego()
{
    // PokazBlokade(false) enables the start button at once, because the hold timer is stopped here
    // and not restarted.
    tmrKalibracjaPrzycisk.stop();
    m_trwa = false;
    m_zatrzymanaPrzezUzytkownika = false;
    m_etapSuwaka = false;
    m_opoznieniePytania = 0;
    PokazBlokade(false);
    pbarAutoKalibracja->setValue(pbarAutoKalibracja->minimum());
    pbarKalibracjaMini->setValue(pbarKalibracjaMini->minimum());
    pnlEtapyKalibracji->clear();
    if (m_suwak)
        m_suwak->hide();
}

// ---------------------------------------------------------------------------------------------
// Start and stop

void StronaKalibracji::Start()
{
    // Without a connection, nothing else happens, not even a register entry.
    if (!Gospodarz.Polaczony()) {
        Gospodarz.PokazBrakPolaczenia();
        return;
    }
    TModulJezyka* j = Jezyk();
    Prompts& pytania = Prompts::instance();
    // Pressing start while a run is going asks whether to end it. "Yes" ends it and sends the
    // stop.
    if (m_trwa) {
        // The calibration may end while the question waits: then there is nothing left to stop.
        if (pytania.question(window(), j->Komunikat(K::Tytul), j->Komunikat(K::KalibracjaTrwa)) && m_trwa)
            Zakoncz(true);
        return;
    }
    // If FlagiKorekt is unset (no chart), there is no question. Non-zero flags mean the injection
    // corrections are not the defaults, and the user must confirm.
    if (Gospodarz.FlagiKorekt && Gospodarz.FlagiKorekt() != 0
        && !pytania.question(window(), j->Komunikat(K::Tytul), j->Komunikat(K::KorektyNieDomyslne)))
        return;

    Gospodarz.ZablokujOdswiezanie(true);
    m_etapSuwaka = false;
    pnlEtapyKalibracji->clear();
    // Both ranges are set again on each start: 130..160 for the stages and 0..100 for the mini
    // bar.
    pbarAutoKalibracja->setRange(PostepOd, PostepDo);
    pbarKalibracjaMini->setRange(0, 100);
    // Closes an end or error window left over from the previous run.
    if (m_informacja && m_informacja->Pokazane())
        m_informacja->close();
    // The run does not begin here; it begins when the start window calls Dalej. Without a start
    // window, only the register entry is written.
    if (m_start) {
        j->Tlumacz(m_start);
        m_start->OnKomunikat = Gospodarz.OnKomunikat;
        m_start->Memo1->setPlainText(j->Komunikat(K::WskazowkiStartu));
        m_start->show();
    }
    Gospodarz.DopiszRejestrStanuPracy(j->TekstDialogu(D::Start));
    Gospodarz.ZablokujOdswiezanie(false);
}

// The option byte goes out as the number of the Autokalibracja event; Zakoncz sends the same event
// with 0 as the stop. Only after it is sent is the page marked as running: other tabs hidden,
// injector switches disabled.
void StronaKalibracji::Dalej(int opcje)
{
    Gospodarz.ZapiszZmianeWHistorii(RodzajZmiany::Kalibracja);
    Gospodarz.OnKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::Autokalibracja, opcje, 0, nullptr, nullptr, 0);
    m_trwa = true;
    PokazBlokade(true);
    m_zatrzymanaPrzezUzytkownika = false;
    Gospodarz.PokazPozostaleStrony(false);
    Gospodarz.UstawCzasyWtrysku(false);
}

// Puts the page into the same running state as Dalej, but sends nothing and records no history.
void StronaKalibracji::Przejmij()
{
    Gospodarz.PokazStroneKalibracji();
    PokazBlokade(true);
    m_trwa = true;
    Gospodarz.PokazPozostaleStrony(false);
    Gospodarz.UstawCzasyWtrysku(false);
}

void StronaKalibracji::PokazBlokade(bool trwa)
{
    btnAutoKalibracjaStart->setEnabled(!trwa);
    btnAutoKalibracjaStop->setEnabled(trwa);
}

void StronaKalibracji::Stop()
{
    if (!m_trwa)
        return;
    TModulJezyka* j = Jezyk();
    // While the information window is visible, the question is owned by it, so the question shows
    // over it.
    QWidget* wlasciciel = m_informacja && m_informacja->isVisible() ? static_cast<QWidget*>(m_informacja) : window();
    if (!Prompts::instance().question(wlasciciel, j->Komunikat(K::Tytul), j->Komunikat(K::ZakonczycKalibracje)))
        return;
    // The link goes on while the question waits: a calibration that ended meanwhile has had
    // its finish, and its end window stays for the user to read.
    if (!m_trwa)
        return;
    // PokazPostep uses this flag to ignore a later end state. Zakoncz uses it to bring the slider
    // back.
    m_zatrzymanaPrzezUzytkownika = true;
    Zakoncz(true);
}

void StronaKalibracji::Zakoncz(bool wyslijStop)
{
    Gospodarz.ZablokujOdswiezanie(true);
    PokazBlokade(false);
    pnlEtapyKalibracji->clear();
    m_trwa = false;
    // The stop is left unsent only when the controller reported the end itself. A user stop, an
    // error or a "stop" answer to a question all send it.
    if (wyslijStop)
        Gospodarz.OnKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::Autokalibracja, 0, 0, nullptr, nullptr, 0);

    pbarAutoKalibracja->setValue(pbarAutoKalibracja->minimum());
    pbarKalibracjaMini->setValue(0);
    if (TFrmKalibracjaWybor* wybor = OknoWyboru())
        wybor->close();
    if (m_informacja && m_informacja->Pokazane())
        m_informacja->close();

    Gospodarz.WlaczWszystkieWtryskiwacze();
    Gospodarz.UstawCzasyWtrysku(true);
    Gospodarz.PokazPozostaleStrony(true);
    if (TModulJezyka* j = Jezyk())
        Gospodarz.DopiszRejestrStanuPracy(j->TekstDialogu(D::Koniec));
    // Unlocks the editors that ZdarzenieAutokalibracji locks for the standard algorithm.
    if (Gospodarz.WartoscNastawy(AdresNastawy::Algorytm) == AlgorytmStandardowy)
        ZablokujEdytory(false);
    // A user stop after the slider stage shows the slider reset to 0 and enabled. PokazSuwak still
    // requires protocol 2 and the adaptive algorithm.
    if (m_zatrzymanaPrzezUzytkownika && m_etapSuwaka)
        PokazSuwak(1, true);
    m_etapSuwaka = false;

    // A new start waits until the controller has surely left the calibration.
    tmrKalibracjaPrzycisk.start();
    // Overrides the enable from PokazBlokade(false) above. tmrKalibracjaPrzyciskTimer enables the
    // button again after 4000 ms.
    btnAutoKalibracjaStart->setEnabled(false);
    Gospodarz.ZablokujOdswiezanie(false);
}

void StronaKalibracji::tmrKalibracjaPrzyciskTimer()
{
    tmrKalibracjaPrzycisk.stop();
    btnAutoKalibracjaStart->setEnabled(true);
}

void StronaKalibracji::ZablokujEdytory(bool zablokuj)
{
    // An editor the main window does not have is skipped.
    for (int adres : {AdresNastawy::TemperaturaKalibracji, AdresNastawy::CisnienieKalibracji})
        if (LTKontrolkaNastawy1* e = Gospodarz.Edytor(adres))
            e->Zablokuj(zablokuj);
}

void StronaKalibracji::ZdarzenieAutokalibracji(int numer)
{
    const int algorytm = Gospodarz.WartoscNastawy(AdresNastawy::Algorytm);
    if (algorytm == AlgorytmStandardowy)
        ZablokujEdytory(true);
    else if (algorytm == AlgorytmAdaptacyjny && m_suwak)
        m_suwak->hide();
    // A new start or stop clears the question delay, so the first question of the next run is
    // asked at once.
    m_opoznieniePytania = 0;
    Gospodarz.WyslijDoSilnika(KomendaSilnika::Autokalibracja, numer, 0);
}

// ---------------------------------------------------------------------------------------------
// The slider

void StronaKalibracji::PokazSuwak(int tryb, bool wlaczony)
{
    if (!m_suwak)
        return;
    // Example: a suwakWylaczony stage calls mode 2 with false, which shows the slider disabled
    // with its value kept. The end calls mode 1 with true, which sets the value to 0 and enables
    // it.
    if (Gospodarz.WersjaProtokolu() != 2 || tryb == 0) {
        m_suwak->hide();
        return;
    }
    // With a non-adaptive algorithm the slider is left as it is, not hidden.
    if (Gospodarz.WartoscNastawy(AdresNastawy::Algorytm) != AlgorytmAdaptacyjny)
        return;
    if (tryb == 1)
        m_suwak->UstawWartosc(0);
    if (m_suwak->Wlaczony() != wlaczony)
        m_suwak->UstawWlaczony(wlaczony);
    if (m_suwak->isHidden())
        m_suwak->show();
}

void StronaKalibracji::ZmianaSuwaka()
{
    if (!m_suwak)
        return;
    // The slider's position and the base from UstawPodstaweSuwaka are turned by
    // EtapKalibracji::NastawaSuwaka into the raw value written to the mixture correction.
    Gospodarz.WyslijDoSilnika(KomendaSilnika::ZmianaNastawy, AdresNastawy::KorektaMieszanki,
                              EtapKalibracji::NastawaSuwaka(m_suwak->Wartosc(), m_podstawaSuwaka));
}

void StronaKalibracji::Pokazana()
{
    const std::array<int, 3> miary = Gospodarz.MiaryUkladu();
    // The values are font size, label width and edit width. A font size of 0 or less leaves the
    // editors unchanged.
    if (miary[0] <= 0)
        return;
    for (int adres : {AdresNastawy::CisnienieKalibracji, AdresNastawy::TemperaturaKalibracji})
        if (LTKontrolkaNastawy1* e = Gospodarz.Edytor(adres))
            e->UstawRozmiar(miary[0], miary[1], miary[2]);
}

void StronaKalibracji::Ukryta()
{
    // Mode 0: hiding the page always hides the slider.
    PokazSuwak(0, true);
}

// ---------------------------------------------------------------------------------------------
// The live data

QString StronaKalibracji::TekstFlag(int flagi)
{
    // A 0 from TekstWarunku means no condition. Each non-empty text is also appended to the work
    // register on every call.
    const int numer = EtapKalibracji::TekstWarunku(flagi);
    TModulJezyka* j = Jezyk();
    if (numer == 0 || !j)
        return {};
    const QString tekst = j->Tekst14(numer);
    if (!tekst.isEmpty())
        Gospodarz.DopiszRejestrStanuPracy(tekst);
    return tekst;
}

// The member pointer picks the information window's mode (end, error or waiting). The title and
// button texts are set in the current language on every call, and the window is shown only if it
// is not already showing.
void StronaKalibracji::PokazInformacje(void (TFrmAutokalibracjaInfo::*tryb)(const QString&), const QString& tekst)
{
    if (!m_informacja)
        return;
    TModulJezyka* j = Jezyk();
    (m_informacja->*tryb)(tekst);
    m_informacja->btnZakoncz->setText(j->TekstDialogu(D::Zamknij));
    m_informacja->setWindowTitle(j->TekstDialogu(D::Informacja));
    if (!m_informacja->Pokazane())
        m_informacja->show();
}

void StronaKalibracji::PokazPostep(int stan, int flagi)
{
    TModulJezyka* j = Jezyk();
    if (!j)
        return;
    const EtapKalibracji etap = EtapKalibracji::Opis(stan, flagi);
    const QString tekstFlag = etap.tekstFlag ? TekstFlag(flagi) : QString();
    // In stages that report it, the flags double as the mini bar's value. Otherwise the mini bar
    // goes to 0.
    const int mini = etap.miniPostep ? flagi : 0;
    if (etap.suwakWylaczony) {
        // Shown for what comes, but not to be moved yet: its value stays.
        PokazSuwak(2, false);
        m_etapSuwaka = true;
    }
    if (etap.koniec)
        PokazSuwak(1, true);

    pbarKalibracjaMini->setValue(mini);
    // State 0 keeps the main bar's last value.
    if (stan != 0)
        pbarAutoKalibracja->setValue(stan);
    const QString tytul = etap.tytul ? j->TekstKomponentu(etap.tytul) : QString();
    // The stage label is the title, a space, then the step. It is set only when this text changes.
    const QString opis = tytul + QLatin1Char(' ') + etap.krok;
    if (pnlEtapyKalibracji->text() != opis)
        pnlEtapyKalibracji->setText(opis);

    // The controller finished.
    if (etap.koniec && !m_zatrzymanaPrzezUzytkownika) {
        // The controller ended the run itself, so no stop is sent. After a user stop,
        // m_zatrzymanaPrzezUzytkownika keeps this branch from running.
        Zakoncz(false);
        if (Gospodarz.UstawDomyslnyMnoznik)
            Gospodarz.UstawDomyslnyMnoznik();
        const bool adaptacja = Gospodarz.WartoscNastawy(AdresNastawy::Algorytm) == AlgorytmAdaptacyjny;
        QString tekst = j->TekstDialogu(D::Sukces);
        // Protocol 2 adds a second sentence: the adaptation text for the adaptive algorithm,
        // otherwise the map-collecting text. The non-adaptive case also opens the maps page.
        if (Gospodarz.WersjaProtokolu() == 2)
            tekst += QStringLiteral(". \n ") + j->TekstDialogu(adaptacja ? D::Adaptacja : D::ZbierzMapy);
        if (!adaptacja)
            Gospodarz.PokazMapy();
        PokazInformacje(&TFrmAutokalibracjaInfo::PokazKoniec, tekst);
        return;
    }
    // An error ends it.
    if (etap.jestBlad) {
        Zakoncz(true);
        QString tekst = etap.blad ? j->Tekst14(etap.blad) : QString();
        // The text is data: its placeholder is replaced, never used as a format.
        if (etap.bladZNumerem)
            tekst.replace(QStringLiteral("%s"), QString::number(flagi + 1));
        PokazInformacje(&TFrmAutokalibracjaInfo::PokazBlad, tekst);
        return;
    }
    // A condition the installer has to see.
    if (tekstFlag.isEmpty()) {
        // Once no condition is reported, both the information and the question window close, so a
        // condition that cleared takes its window away.
        if (m_informacja && m_informacja->Pokazane())
            m_informacja->close();
        TFrmKalibracjaWybor* wybor = OknoWyboru();
        if (wybor && wybor->Pokazane())
            wybor->close();
        return;
    }
    // Protocol 2 asks with a next/stop window; older protocols only show a waiting notice.
    if (Gospodarz.WersjaProtokolu() == 2)
        Pytanie(flagi, tekstFlag);
    else
        PokazInformacje(&TFrmAutokalibracjaInfo::PokazOczekiwanie, tekstFlag);
}

void StronaKalibracji::Pytanie(int flagi, const QString& tekstFlag)
{
    // After "next" with an ignore mask, the next OpoznieniePytania frames skip the question, so a
    // condition still reported in them does not reopen the window at once.
    if (m_opoznieniePytania > 0) {
        --m_opoznieniePytania;
        return;
    }
    TFrmKalibracjaWybor* okno = OknoWyboru();
    if (!okno)
        return;
    TModulJezyka* j = Jezyk();
    const int pytanie = EtapKalibracji::PytanieWarunku(flagi);
    // When PytanieWarunku returns 0, the condition text itself is the question.
    const QString tekst = pytanie ? j->TekstDialogu(pytanie) : tekstFlag;
    if (okno->Memo1->toPlainText() != tekst)
        okno->Memo1->setPlainText(tekst);
    if (!okno->Pokazane()) {
        okno->setWindowTitle(j->TekstDialogu(D::Informacja));
        okno->btnDalej->setText(j->TekstDialogu(D::Dalej));
        okno->btnKoniec->setText(j->TekstDialogu(D::ZatrzymajKalibracje));
        okno->show();
    }
    // The window is not waited on. Its choice is read on each frame, so an answer takes effect at
    // the next frame, and with no choice yet the window stays open.
    switch (okno->Wybor()) {
    case TFrmKalibracjaWybor::Dalej:
        okno->close();
        // A mask of 0 sends nothing and sets no delay.
        if (const int maska = EtapKalibracji::MaskaIgnorowania(flagi)) {
            Gospodarz.WyslijDoSilnika(KomendaSilnika::UstawieniaKalibracji, maska, 0);
            m_opoznieniePytania = EtapKalibracji::OpoznieniePytania;
        }
        break;
    case TFrmKalibracjaWybor::Koniec:
        Zakoncz(true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The windows

void StronaKalibracji::OdswiezOknoStartu()
{
    // This only acts while the start window is visible, with refreshing blocked around the
    // re-read.
    if (!m_start || !m_start->isVisible())
        return;
    Gospodarz.ZablokujOdswiezanie(true);
    m_start->OdswiezNastawe();
    Gospodarz.ZablokujOdswiezanie(false);
}

void StronaKalibracji::JezykZmieniony()
{
    TFrmKalibracjaWybor* okno = OknoWyboru();
    TModulJezyka* j = Jezyk();
    // Only a question window that is already open gets its title and button texts in the new
    // language.
    if (!okno || !j || !okno->Pokazane())
        return;
    okno->setWindowTitle(j->TekstDialogu(D::Informacja));
    okno->btnDalej->setText(j->TekstDialogu(D::Dalej));
    okno->btnKoniec->setText(j->TekstDialogu(D::ZatrzymajKalibracje));
    okno->show();
}
