/*
 * Builds and runs the dialog shown after a settings file is opened: a mode list, a file-name
 * field, four upload choices and confirm and cancel buttons. The constructor lays the widgets out,
 * then calls Tlumacz with no text source, so English captions are used and the confirm caption is
 * set for the current mode. UstawTryb keeps mode, the list's selection, the confirm button's Tag
 * and text and the choices' enabled state in step; Tlumacz and the list's activated signal both go
 * through it. Each show clears confirmed and the ticks, and the closing button sets confirmed.
 */
#include "TFrmOdczytUstawien.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TFrmOdczytUstawien::TFrmOdczytUstawien(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmOdczytUstawien"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The size is fixed, so every margin and spacing below is chosen to fit this area.
    setFixedSize(430, 240);
    setWindowTitle(QStringLiteral("Open file with controller's settings"));
    auto* rozklad = new QVBoxLayout(this);
    // The fixed client area holds the two rows of choices only with tight margins.
    rozklad->setContentsMargins(6, 4, 6, 4);
    rozklad->setSpacing(2);

    auto* grupaTrybu = new QGroupBox(QStringLiteral("Working mode"), this);
    grupaTrybu->setObjectName(QStringLiteral("GroupBox3"));
    // The Tag property is the text number that Tlumacz looks up for a caption.
    grupaTrybu->setProperty("Tag", 779);
    cbxTrybPracy = new QComboBox(grupaTrybu);
    cbxTrybPracy->setObjectName(QStringLiteral("cbxTrybPracy"));
    cbxTrybPracy->setProperty("Tag", TagListyTrybow);
    auto* rozkladTrybu = new QVBoxLayout(grupaTrybu);
    rozkladTrybu->setContentsMargins(6, 2, 6, 2);
    rozkladTrybu->addWidget(cbxTrybPracy);
    rozklad->addWidget(grupaTrybu);

    auto* grupaPliku = new QGroupBox(QStringLiteral("Settings file"), this);
    grupaPliku->setObjectName(QStringLiteral("GroupBox1"));
    grupaPliku->setProperty("Tag", 772);
    Edit1 = new QLineEdit(grupaPliku);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Disabled, so the user cannot type into it.
    Edit1->setEnabled(false);
    auto* rozkladPliku = new QVBoxLayout(grupaPliku);
    rozkladPliku->setContentsMargins(6, 2, 6, 2);
    rozkladPliku->addWidget(Edit1);
    rozklad->addWidget(grupaPliku);

    GroupBox2 = new QGroupBox(QStringLiteral("Choose upload"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setProperty("Tag", 773);
    // Two by two: the fixed window is too narrow for the four choices in one row.
    auto* wybory = new QGridLayout(GroupBox2);
    wybory->setContentsMargins(6, 2, 6, 2);
    wybory->setVerticalSpacing(2);
    // Each entry gives the member to fill, the object name, the text Tag and the English caption,
    // so all four boxes are built by one loop.
    const struct
    {
        QCheckBox* TFrmOdczytUstawien::*pole;
        const char* nazwa;
        int tag;
        const char* tekst;
    } pola[] = {{&TFrmOdczytUstawien::wNastawy, "wNastawy", 774, "Settings"},
                {&TFrmOdczytUstawien::wMapaB, "wMapaB", 775, "Petrol map"},
                {&TFrmOdczytUstawien::wMapaGaz, "wMapaGaz", 776, "Gas map"},
                {&TFrmOdczytUstawien::wMnoznik3, "wMnoznik3", 778, "Rotational speed correction"}};
    int miejsce = 0;
    for (const auto& p : pola) {
        auto* c = new QCheckBox(QString::fromLatin1(p.tekst), GroupBox2);
        c->setObjectName(QString::fromLatin1(p.nazwa));
        c->setProperty("Tag", p.tag);
        // Two per row: entries 0 to 3 land in cells (0,0), (0,1), (1,0) and (1,1).
        wybory->addWidget(c, miejsce / 2, miejsce % 2, Qt::AlignLeft);
        ++miejsce;
        // Stores the box through the pointer to member, so Wybor, UstawTryb and FormShow reach it
        // by name.
        this->*(p.pole) = c;
    }
    rozklad->addWidget(GroupBox2);

    auto* przyciski = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Upload settings"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setProperty("Tag", TagWyslij);
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setProperty("Tag", TagAnuluj);
    przyciski->addStretch(1);
    przyciski->addWidget(Button2);
    przyciski->addWidget(Button1);
    rozklad->addLayout(przyciski);

    // The mode list: entry k carries mode k; the language module's translation refills it
    // with the texts of its Tag, in the same order.
    cbxTrybPracy->addItem(QStringLiteral("Controller connected"), TrybWysylka);
    cbxTrybPracy->addItem(QStringLiteral("Controller disconnected"), TrybProgram);
    // An empty text source keeps the English captions. It also runs UstawTryb for mode 0, which
    // selects "Controller connected", sets "Upload settings" and enables the choices.
    Tlumacz({});
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // activated is emitted only for a user's choice, not for setCurrentIndex, so UstawTryb's own
    // selection does not loop back here.
    connect(cbxTrybPracy, &QComboBox::activated, this, [this] { cbxTrybPracyChange(); });
}

void TFrmOdczytUstawien::Tlumacz(const std::function<QString(int tag)>& tekstKomponentu)
{
    // Kept so that later UstawTryb calls take the confirm caption from the same source.
    m_tekst = tekstKomponentu;
    // With no source, each widget keeps its current text.
    const auto tekst = [this](int tag, const QString& angielski) { return m_tekst ? m_tekst(tag) : angielski; };
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant tag = w->property("Tag");
        // Widgets without a Tag are skipped. Combo boxes are skipped too, because their list texts
        // are not set here.
        if (!tag.isValid() || qobject_cast<QComboBox*>(w))
            continue;
        // Group boxes get titles and buttons, check boxes included, get texts; other tagged
        // widgets are left alone. Button2 is looked up by the Tag that UstawTryb gave it.
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(tekst(tag.toInt(), g->title()));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(tekst(tag.toInt(), b->text()));
    }
    // Re-selects the current mode's entry and sets the confirm caption and the choices for it.
    UstawTryb(mode);
}

