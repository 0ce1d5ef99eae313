/*
 * Builds the controller information dialog: a form of caption and value labels above a
 * three-column change history. FormShow copies the public text fields into the value labels on
 * every show, so the fields are set before showing or FormShow is called again. DodajWiersz writes
 * history rows from row 1 on, row 0 stays hidden, and WyczyscHistorie starts the count again at 1.
 */
#include "TFrmSterownikInfo.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmSterownikInfo::TFrmSterownikInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmSterownikInfo"));
    auto* rozklad = new QVBoxLayout(this);
    auto* pola = new QFormLayout;
    rozklad->addLayout(pola);
    // Each row: a caption with its text number, and a value that is data (Tag -1).
    const auto etykieta = [this, pola](const char* nazwa, int tag, const char* podpis) {
        auto* opis = new QLabel(QString::fromLatin1(podpis), this);
        opis->setProperty("Tag", tag);
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setProperty("Tag", -1);
        pola->addRow(opis, l);
        return l;
    };
    lblPcName = etykieta("lblPcName", 812, "Computer ID");
    lblNazwaSterownika = etykieta("lblNazwaSterownika", 813, "Controller");
    lblWersja = etykieta("lblWersja", 814, "Firmware version");
    lblNumerSeryjny = etykieta("lblNumerSeryjny", 815, "Serial number");
    lblUruchomieniaAwaryjne = etykieta("lblUruchomieniaAwaryjne", 817, "Emergency starts");
    lblPracaBenzyna = etykieta("lblPracaBenzyna", 820, "Petrol working time");
    lblPracaGaz = etykieta("lblPracaGaz", 821, "Gas working time");
    AdvStringGrid1 = new QTableWidget(2, 3, this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    // Row 0 is the grid's header row: the header view shows its captions, the row itself
    // stays hidden so that the history rows keep their numbers from 1.
    AdvStringGrid1->setRowHidden(0, true);
    AdvStringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    AdvStringGrid1->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid1->verticalHeader()->hide();
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rozklad->addWidget(AdvStringGrid1, 1);
    resize(560, 420);
}

QString TFrmSterownikInfo::UstawDatePracy(int godziny, int minuty, int sekundy)
{
    // The widths are minimums: 5, 7 and 9 give "0005-07-09", and 12345 hours keeps all five
    // digits.
    return QStringLiteral("%1-%2-%3")
        .arg(godziny, 4, 10, QLatin1Char('0'))
        .arg(minuty, 2, 10, QLatin1Char('0'))
        .arg(sekundy, 2, 10, QLatin1Char('0'));
}

void TFrmSterownikInfo::WyczyscHistorie()
{
    // clearContents removes the items but keeps the header captions from UstawNaglowki.
    AdvStringGrid1->clearContents();
    AdvStringGrid1->setRowCount(2);
    AdvStringGrid1->setRowHidden(0, true);
    m_nastepnyWiersz = 1;
}

void TFrmSterownikInfo::UstawNaglowki(const QString& dataZmiany, const QString& rodzaj, const QString& komputer)
{
    AdvStringGrid1->setHorizontalHeaderLabels({dataZmiany, rodzaj, komputer});
}

void TFrmSterownikInfo::DodajWiersz(const QString& dataZmiany, const QString& rodzaj, const QString& komputer,
                                    bool rosnie)
{
    // The grid grows when the next row lies past its end.
    if (m_nastepnyWiersz >= AdvStringGrid1->rowCount())
        AdvStringGrid1->setRowCount(m_nastepnyWiersz + 1);
    const QString teksty[] = {dataZmiany, rodzaj, komputer};
    for (int k = 0; k < 3; ++k) {
        auto* c = new QTableWidgetItem(teksty[k]);
        c->setTextAlignment(Qt::AlignCenter);
        AdvStringGrid1->setItem(m_nastepnyWiersz, k, c);
    }
    ++m_nastepnyWiersz;
    // rosnie adds an empty row after the written one. After WyczyscHistorie (2 rows), the first
    // call fills row 1, and with rosnie the grid grows to 3 rows, leaving row 2 for the next call.
    if (rosnie)
        AdvStringGrid1->setRowCount(AdvStringGrid1->rowCount() + 1);
}

void TFrmSterownikInfo::FormShow()
{
    // Copies whatever the fields hold at show time; empty fields give empty labels.
    lblPcName->setText(PcName);
    lblNazwaSterownika->setText(NazwaSterownika);
    lblWersja->setText(Wersja);
    lblNumerSeryjny->setText(NumerSeryjny);
    lblUruchomieniaAwaryjne->setText(UruchomieniaAwaryjne);
    lblPracaBenzyna->setText(PracaBenzyna);
    lblPracaGaz->setText(PracaGaz);
}

void TFrmSterownikInfo::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}
