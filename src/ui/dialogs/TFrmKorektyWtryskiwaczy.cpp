/*
 * A settings window for injector corrections. Grid A holds flow corrections and grid B
 * opening-time corrections, with one LTKontrolkaNastawy1 per injector at consecutive setting
 * addresses. It also has a row of check boxes that switch injectors off, an injector-type list and
 * an extra-injection editor. UstawKorektyA and UstawKorektyB link the editors to Gospodarz's
 * message route and timer, load their values and show only as many rows as the cylinder count
 * allows. Toggling a box sends the visible boxes as a bit mask and calls ZablokujWtryskiwacz.
 * FormShow hides the main window's type editor and locks the editors offline; FormClose writes the
 * type back, shows that editor again and asks the engine to reread the settings.
 */
#include "TFrmKorektyWtryskiwaczy.h"
#include "AdresyNastaw.h"

#include "KomendySilnika.h"
#include "LTKontrolkaNastawy1.h"
#include "LogikaNastawy.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The extra-injection editor's measures: font size and label width, and the label's left margin.
constexpr int RozmiarDotrysku = 10;
// FormShow uses this as the smallest label width; a longer caption widens the label beyond it.
constexpr int EtykietaDotrysku = 160;
// A value box's frame and padding beside its text.
constexpr int MiejsceWokolWartosci = 12;
// Added to the measured caption width in FormShow before the result is compared with
// EtykietaDotrysku.
constexpr int ZapasEtykiety = 5;
// Gas-time live parameters of injectors 1 to 8 are 28 to 35.
constexpr int PierwszyCzasGazu = 28;
constexpr int TagKorekty = 822;
constexpr int TagWylaczenie = 823;
constexpr int TagPierwszegoPola = 824;

// How many injectors a row shows for a cylinder count.
int widocznychA(int cylindry)
{
    // Row A and the switch-off boxes show every injector only for 4, 6 or 8 cylinders; any other
    // count, such as 5, shows none of them.
    return (cylindry == 4 || cylindry == 6 || cylindry == 8) ? cylindry : 0;
}
int widocznychB(int cylindry)
{
    // Row B shows one editor per cylinder for 4 to 8 cylinders, so 5 shows five; outside that
    // range it shows none.
    return (cylindry >= 4 && cylindry <= 8) ? cylindry : 0;
}

// A container with a margin-free vertical layout; the constructor adds the injector editors to it
// later.
QWidget* siatka(QWidget* rodzic, const char* nazwa)
{
    auto* w = new QWidget(rodzic);
    w->setObjectName(QString::fromLatin1(nazwa));
    auto* r = new QVBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(0);
    return w;
}

}  // namespace

