/*
 * Builds the settings page's layout and keeps its small amount of state. The constructor lays out
 * two columns of editor panels above a read-only hint box. The window then places setting editors
 * into those panels and calls DopasujKolumny and MiesciEdytory, which both measure the visible
 * editors through PotrzebyKolumn. The OBD group and the factory-settings button are created by
 * separate later calls: PolaczenieObd needs UtworzGrupePolaczeniaObd to have run first, while the
 * button methods check for null. A factory restore sets m_przywracanieFabryczne before sending its
 * command, and the next settings read clears the flag and tells the user the restore is done.
 */
#include "StronaNastaw.h"
#include "AdresyNastaw.h"
#include "KomendySilnika.h"

#include "LTKontrolkaNastawy1.h"
#include "Prompts.h"
#include "TModulJezyka.h"
#include "TNastawa.h"
#include "UkladPaneli.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <array>

namespace {

// Component tag of the factory-settings button, used for both its caption and its hint lookups.
constexpr int TagNastawyFabryczne = 69;

namespace Tekst {
// Message numbers passed to Komunikat: the dialog title, the restore question and the notice that
// the restore is done.
constexpr int Tytul = 0;
constexpr int PrzywrocicFabryczne = 2;
constexpr int FabryczneOdtworzone = 22;
}  // namespace Tekst

}  // namespace

StronaNastaw::StronaNastaw(QWidget* strona, Okno okno) : QObject(strona), m_strona(strona), m_okno(std::move(okno))
{
    // The page widget must already own a QVBoxLayout, because Zbuduj casts its layout to one and
    // appends to it.
    Zbuduj();
}

void StronaNastaw::Zbuduj()
{
    // The editor panels in two columns, and the hint panel below them.
    auto* nastawyRzad = new QHBoxLayout;
    // Kept so DopasujKolumny can set stretch 0 for the left column and stretch 1 for the right
    // one, which follows from the order of the two addLayout calls below.
    m_kolumny = nastawyRzad;
    // Stretch 1 gives the columns the spare height, while the hint below stays capped.
    static_cast<QVBoxLayout*>(m_strona->layout())->addLayout(nastawyRzad, 1);
    auto* lewa = new QVBoxLayout;
    auto* prawa = new QVBoxLayout;
    nastawyRzad->addLayout(lewa, 1);
    nastawyRzad->addLayout(prawa, 1);
    m_grdpnlUstawieniaAuta = UtworzPanel(m_strona, "grdpnlUstawieniaAuta");
    m_grdpnlKonfiguracjaInstalacji = UtworzPanel(m_strona, "grdpnlKonfiguracjaInstalacji");
    m_pnlAdaptacja = UtworzPanel(m_strona, "pnlAdaptacja");
    m_grdpnlPrzelaczenieGaz = UtworzPanel(m_strona, "grdpnlPrzelaczenieGaz");
    m_grdpnlPrzelaczenieBenzyna = UtworzPanel(m_strona, "grdpnlPrzelaczenieBenzyna");
    lewa->addWidget(m_grdpnlUstawieniaAuta);
    lewa->addWidget(m_grdpnlKonfiguracjaInstalacji);
    lewa->addWidget(m_pnlAdaptacja);
    lewa->addStretch(1);
    prawa->addWidget(m_grdpnlPrzelaczenieGaz);
    prawa->addWidget(m_grdpnlPrzelaczenieBenzyna);
    prawa->addStretch(1);
    m_rchEdtHint = new QTextEdit(m_strona);
    m_rchEdtHint->setObjectName(QStringLiteral("rchEdtHint"));
    m_rchEdtHint->setReadOnly(true);
    // MiesciEdytory counts this cap as the space the hint takes below the columns.
    m_rchEdtHint->setMaximumHeight(80);
    m_strona->layout()->addWidget(m_rchEdtHint);
}

void StronaNastaw::UtworzGrupePolaczeniaObd()
{
    // The OBD page stays hidden, so the group only follows setting 56.
    m_gbxUstawieniaPolaczeniaObd = new QWidget(m_grdpnlKonfiguracjaInstalacji);
    m_gbxUstawieniaPolaczeniaObd->setObjectName(QStringLiteral("gbxUstawieniaPolaczeniaObd"));
    m_gbxUstawieniaPolaczeniaObd->hide();
}

void StronaNastaw::UtworzPrzyciskFabryczny()
{
    TModulJezyka* jezyk = m_okno.jezyk();
    // With no language loaded yet, the caption and the tooltip stay empty.
    m_btnNastawyFabryczne = new QPushButton(jezyk ? jezyk->TekstKomponentu(TagNastawyFabryczne) : QString(), m_strona);
    m_btnNastawyFabryczne->setObjectName(QStringLiteral("btnNastawyFabryczne"));
    m_btnNastawyFabryczne->setProperty(TModulJezyka::WlasciwoscTag, TagNastawyFabryczne);
    m_btnNastawyFabryczne->setToolTip(jezyk ? jezyk->Podpowiedz(TagNastawyFabryczne) : QString());
    // The button row is inserted just above the hint. If the page layout is not a box layout, the
    // button is created but never placed; if the hint is not found, indexOf gives -1 and
    // insertLayout appends the row at the end.
    if (auto* strona = qobject_cast<QBoxLayout*>(m_strona->layout())) {
        auto* rzad = new QHBoxLayout;
        rzad->addStretch(1);
        rzad->addWidget(m_btnNastawyFabryczne);
        strona->insertLayout(strona->indexOf(m_rchEdtHint), rzad);
    }
    connect(m_btnNastawyFabryczne, &QPushButton::clicked, this, [this] { btnNastawyFabryczneClick(); });
}

