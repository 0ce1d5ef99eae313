/*
 * Builds the gas level indicator window. From the top, it shows a list editor for the gas level
 * sensor, then a column of five lamps beside a grid of four threshold editors, then a voltage
 * readout and a close button. WczytajNastawy must run before the window shows: it wires and loads
 * all five editors and hides the main window's sensor editor. FormShow sizes the threshold editors
 * and tells the host the window is open. FormClose writes the chosen sensor value back and shows
 * the main editor again. UstawPoziom, Spoczynek and UstawNapiecie drive the lamps and readout and
 * skip repeated values.
 */
#include "TFrmWpg.h"
#include "AdresyNastaw.h"

#include "LTKontrolkaNastawy1.h"
#include "NumberText.h"
#include "WindowsColour.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TagPoziomGazu = 734;
constexpr int SrednicaLampki = 19;
constexpr int WysokoscLampki = 18;

// Lamps from the reserve up; green below the level, the reserve red only at level 1.
constexpr std::array<std::array<int, 5>, 5> kKolory{{
    {TFrmWpg::Czerwony, TFrmWpg::Srebrny, TFrmWpg::Srebrny, TFrmWpg::Srebrny, TFrmWpg::Srebrny},
    {TFrmWpg::Srebrny, TFrmWpg::Zielony, TFrmWpg::Srebrny, TFrmWpg::Srebrny, TFrmWpg::Srebrny},
    {TFrmWpg::Srebrny, TFrmWpg::Zielony, TFrmWpg::Zielony, TFrmWpg::Srebrny, TFrmWpg::Srebrny},
    {TFrmWpg::Srebrny, TFrmWpg::Zielony, TFrmWpg::Zielony, TFrmWpg::Zielony, TFrmWpg::Srebrny},
    {TFrmWpg::Srebrny, TFrmWpg::Zielony, TFrmWpg::Zielony, TFrmWpg::Zielony, TFrmWpg::Zielony},
}};

}  // namespace

TFrmWpg::TFrmWpg(QWidget* owner) : OknoUstawien(owner, QStringLiteral("FrmWpg"))
{
    setWindowTitle(QStringLiteral("Gas level indicator settings"));
    auto* rozklad = new QVBoxLayout(this);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setLayout(new QVBoxLayout);
    Panel2->layout()->setContentsMargins(0, 0, 0, 0);
    rozklad->addWidget(Panel2);

    auto* Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* srodek = new QHBoxLayout(Panel3);
    auto* kolumna = new QVBoxLayout;
    // From the top: lamp 4, 3, 2, 1, then the reserve.
    static const char* const nazwy[] = {"ledRezerwa", "ledPoziom1", "ledPoziom2", "ledPoziom3", "ledPoziom4"};
    // Lamps are created in index order, reserve first, and all start silver.
    for (std::size_t i = 0; i < Lampki.size(); ++i) {
        auto* l = new QFrame(Panel3);
        l->setObjectName(QString::fromLatin1(nazwy[i]));
        l->setFixedSize(SrednicaLampki, WysokoscLampki);
        Lampki[i] = l;
        UstawKolor(i, Srebrny);
    }
    // Added in reverse, i = 4 down to 0, so the reserve ends at the bottom of the column.
    for (std::size_t i = Lampki.size(); i-- > 0;)
        kolumna->addWidget(Lampki[i]);
    srodek->addLayout(kolumna);

    GridPanel1 = new QWidget(Panel3);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    auto* siatka = new QGridLayout(GridPanel1);
    siatka->setContentsMargins(0, 0, 0, 0);
    // GridPanel1 takes the row's spare width and Panel3 the window's spare height; FormShow splits
    // that height among the four editors.
    srodek->addWidget(GridPanel1, 1);
    rozklad->addWidget(Panel3, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Gas level [V]"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setProperty("Tag", TagPoziomGazu);
    auto* grupa = new QVBoxLayout(GroupBox1);
    Panel1 = new QLabel(QStringLiteral("0 [V]"), GroupBox1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setProperty("Tag", -1);  // shows the sensor voltage
    Panel1->setAlignment(Qt::AlignCenter);
    grupa->addWidget(Panel1);
    rozklad->addWidget(GroupBox1);
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);

    // E0 .. E3 from setting 19 down to 16; the grid lists them from the top as 16, 17, 18, 19.
    for (std::size_t i = 0; i < 4; ++i) {
        E[i] = new LTKontrolkaNastawy1(GridPanel1);
        E[i]->setObjectName(QStringLiteral("E%1").arg(i));
    }
    for (int wiersz = 0; wiersz < 4; ++wiersz)
        siatka->addWidget(E[static_cast<std::size_t>(3 - wiersz)], wiersz, 0);
    E[4] = new LTKontrolkaNastawy1(Panel2);
    E[4]->setObjectName(QStringLiteral("E4"));
    Panel2->layout()->addWidget(E[4]);
}

TFrmWpg::~TFrmWpg() = default;

std::optional<std::array<int, 5>> TFrmWpg::KoloryLampek(int poziom)
{
    // Only levels 1 to 5 map to colours; 0, 6 or any other value gives nothing.
    if (poziom < 1 || poziom > 5)
        return std::nullopt;
    return kKolory[static_cast<std::size_t>(poziom - 1)];
}

void TFrmWpg::UstawKolor(std::size_t lampka, int kolor)
{
    // KoloryLampekTeraz keeps each lamp's current packed colour next to its painted style.
    KoloryLampekTeraz[lampka] = kolor;
    Lampki[lampka]->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray; border-radius: 9px;")
                                      .arg(windowsColour(static_cast<std::uint32_t>(kolor)).name()));
}

