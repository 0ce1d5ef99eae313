/*
 * Builds the auto-adaptation window and lends it the main window's editor of setting 184 while it
 * is open. The upper group holds two read-only percentage fields that UstawWartosc1 and
 * UstawWartosc2 fill. The lower group stacks Panel2, which holds the window's own editor for
 * address 184, above Panel1, which is left empty here. FormShow gives m_edytorGlowny the host,
 * that address, the own editor and OnKomunikat, and FormClose hands the editor back. Gospodarz and
 * OnKomunikat must therefore be set before the window is shown.
 */
#include "TFrmUstawieniaAA.h"

#include "LTKontrolkaNastawy1.h"
#include "NumberText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int Adaptacja = 184;
constexpr int TagWyniki = 833;
constexpr int TagUstawienia = 832;
constexpr int TagKorektaObrotow = 818;
constexpr int TagKorektaMieszanki = 819;

// Disabled so the user cannot type into it, and made bold by changing a copy of its own font.
QLineEdit* poleWyniku(QWidget* rodzic, const char* nazwa)
{
    auto* pole = new QLineEdit(rodzic);
    pole->setObjectName(QString::fromLatin1(nazwa));
    pole->setEnabled(false);
    QFont f = pole->font();
    f.setBold(true);
    pole->setFont(f);
    return pole;
}

// A label that carries its number in the dynamic property Tag, as the group boxes do.
QLabel* etykieta(QWidget* rodzic, const char* nazwa, const char* tekst, int tag)
{
    auto* l = new QLabel(QString::fromUtf8(tekst), rodzic);
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setProperty("Tag", tag);
    return l;
}

}  // namespace

TFrmUstawieniaAA::TFrmUstawieniaAA(QWidget* owner) : OknoUstawien(owner, QStringLiteral("FrmUstawieniaAA"))
{
    resize(342, 247);
    auto* rozklad = new QVBoxLayout(this);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Adaptation operation results"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setProperty("Tag", TagWyniki);
    auto* wyniki = new QGridLayout(GroupBox1);
    Label4 = poleWyniku(GroupBox1, "Label4");
    Label3 = poleWyniku(GroupBox1, "Label3");
    wyniki->addWidget(etykieta(GroupBox1, "Label1", "Idle RPM correction", TagKorektaObrotow), 0, 0);
    wyniki->addWidget(Label4, 0, 1);
    wyniki->addWidget(etykieta(GroupBox1, "Label2", "Mixture composition correction", TagKorektaMieszanki), 1, 0);
    wyniki->addWidget(Label3, 1, 1);
    rozklad->addWidget(GroupBox1);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Adaptation settings"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setProperty("Tag", TagUstawienia);
    auto* ustawienia = new QVBoxLayout(GroupBox2);
    Panel2 = new QWidget(GroupBox2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setProperty("Tag", -1);
    // Fixed at 32 pixels, the height given to the single editor it holds.
    Panel2->setFixedHeight(32);
    auto* panel2 = new QVBoxLayout(Panel2);
    panel2->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(GroupBox2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setLayout(new QVBoxLayout);
    Panel1->layout()->setContentsMargins(0, 0, 0, 0);
    ustawienia->addWidget(Panel2);
    ustawienia->addWidget(Panel1);
    rozklad->addWidget(GroupBox2);
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);

    Edytor = new LTKontrolkaNastawy1(Panel2);
    // Points the editor at address 184 before FormShow hands it over.
    Edytor->Nastawa().Address = Adaptacja;
    panel2->addWidget(Edytor);
}

TFrmUstawieniaAA::~TFrmUstawieniaAA() = default;

void TFrmUstawieniaAA::UstawWartosc1(double wartosc)
{
    // Label4 is the idle RPM correction field; the value is formatted with the pattern "0" and
    // given the suffix " [%]".
    Label4->setText(NumberText::FormatFloat(QStringLiteral("0"), wartosc) + QStringLiteral(" [%]"));
}

void TFrmUstawieniaAA::UstawWartosc2(double wartosc)
{
    Label3->setText(NumberText::FormatFloat(QStringLiteral("0"), wartosc) + QStringLiteral(" [%]"));
}

void TFrmUstawieniaAA::FormShow()
{
    m_edytorGlowny.Przejmij(Gospodarz, Adaptacja, *Edytor, OnKomunikat);
}

void TFrmUstawieniaAA::FormClose()
{
    m_edytorGlowny.Oddaj(Gospodarz, *Edytor);
}