void TFrmOdczytUstawien::changeEvent(QEvent* zdarzenie)
{
    QDialog::changeEvent(zdarzenie);
    // The language module has refilled the mode list: the chosen mode comes back.
    if (zdarzenie->type() == QEvent::LanguageChange)
        cbxTrybPracy->setCurrentIndex(std::max(0, cbxTrybPracy->findData(mode)));
}

void TFrmOdczytUstawien::UstawTryb(int m)
{
    // An unknown mode returns before anything is touched, so mode keeps its last valid value.
    const int i = cbxTrybPracy->findData(m);
    if (i < 0)
        return;
    cbxTrybPracy->setCurrentIndex(i);
    const bool wysylka = m == TrybWysylka;
    const int tag = wysylka ? TagWyslij : TagCzytaj;
    // The Tag follows the mode, so a later translation gives the confirm button the right text.
    Button2->setProperty("Tag", tag);
    Button2->setText(m_tekst ? m_tekst(tag)
                             : (wysylka ? QStringLiteral("Upload settings") : QStringLiteral("Read settings")));
    // In program mode the choices are greyed out but keep their ticks.
    for (QCheckBox* c : {wNastawy, wMapaB, wMapaGaz, wMnoznik3})
        c->setEnabled(wysylka);
    // Set last, after the mode has been found in the list.
    mode = m;
}

WyborWysylki TFrmOdczytUstawien::Wybor() const
{
    // The order follows WyborWysylki's members: settings, petrol map, gas map, speed correction.
    return {wNastawy->isChecked(), wMapaB->isChecked(), wMapaGaz->isChecked(), wMnoznik3->isChecked()};
}

void TFrmOdczytUstawien::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Runs on every show, not only the first.
    FormShow();
}

void TFrmOdczytUstawien::FormShow()
{
    // Cleared here, so closing by the title bar's button also reads as not confirmed.
    confirmed = false;
    for (QCheckBox* c : {wNastawy, wMapaB, wMapaGaz, wMnoznik3})
        c->setChecked(false);
    // The mode can be switched only while a controller is connected; otherwise the list is locked
    // on the current mode.
    cbxTrybPracy->setEnabled(connected);
}

void TFrmOdczytUstawien::Button1Click()
{
    confirmed = false;
    // confirmed is set before close, so it already holds the answer when the dialog is hidden.
    close();
}

void TFrmOdczytUstawien::Button2Click()
{
    confirmed = true;
    close();
}

void TFrmOdczytUstawien::cbxTrybPracyChange()
{
    // The entry's data is the mode number given to addItem.
    UstawTryb(cbxTrybPracy->currentData().toInt());
}
