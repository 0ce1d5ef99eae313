/*
 * Builds one row: a label, a column holding both a drop-down list and an edit box of which Setup
 * hides one, and a panel with a "..." button. The user's list choices and keystrokes become
 * messages through the OnKomunikat callback, and m_aktualizacja silences both while the main
 * window fills the field. SetLayout sizes the parts from a font size and the widths the caller
 * measured.
 */
#include "LTCarInfoControl.h"

#include "ZdarzeniaKontrolek.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int MarginesEtykiety = 5;
constexpr int ZapasPola = 30;  // beside the widest option text
constexpr int ZapasPrzycisku = 10;  // beside the button caption
// With the field number appended it names the component.
const QString PrefiksNazwy = QStringLiteral("LTCarInfo");
}  // namespace

LTCarInfoControl::LTCarInfoControl(QWidget* parent) : QFrame(parent)
{
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    m_etykieta = new QLabel(this);
    m_etykieta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_etykieta->setContentsMargins(MarginesEtykiety, 0, 0, 0);

    m_pole = new QWidget(this);
    auto* ukladPola = new QVBoxLayout(m_pole);
    ukladPola->setContentsMargins(0, 0, 0, 0);
    ukladPola->setSpacing(0);
    // Both the list and the edit box show their values in bold.
    QFont pogrubiona = font();
    pogrubiona.setBold(true);
    m_lista = new QComboBox(m_pole);
    m_lista->setEditable(false);
    m_lista->setFont(pogrubiona);
    m_edycja = new QLineEdit(m_pole);
    m_edycja->setFont(pogrubiona);
    ukladPola->addWidget(m_lista);
    ukladPola->addWidget(m_edycja);
    // The stretch keeps the field at the top of its column.
    ukladPola->addStretch();

    m_panelPrzycisku = new QWidget(this);
    auto* ukladPrzycisku = new QVBoxLayout(m_panelPrzycisku);
    ukladPrzycisku->setContentsMargins(0, 0, 0, 0);
    m_przycisk = new QPushButton(QStringLiteral("..."), m_panelPrzycisku);
    ukladPrzycisku->addWidget(m_przycisk);
    ukladPrzycisku->addStretch();

    uklad->addWidget(m_etykieta);
    uklad->addWidget(m_pole);
    uklad->addWidget(m_panelPrzycisku);
    // The trailing stretch keeps the three parts at their fixed widths on the left.
    uklad->addStretch();

    // Only the user's own choices and keystrokes count; the main window's filling does not.
    connect(m_lista, &QComboBox::activated, this, [this](int pozycja) { ListaWybrana(pozycja); });
    connect(m_edycja, &QLineEdit::textEdited, this, [this] { TekstZmieniony(); });
}

LTCarInfoControl::~LTCarInfoControl()
{
    // Cleared first so an event raised while the child widgets are torn down reaches no receiver.
    OnKomunikat = nullptr;
}

void LTCarInfoControl::Setup(int rodzaj, int numer)
{
    m_numer = numer;
    setObjectName(PrefiksNazwy + QString::number(numer));
    // A kind outside 0..3 leaves the visibility as it was but is still stored.
    if (rodzaj >= Lista && rodzaj <= EdycjaIPrzycisk) {
        const bool lista = rodzaj == Lista || rodzaj == ListaIPrzycisk;
        const bool przycisk = rodzaj == ListaIPrzycisk || rodzaj == EdycjaIPrzycisk;
        m_lista->setHidden(!lista);
        m_edycja->setHidden(lista);
        m_przycisk->setHidden(!przycisk);
    }
    m_rodzaj = rodzaj;
}

QString LTCarInfoControl::GetText() const
{
    // Reads the list only; with no item selected (index −1) the result is empty.
    return m_lista->currentIndex() >= 0 ? m_lista->currentText() : QString();
}

void LTCarInfoControl::SetEnabled(bool zablokowany)
{
    // true means locked; the button is not affected.
    m_edycja->setEnabled(!zablokowany);
    m_lista->setEnabled(!zablokowany);
}

void LTCarInfoControl::SetLayout(int rozmiarCzcionki, int szerokoscEtykiety, int szerokoscPola)
{
    // Font sizes below 8 are raised to 8.
    const int rozmiar = std::max(rozmiarCzcionki, MinimalnyRozmiarCzcionki);
    QFont czcionka = m_etykieta->font();
    czcionka.setPointSize(rozmiar);
    m_etykieta->setFont(czcionka);
    m_etykieta->setFixedWidth(szerokoscEtykiety);
    // The field gets 30 pixels beside the widest option text the caller measured.
    m_pole->setFixedWidth(szerokoscPola + ZapasPola);
    // Kind 1 alone takes this branch; kinds 0, 2 and 3 resize the list's font instead.
    if (m_rodzaj == Edycja) {
        QFont edycja = m_edycja->font();
        edycja.setPointSize(rozmiar);
        m_edycja->setFont(edycja);
        m_edycja->setFixedWidth(szerokoscPola + ZapasPola);
        QFont przycisk = m_przycisk->font();
        przycisk.setPointSize(rozmiar);
        m_przycisk->setFont(przycisk);
        // The button matches the edit box's height so the two line up.
        m_przycisk->setFixedHeight(m_edycja->sizeHint().height());
    } else {
        QFont lista = m_lista->font();
        lista.setPointSize(rozmiar);
        m_lista->setFont(lista);
    }
    // The button panel is as wide as the caption in the button's font plus 10 pixels.
    m_panelPrzycisku->setFixedWidth(QFontMetrics(m_przycisk->font()).horizontalAdvance(m_przycisk->text())
                                    + ZapasPrzycisku);
}

void LTCarInfoControl::SetCaption(const QString& tekst)
{
    m_etykieta->setText(tekst);
}

QString LTCarInfoControl::Etykieta() const
{
    return m_etykieta->text();
}

void LTCarInfoControl::DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt,
                                     const std::uint8_t* dane, int dlugosc)
{
    if (OnKomunikat)
        OnKomunikat(nadawca, kod, numer, wartosc, obiekt, dane, dlugosc);
}

void LTCarInfoControl::ListaWybrana(int pozycja)
{
    // A negative position means no item and is ignored.
    if (m_aktualizacja || pozycja < 0)
        return;
    if (m_zdarzeniaListy)
        DoOnZdarzenie(Nadawca::Kontrolki, ZdarzenieKontrolki::ListaInformacjiAuta, m_lista->itemData(pozycja).toInt(),
                      0, nullptr, nullptr, 0);
    // A choice in a list without list events (the models) is still an edit of the car's
    // information, which the controller is to get.
    TekstZmieniony();
}

void LTCarInfoControl::TekstZmieniony()
{
    // The main window's own filling raises no message.
    if (m_aktualizacja)
        return;
    DoOnZdarzenie(Nadawca::Kontrolki, ZdarzenieKontrolki::TekstInformacjiAuta, 0, 0, nullptr, nullptr, 0);
}