std::array<StronaNastaw::PotrzebaKolumny, 2> StronaNastaw::PotrzebyKolumn() const
{
    const std::array<std::initializer_list<QWidget*>, 2> kolumny{
        std::initializer_list<QWidget*>{m_grdpnlUstawieniaAuta, m_grdpnlKonfiguracjaInstalacji, m_pnlAdaptacja},
        std::initializer_list<QWidget*>{m_grdpnlPrzelaczenieGaz, m_grdpnlPrzelaczenieBenzyna}};
    std::array<PotrzebaKolumny, 2> potrzeby{};
    // findChildren searches recursively and hidden editors are skipped, so the result follows
    // UstawWidocznoscNastawAdaptacji. For example, left editors 180 and 220 wide with heights 24,
    // 24 and 30 give szerokosc 220 and wysokosc 78.
    for (std::size_t k = 0; k < kolumny.size(); ++k)
        for (QWidget* panel : kolumny[k])
            for (const LTKontrolkaNastawy1* e : panel->findChildren<LTKontrolkaNastawy1*>())
                if (!e->isHidden()) {
                    potrzeby[k].szerokosc = std::max(potrzeby[k].szerokosc, e->SzerokoscPotrzebna());
                    potrzeby[k].wysokosc += e->sizeHint().height();
                }
    return potrzeby;
}

void StronaNastaw::DopasujKolumny()
{
    // Shares in proportion to the needs give each column its need whenever the page holds both.
    const auto potrzeby = PotrzebyKolumn();
    for (int k = 0; k < 2; ++k)
        m_kolumny->setStretch(k, std::max(1, potrzeby[static_cast<std::size_t>(k)].szerokosc));
}

bool StronaNastaw::MiesciEdytory() const
{
    int szerokosc = 0;
    int wysokosc = 0;
    for (const PotrzebaKolumny& p : PotrzebyKolumn()) {
        szerokosc += p.szerokosc;
        wysokosc = std::max(wysokosc, p.wysokosc);
    }
    // The page's margins and the spacing between and around the columns.
    constexpr int Obrzeza = 40;
    const int podStronami =
        m_rchEdtHint->maximumHeight() + (m_btnNastawyFabryczne ? m_btnNastawyFabryczne->sizeHint().height() : 0);
    // Example: with widths 220 and 330, the width test is 590 <= page width. With heights 78 and
    // 120, a hint of 80 and a 30-pixel button, the height test is 120+40+110 = 270 <= page height.
    return szerokosc + Obrzeza <= m_strona->width() && wysokosc + Obrzeza + podStronami <= m_strona->height();
}

QString StronaNastaw::Komunikat(int numer) const
{
    TModulJezyka* jezyk = m_okno.jezyk();
    return jezyk ? jezyk->Komunikat(numer) : QString();
}

void StronaNastaw::UstawWidocznoscNastawAdaptacji(int algorytm)
{
    // Algorithm 0 hides the adaptation editor. The leaning editor shows only under algorithm 0,
    // and only when the engine's copy of its setting has non-zero Flags.
    const bool standard = algorytm == 0;
    if (LTKontrolkaNastawy1* e = m_okno.edytor(AdresNastawy::Adaptacja))
        e->setVisible(!standard);
    if (LTKontrolkaNastawy1* e = m_okno.edytor(AdresNastawy::Zubozanie))
        e->setVisible(standard && m_okno.nastawa(AdresNastawy::Zubozanie).Flags != 0);
}

void StronaNastaw::PokazPodpowiedz(const QString& tekst)
{
    // Clearing first means an empty text leaves the box empty.
    m_rchEdtHint->clear();
    if (!tekst.isEmpty())
        m_rchEdtHint->setPlainText(tekst);
}

void StronaNastaw::CzyscPodpowiedz()
{
    m_rchEdtHint->clear();
}

void StronaNastaw::FokusNaPodpowiedz()
{
    m_rchEdtHint->setFocus();
}

void StronaNastaw::Ukryta()
{
    m_rchEdtHint->clear();
}

void StronaNastaw::PolaczenieObd(bool widoczne)
{
    m_gbxUstawieniaPolaczeniaObd->setVisible(widoczne);
}

void StronaNastaw::PokazPrzyciskFabryczny()
{
    if (m_btnNastawyFabryczne)
        m_btnNastawyFabryczne->show();
}

void StronaNastaw::UkryjPrzyciskFabryczny()
{
    if (m_btnNastawyFabryczne)
        m_btnNastawyFabryczne->hide();
}

void StronaNastaw::btnNastawyFabryczneClick()
{
    if (!m_okno.polaczony()) {
        m_okno.brakPolaczenia();
        return;
    }
    // A second click is ignored while a restore waits for its settings read; only NastawyOdczytane
    // clears this flag.
    if (m_przywracanieFabryczne)
        return;
    if (!Prompts::instance().question(m_strona->window(), Komunikat(Tekst::Tytul),
                                      Komunikat(Tekst::PrzywrocicFabryczne)))
        return;
    // The flag is set before the command is sent, so the settings read that follows finds it
    // already set.
    m_przywracanieFabryczne = true;
    m_okno.wyslij(KomendaSilnika::NastawyDomyslne);
}

void StronaNastaw::NastawyOdczytane()
{
    // Settings reads that no restore asked for pass without a message.
    if (!m_przywracanieFabryczne)
        return;
    m_przywracanieFabryczne = false;
    Prompts::instance().information(m_strona->window(), Komunikat(Tekst::Tytul), Komunikat(Tekst::FabryczneOdtworzone));
}