TFrmKorektyWtryskiwaczy::TFrmKorektyWtryskiwaczy(QWidget* owner)
    : OknoUstawien(owner, QStringLiteral("FrmKorektyWtryskiwaczy"))
{
    resize(601, 339);
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setProperty("Tag", -1);
    auto* gora = new QVBoxLayout(Panel1);
    gora->setContentsMargins(0, 0, 0, 0);
    rozklad->addWidget(Panel1);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Flow correction, correction of opening time"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setProperty("Tag", TagKorekty);
    auto* korekty = new QHBoxLayout(GroupBox1);
    QWidget* GridPanel2 = siatka(GroupBox1, "GridPanel2");
    QWidget* GridPanel4 = siatka(GroupBox1, "GridPanel4");
    korekty->addWidget(GridPanel2);
    korekty->addWidget(GridPanel4, 1);
    rozklad->addWidget(GroupBox1, 1);

    auto* GroupBox3 = new QGroupBox(QStringLiteral("Permanent switching off of gas injector"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setProperty("Tag", TagWylaczenie);
    auto* GridPanel3 = new QGridLayout(GroupBox3);
    // Index k is zero-based, while the box's caption and name count from one (I1 and W1 for k =
    // 0), and its Tag is 824 + k.
    for (int k = 0; k < Wtryskiwaczy; ++k) {
        auto* w = new QCheckBox(QStringLiteral("I%1").arg(k + 1), GroupBox3);
        w->setObjectName(QStringLiteral("W%1").arg(k + 1));
        w->setProperty("Tag", TagPierwszegoPola + k);
        w->setCursor(Qt::PointingHandCursor);
        GridPanel3->addWidget(w, 0, k);
        GridPanel3->setColumnStretch(k, 1);
        // Setting a box from outside runs its handler as a click does.
        connect(w, &QCheckBox::toggled, this, [this, k] { PrzelaczWtryskiwacz(k + 1); });
        W[static_cast<std::size_t>(k)] = w;
    }
    rozklad->addWidget(GroupBox3);

    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* dol = new QHBoxLayout(Panel2);
    dol->setContentsMargins(0, 0, 0, 0);
    Panel3 = new QWidget(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(289);
    auto* panel3 = new QVBoxLayout(Panel3);
    panel3->setContentsMargins(0, 0, 0, 0);
    dol->addWidget(Panel3);
    dol->addStretch(1);
    dol->addWidget(UtworzPrzyciskZamknij());
    rozklad->addWidget(Panel2);

    // Row i of each grid holds injector i + 1.
    for (std::size_t i = 0; i < Wtryskiwaczy; ++i) {
        A[i] = new LTKontrolkaNastawy1(GridPanel2);
        B[i] = new LTKontrolkaNastawy1(GridPanel4);
    }
    for (std::size_t i = 0; i < Wtryskiwaczy; ++i) {
        // Addresses run on one after another; for example, injector 3 (i = 2) in row A edits
        // PierwszaKorektaPrzeplywu + 2.
        A[i]->Nastawa().Address = AdresNastawy::PierwszaKorektaPrzeplywu + static_cast<int>(i);
        B[i]->Nastawa().Address = AdresNastawy::PierwszaKorektaCzasu + static_cast<int>(i);
        GridPanel2->layout()->addWidget(A[i]);
        GridPanel4->layout()->addWidget(B[i]);
    }
    EdytorTypu = new LTKontrolkaNastawy1(Panel1);
    gora->addWidget(EdytorTypu);
    EdytorDotrysku = new LTKontrolkaNastawy1(Panel3);
    panel3->addWidget(EdytorDotrysku);
}

TFrmKorektyWtryskiwaczy::~TFrmKorektyWtryskiwaczy() = default;

void TFrmKorektyWtryskiwaczy::Przeloz()
{
    // A height nudge makes the grids lay out again.
    resize(width(), height() + 1);
    resize(width(), height() - 1);
}

void TFrmKorektyWtryskiwaczy::UstawKorektyA(const Nastawy& s96)
{
    for (std::size_t i = 0; i < Wtryskiwaczy; ++i) {
        // The route and the timer are set on every load rather than in the constructor, so each
        // editor uses whatever handler the host holds at that moment.
        A[i]->OnKomunikat = Gospodarz.OnKomunikat;
        Gospodarz.naZegarze(A[i]);
        A[i]->UstawNastawe(RodzajEdytora::Liczba, s96[i]);
        A[i]->Odswiez();
    }
    const int n = widocznychA(LiczbaCylindrow);
    for (std::size_t i = 0; i < Wtryskiwaczy; ++i) {
        // Example: 6 cylinders shows editors and boxes 1 to 6 and hides the rest; 5 cylinders
        // hides all of row A and all switch-off boxes.
        const bool widoczny = static_cast<int>(i) < n;
        A[i]->setVisible(widoczny);
        W[i]->setVisible(widoczny);
    }

    EdytorTypu->OnKomunikat = Gospodarz.OnKomunikat;
    Gospodarz.naZegarze(EdytorTypu);
    EdytorTypu->UstawNastawe(RodzajEdytora::Lista, Gospodarz.nastawa(AdresNastawy::TypWtryskiwaczy));
    // The list items are copied from the main window's own type editor, so both offer the same
    // choices.
    KopiujListe(Gospodarz.edytor(AdresNastawy::TypWtryskiwaczy), EdytorTypu);
    EdytorTypu->Odswiez();
    EdytorTypu->UstawRozmiar(9, 160, 140);

    EdytorDotrysku->OnKomunikat = Gospodarz.OnKomunikat;
    Gospodarz.naZegarze(EdytorDotrysku);
    // Shown before Odswiez, which may hide it again when the controller lacks this setting.
    EdytorDotrysku->show();
    EdytorDotrysku->UstawNastawe(RodzajEdytora::Liczba, Gospodarz.nastawa(AdresNastawy::BlokadaDotryskow));
    EdytorDotrysku->Odswiez();
    Przeloz();
}

void TFrmKorektyWtryskiwaczy::UstawKorektyB(const Nastawy& s104)
{
    for (std::size_t i = 0; i < Wtryskiwaczy; ++i) {
        B[i]->OnKomunikat = Gospodarz.OnKomunikat;
        Gospodarz.naZegarze(B[i]);
        B[i]->UstawNastawe(RodzajEdytora::Liczba, s104[i]);
        B[i]->Odswiez();
    }
    const int n = widocznychB(LiczbaCylindrow);
    for (std::size_t i = 0; i < Wtryskiwaczy; ++i)
        B[i]->setVisible(static_cast<int>(i) < n);
    Przeloz();
}

void TFrmKorektyWtryskiwaczy::UstawDostepnosc(bool zablokujB, bool wlaczPola)
{
    // Kept so that FormShow also locks row B while online.
    m_zablokujB = zablokujB;
    for (QCheckBox* w : W)
        w->setEnabled(wlaczPola);
    for (LTKontrolkaNastawy1* b : B)
        b->Zablokuj(zablokujB);
}

void TFrmKorektyWtryskiwaczy::UstawMaske(int maska)
{
    // setChecked fires toggled for each box whose state changes. The guard makes WyslijMaske
    // return early, but PrzelaczWtryskiwacz still calls ZablokujWtryskiwacz for each of those
    // boxes.
    m_straznikMaski = true;
    for (std::size_t k = 0; k < Wtryskiwaczy; ++k)
        W[k]->setChecked((maska >> k) & 1);
    m_straznikMaski = false;
}

int TFrmKorektyWtryskiwaczy::Maska() const
{
    // Only boxes shown for the cylinder count are counted. With 5 cylinders n is 0, so the mask is
    // 0 whatever is checked; with 4 cylinders and I2 and I4 checked it is binary 1010, which is
    // 10.
    const int n = widocznychA(LiczbaCylindrow);
    int maska = 0;
    for (int k = 0; k < n; ++k)
        if (W[static_cast<std::size_t>(k)]->isChecked())
            maska |= 1 << k;
    return maska;
}

void TFrmKorektyWtryskiwaczy::WyslijMaske()
{
    if (m_straznikMaski)
        return;
    // The whole mask goes out as one change of WylaczoneWtryskiwacze, not just the box that was
    // toggled.
    Gospodarz.zglos(Nadawca::Kontrolki, ZdarzenieKontrolki::ZmianaNastawy, AdresNastawy::WylaczoneWtryskiwacze,
                    Maska());
}

void TFrmKorektyWtryskiwaczy::PrzelaczWtryskiwacz(int k)
{
    WyslijMaske();
    if (Gospodarz.ZablokujWtryskiwacz)
        Gospodarz.ZablokujWtryskiwacz(PierwszyCzasGazu - 1 + k, W[static_cast<std::size_t>(k - 1)]->isChecked());
}

void TFrmKorektyWtryskiwaczy::FormShow()
{
    EdytorTypu->setFocus();
    // The main window's type editor is hidden while this window edits the same setting, and it is
    // remembered so that FormClose can write back to it.
    m_edytorGlowny = Gospodarz.edytor(AdresNastawy::TypWtryskiwaczy);
    if (m_edytorGlowny)
        m_edytorGlowny->hide();
    for (LTKontrolkaNastawy1* a : A)
        a->UstawRozmiar(9, 180, 40);
    for (LTKontrolkaNastawy1* b : B)
        b->UstawRozmiar(9, 0, 40);
    // When offline, the type editor, row A and the extra-injection editor are locked as well.
    const bool offline = Gospodarz.offline();
    EdytorTypu->Zablokuj(offline);
    for (LTKontrolkaNastawy1* a : A)
        a->Zablokuj(offline);
    // A controller without opening-time corrections keeps row B locked online as well.
    for (LTKontrolkaNastawy1* b : B)
        b->Zablokuj(offline || m_zablokujB);
    EdytorDotrysku->Zablokuj(offline);
    EdytorDotrysku->show();
    EdytorDotrysku->Odswiez();  // hidden again when the controller lacks the setting
    // The label's 160 pixels were measured for a narrower face than most desktops have; the
    // caption keeps its whole width.
    const int etykieta = std::max(EtykietaDotrysku, EdytorDotrysku->SzerokoscNazwy(RozmiarDotrysku) + ZapasEtykiety);
    EdytorDotrysku->UstawRozmiar(RozmiarDotrysku, etykieta, 10);
    // However long the caption, the value box beside it keeps the room of a value: the window
    // grows instead.
    QFont pogrubiona = EdytorDotrysku->font();
    pogrubiona.setPointSize(RozmiarDotrysku);
    pogrubiona.setBold(true);
    // The width needed is the label, plus the bold sample "0000.0" at 10 points, plus 12 for the
    // box frame, plus the arrows, plus 10.
    EdytorDotrysku->setMinimumWidth(etykieta + QFontMetrics(pogrubiona).horizontalAdvance(QStringLiteral("0000.0"))
                                    + MiejsceWokolWartosci + LogikaNastawy::SzerokoscStrzalek + 10);
}

void TFrmKorektyWtryskiwaczy::FormClose()
{
    Gospodarz.odswiezanie(true);
    if (m_edytorGlowny) {
        // The type chosen here is written into the main window's editor before that editor is
        // shown again.
        m_edytorGlowny->UstawWartosc(EdytorTypu->Nastawa().Value);
        m_edytorGlowny->show();
    }
    if (Gospodarz.WyslijDoSilnika)
        Gospodarz.WyslijDoSilnika(KomendaSilnika::CzytajNastawy, 0);
    Gospodarz.odswiezanie(false);
}
