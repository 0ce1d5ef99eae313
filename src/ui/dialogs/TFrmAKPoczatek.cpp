/*
 * Builds the autocalibration start window and turns its ticked boxes into an option byte. The
 * constructor lays out the stage boxes, two option boxes, a read-only information memo, a group
 * holding the window's own editor of the algorithm setting, and the Next and Close buttons. Each
 * opening runs FormShow, which loads the setting into that editor and hides the main window's
 * editor of it; FormClose shows the main editor again. Next passes the option byte to OnDalej and
 * Close calls OnZakoncz, each before the window closes.
 */
#include "TFrmAKPoczatek.h"
#include "AdresyNastaw.h"

#include "LTKontrolkaNastawy1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

namespace Bit {
// The option byte's bits; the values 8, 16 and 32 are never set by this window.
constexpr int Ustawienia = 1;
constexpr int Polaczenie = 2;
constexpr int BiegJalowy = 4;
constexpr int BezKontroliCisnienia = 64;
constexpr int WszystkieJednoczesnie = 128;
}  // namespace Bit

// The Latin-1 text is the caption shown by default, and the Tag property is the key the language
// module's texts are looked up by.
QCheckBox* pole(QWidget* rodzic, const char* nazwa, const char* tekst, int tag)
{
    auto* p = new QCheckBox(QString::fromLatin1(tekst), rodzic);
    p->setObjectName(QString::fromLatin1(nazwa));
    p->setProperty("Tag", tag);
    return p;
}

QGroupBox* ramka(QWidget* rodzic, const char* nazwa, const char* tekst, int tag)
{
    auto* g = new QGroupBox(QString::fromLatin1(tekst), rodzic);
    g->setObjectName(QString::fromLatin1(nazwa));
    g->setProperty("Tag", tag);
    return g;
}

// The colour comes from a style sheet, and auto-default is off so that Enter does not press Next
// or Close.
QPushButton* przycisk(QWidget* rodzic, const char* nazwa, const char* tekst, int tag, const char* kolor)
{
    auto* b = new QPushButton(QString::fromLatin1(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setProperty("Tag", tag);
    b->setAutoDefault(false);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; font-weight: bold; }").arg(QLatin1String(kolor)));
    return b;
}

}  // namespace