void TFrmWpg::WczytajNastawy(const TNastawa& s16, const TNastawa& s17, const TNastawa& s18, const TNastawa& s19)
{
    const TNastawa* progi[] = {&s19, &s18, &s17, &s16};
    for (std::size_t i = 0; i < 4; ++i) {
        // OnKomunikat is copied here, so it must be set before WczytajNastawy; a later change does
        // not reach the editors.
        E[i]->OnKomunikat = OnKomunikat;
        Gospodarz.naZegarze(E[i]);
        E[i]->UstawNastawe(RodzajEdytora::Liczba, *progi[i]);
    }
    E[3]->setContentsMargins(0, 6, 0, 0);

    E[4]->OnKomunikat = OnKomunikat;
    Gospodarz.naZegarze(E[4]);
    // E[4] edits, as a list, the same setting as the main window's sensor editor.
    E[4]->UstawNastawe(RodzajEdytora::Lista, Gospodarz.nastawa(AdresNastawy::CzujnikPoziomuGazu));
    KopiujListe(Gospodarz.edytor(AdresNastawy::CzujnikPoziomuGazu), E[4]);
    E[4]->Odswiez();
    E[4]->UstawRozmiar(9, 160, 120);

    m_edytorGlowny = Gospodarz.edytor(AdresNastawy::CzujnikPoziomuGazu);
    // The main-window editor may be missing; if it exists, it stays hidden until FormClose.
    if (m_edytorGlowny)
        m_edytorGlowny->hide();

    // When offline, all five editors are locked; when online, all are unlocked.
    const bool zablokuj = Gospodarz.offline();
    for (LTKontrolkaNastawy1* e : E)
        e->Zablokuj(zablokuj);
}

void TFrmWpg::FormShow()
{
    E[4]->setFocus();
    // Integer division: a 240-pixel grid gives 60 per editor and size 20, while 100 pixels gives
    // 25 and 8.
    const int s = (GridPanel1->height() / 4) / 3;
    for (std::size_t i = 0; i < 4; ++i)
        E[i]->UstawRozmiar(s, 140, 130);
    if (Gospodarz.UstawienieWPG)
        Gospodarz.UstawienieWPG(true);
}

void TFrmWpg::FormClose()
{
    Gospodarz.odswiezanie(true);
    if (m_edytorGlowny) {
        // Copies E[4]'s value back so the main-window editor shows the sensor chosen here.
        m_edytorGlowny->UstawWartosc(E[4]->Nastawa().Value);
        m_edytorGlowny->show();
    }
    if (Gospodarz.UstawienieWPG)
        Gospodarz.UstawienieWPG(false);
    Gospodarz.odswiezanie(false);
}

void TFrmWpg::UstawPoziom(int poziom)
{
    // The level is recorded before the range check, so a repeated out-of-range level also returns
    // here and the lamps keep their colours.
    if (poziom == m_poziom)
        return;
    m_poziom = poziom;
    const auto kolory = KoloryLampek(poziom);
    if (!kolory)
        return;
    for (std::size_t i = 0; i < Lampki.size(); ++i)
        UstawKolor(i, (*kolory)[i]);
}

void TFrmWpg::Spoczynek()
{
    // A level outside 1 to 5 leaves the lamps of a live frame as they were; at rest none is lit.
    m_poziom = 0;
    // With m_poziom at 0, the next valid level always repaints, even when it equals the level
    // before rest.
    for (std::size_t i = 0; i < Lampki.size(); ++i)
        UstawKolor(i, Srebrny);
    UstawNapiecie(0.0);
}

void TFrmWpg::UstawNapiecie(double wolty)
{
    // Exact comparison: only a changed voltage rewrites the label and counts in ZapisowNapiecia.
    if (wolty == m_napiecie)
        return;
    m_napiecie = wolty;
    Panel1->setText(NumberText::FloatToStr(wolty) + QStringLiteral(" [V]"));
    ++ZapisowNapiecia;
}
