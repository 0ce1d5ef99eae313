/*
 * Builds the injection-type detection window and lends it the main window's editor for the
 * injection-type setting while it is open. The layout stacks a panel holding this window's own
 * editor, a read-only note box, the detected-type label, a hidden button and a close button.
 * FormShow hands m_edytorGlowny the main window's links, the setting's address, this window's
 * editor and its closure. FormClose gives the same editor back, so the two calls come in pairs.
 */
#include "TFrmWykrywanieTypuWtrysku.h"
#include "AdresyNastaw.h"

#include "LTKontrolkaNastawy1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int TagInformacje = 810;
constexpr int TagWykryty = 811;
}  // namespace

TFrmWykrywanieTypuWtrysku::TFrmWykrywanieTypuWtrysku(QWidget* owner)
    : OknoUstawien(owner, QStringLiteral("FrmWykrywanieTypuWtrysku"))
{
    setWindowTitle(QStringLiteral("Detecting injection type"));
    auto* rozklad = new QVBoxLayout(this);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(0, 0, 0, 0);
    rozklad->addWidget(Panel2);

    auto* GroupBox3 = new QGroupBox(QStringLiteral("Additional information"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setProperty("Tag", TagInformacje);
    Memo1 = new QTextEdit(GroupBox3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(GroupBox3))->addWidget(Memo1);
    // Stretch factor 1 gives any spare height to the note box, while the other rows keep their
    // natural size.
    rozklad->addWidget(GroupBox3, 1);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Detected injection type"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setProperty("Tag", TagWykryty);
    lblWykryty = new QLabel(QStringLiteral("-"), GroupBox2);
    lblWykryty->setObjectName(QStringLiteral("lblWykryty"));
    lblWykryty->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(GroupBox2))->addWidget(lblWykryty);
    rozklad->addWidget(GroupBox2);

    btnUstaw = new QPushButton(this);
    btnUstaw->setObjectName(QStringLiteral("btnUstaw"));
    btnUstaw->hide();
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);

    // The editor's address is set to the same setting FormShow passes on, so both name one
    // setting.
    Edytor = new LTKontrolkaNastawy1(Panel2);
    Edytor->Nastawa().Address = AdresNastawy::TypWtryskuBenzyny;
    panel->addWidget(Edytor);
}

TFrmWykrywanieTypuWtrysku::~TFrmWykrywanieTypuWtrysku() = default;

void TFrmWykrywanieTypuWtrysku::FormShow()
{
    m_edytorGlowny.Przejmij(Gospodarz, AdresNastawy::TypWtryskuBenzyny, *Edytor, OnKomunikat);
}

void TFrmWykrywanieTypuWtrysku::FormClose()
{
    m_edytorGlowny.Oddaj(Gospodarz, *Edytor);
}