TFrmAKPoczatek::TFrmAKPoczatek(QWidget* owner) : OknoUstawien(owner, QStringLiteral("FrmAKPoczatek"))
{
    // The starting size; the minimum-size constraint below lets the window grow past it.
    resize(322, 367);
    auto* rozklad = new QVBoxLayout(this);
    // The window grows to what its contents need in a larger font.
    rozklad->setSizeConstraint(QLayout::SetMinimumSize);

    QGroupBox* GroupBox1 = ramka(this, "GroupBox1", "Calibration stage selection", 753);
    auto* etapy = new QVBoxLayout(GroupBox1);
    chbx1 = pole(GroupBox1, "chbx1", "Settings checking", 750);
    chbx2 = pole(GroupBox1, "chbx2", "Connection test", 751);
    chbx3 = pole(GroupBox1, "chbx3", "Calibration during motor idles", 752);
    // The calibration at idle is always part of it.
    chbx3->setChecked(true);
    // Disabled as well as ticked, so the user cannot take bit 4 out of the option byte.
    chbx3->setEnabled(false);
    for (QCheckBox* p : {chbx1, chbx2, chbx3})
        etapy->addWidget(p);
    rozklad->addWidget(GroupBox1);

    chbxBezKontroliCis = pole(this, "chbxBezKontroliCis", "Without pressure control", 759);
    chbxWszystkieJednoczesnie = pole(this, "chbxWszystkieJednoczesnie", "All injectors at the same time", 758);
    rozklad->addWidget(chbxBezKontroliCis);
    rozklad->addWidget(chbxWszystkieJednoczesnie);

    QGroupBox* GroupBox2 = ramka(this, "GroupBox2", "Additional information", 754);
    auto* informacje = new QVBoxLayout(GroupBox2);
    Memo1 = new QTextEdit(GroupBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tag -1 keeps the memo out of the language texts.
    Memo1->setProperty("Tag", -1);
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(60);
    informacje->addWidget(Memo1);
    rozklad->addWidget(GroupBox2);

    GroupBox3 = ramka(this, "GroupBox3", "Choose algorithm", 757);
    auto* algorytm = new QVBoxLayout(GroupBox3);
    algorytm->setContentsMargins(4, 4, 4, 4);
    // Only the address is set here; OdswiezNastawe loads the setting itself on each opening.
    Edytor = new LTKontrolkaNastawy1(GroupBox3);
    Edytor->Nastawa().Address = AdresNastawy::Algorytm;
    Edytor->setMinimumHeight(28);
    algorytm->addWidget(Edytor);
    rozklad->addWidget(GroupBox3);

    auto* przyciski = new QHBoxLayout;
    btnKontynuluj = przycisk(this, "btnKontynuluj", "Next", 755, "#80e080");
    btnZakoncz = przycisk(this, "btnZakoncz", "Close", 756, "#f08080");
    przyciski->addWidget(btnKontynuluj);
    przyciski->addWidget(btnZakoncz);
    rozklad->addLayout(przyciski);

    // The byte is read when Next is pressed and before close, which then runs FormClose through
    // done.
    connect(btnKontynuluj, &QPushButton::clicked, this, [this] {
        const int opcje = BajtOpcji();
        if (OnDalej)
            OnDalej(opcje);
        close();
    });
    connect(btnZakoncz, &QPushButton::clicked, this, [this] {
        if (OnZakoncz)
            OnZakoncz();
        close();
    });
}

TFrmAKPoczatek::~TFrmAKPoczatek() = default;

int TFrmAKPoczatek::BajtOpcji(bool ustawienia, bool polaczenie, bool biegJalowy, bool bezKontroliCisnienia,
                              bool wszystkieJednoczesnie)
{
    // For example, settings ticked, connection not, idle ticked, without pressure control ticked
    // and all at once not gives 1 | 4 | 64 = 69.
    return (ustawienia ? Bit::Ustawienia : 0) | (polaczenie ? Bit::Polaczenie : 0) | (biegJalowy ? Bit::BiegJalowy : 0)
        | (bezKontroliCisnienia ? Bit::BezKontroliCisnienia : 0)
        | (wszystkieJednoczesnie ? Bit::WszystkieJednoczesnie : 0);
}

int TFrmAKPoczatek::BajtOpcji() const
{
    // Reads the five boxes in the parameter order of the static overload.
    return BajtOpcji(chbx1->isChecked(), chbx2->isChecked(), chbx3->isChecked(), chbxBezKontroliCis->isChecked(),
                     chbxWszystkieJednoczesnie->isChecked());
}

void TFrmAKPoczatek::OdswiezNastawe()
{
    // Assigned on each call, so a handler set after construction is the one used.
    Edytor->OnKomunikat = OnKomunikat;
    Gospodarz.naZegarze(Edytor);
    // Kept in a QPointer, so if the main editor is gone by FormClose, nothing is shown.
    m_edytorGlowny = Gospodarz.edytor(AdresNastawy::Algorytm);
    if (m_edytorGlowny)
        m_edytorGlowny->hide();
    Edytor->UstawNastawe(RodzajEdytora::Lista, Gospodarz.nastawa(AdresNastawy::Algorytm));
    // The language module fills only the main window's lists.
    KopiujListe(m_edytorGlowny, Edytor);
    Edytor->show();
    Edytor->Odswiez();
    Edytor->UstawRozmiar(9, 160, 100);
}

void TFrmAKPoczatek::FormShow()
{
    OdswiezNastawe();
    // Focus starts on the first stage box rather than on the editor.
    chbx1->setFocus();
}

void TFrmAKPoczatek::FormClose()
{
    // Only shown again; a null QPointer, meaning the editor was destroyed meanwhile, skips it.
    if (m_edytorGlowny)
        m_edytorGlowny->show();
}
