#include "LTKontrolkaNastawy1.h"

#include "ListaRozwijana.h"
#include "LogikaNastawy.h"
#include "NumberText.h"
#include "TModulJezyka.h"
#include "WartoscPokazywana.h"
#include "ZdarzeniaKontrolek.h"
#include "Zegar.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

// The key-release report waits this long, so the value box has settled before it is read.
constexpr int CzekanieNaZwolnienieMs = 50;
constexpr int LiniePrzewijanejListy = 25;
constexpr int NajmniejszaCzcionkaListy = 7;
// Room above and below the list in one editor line.
constexpr int OdstepWiersza = 2;
// Button face when not highlighted; red as the colour value 255.
const QColor KolorPodswietlenia(255, 0, 0);

std::vector<int> opcjeListy(const QComboBox& lista)
{
    std::vector<int> opcje;
    opcje.reserve(static_cast<std::size_t>(lista.count()));
    for (int i = 0; i < lista.count(); ++i) {
        const QVariant dane = lista.itemData(i, TModulJezyka::RolaOpcji);
        // An entry without an option index matches no value.
        opcje.push_back(dane.isValid() ? dane.toInt() : -1);
    }
    return opcje;
}

// Unlike isAncestorOf, this crosses window boundaries: the list's drop-down is a window of its
// own, and opening it must not count as leaving the editor.
bool wewnatrz(const QWidget* kontener, const QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == kontener)
            return true;
    }
    return false;
}

QWidget* panel(QWidget* rodzic, const char* nazwa)
{
    auto* p = new QWidget(rodzic);
    p->setObjectName(QString::fromLatin1(nazwa));
    return p;
}

}  // namespace

LTKontrolkaNastawy1::LTKontrolkaNastawy1(QWidget* parent)
    : QWidget(parent), m_etykieta(new QLabel(this)), m_panelListy(panel(this, "panelListy")),
      m_panelStrzalek(panel(this, "panelStrzalek")), m_panelPrzycisku(panel(this, "panelPrzycisku")),
      m_lista(new ListaOdroczona(m_panelListy)), m_pole(new QLineEdit(m_panelListy)),
      m_strzalkaLewo(new QToolButton(m_panelStrzalek)), m_strzalkaPrawo(new QToolButton(m_panelStrzalek)),
      m_przycisk(new QPushButton(QStringLiteral("..."), m_panelPrzycisku))
{
    setObjectName(PrefiksNazwy + QString::number(m_nastawa.Address));

    m_etykieta->setObjectName(QStringLiteral("etykieta"));
    m_etykieta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_etykieta->setIndent(5);
    // The caption names the whole editor; with the editor as its buddy it reads the language
    // file's captions as they are written, "&&" for one "&".
    m_etykieta->setBuddy(this);

    QFont pogrubiona = font();
    pogrubiona.setBold(true);
    m_lista->setObjectName(QStringLiteral("lista"));
    m_lista->setFont(pogrubiona);
    ListaRozwijana::UstawWiersze(m_lista, LiniePrzewijanejListy);
    // No design text of its own: a value without an option leaves the list empty in every
    // language.
    m_lista->setPlaceholderText(QString());
    m_lista->setCurrentIndex(-1);

    m_pole->setObjectName(QStringLiteral("pole"));
    m_pole->setReadOnly(true);
    m_pole->setFont(pogrubiona);
    m_pole->installEventFilter(this);

    m_strzalkaLewo->setObjectName(QStringLiteral("strzalkaLewo"));
    m_strzalkaLewo->setArrowType(Qt::LeftArrow);
    m_strzalkaPrawo->setObjectName(QStringLiteral("strzalkaPrawo"));
    m_strzalkaPrawo->setArrowType(Qt::RightArrow);
    for (QToolButton* strzalka : {m_strzalkaLewo, m_strzalkaPrawo}) {
        strzalka->setAutoRepeat(true);
        strzalka->setFocusPolicy(Qt::NoFocus);
    }

    m_przycisk->setObjectName(QStringLiteral("przycisk"));
    m_panelPrzycisku->setAutoFillBackground(true);
    Podswietl(false);

    m_tmrZwolnienie.setSingleShot(true);
    // A coarse timer may end the wait a few ms late, and the release's write then misses the
    // link's tick it would have made.
    m_tmrZwolnienie.setTimerType(Qt::PreciseTimer);
    m_tmrZwolnienie.setInterval(CzekanieNaZwolnienieMs);
    connect(&m_tmrZwolnienie, &QTimer::timeout, this, &LTKontrolkaNastawy1::ZglosZwolnienia);

    // Only the user's choices count: programmatic selections emit no activated().
    connect(m_lista, &QComboBox::activated, this, &LTKontrolkaNastawy1::WyborZListy);
    connect(m_strzalkaLewo, &QToolButton::clicked, this, [this] { KrokStrzalki(m_pozycjaStrzalek - 1); });
    connect(m_strzalkaPrawo, &QToolButton::clicked, this, [this] { KrokStrzalki(m_pozycjaStrzalek + 1); });
    connect(m_przycisk, &QPushButton::clicked, this,
            [this] { Zglos(ZdarzenieKontrolki::PrzyciskNastawy, m_nastawa.Address, 0); });
    connect(qApp, &QApplication::focusChanged, this, &LTKontrolkaNastawy1::ZmianaFokusu);

    if (parent != nullptr) {
        parent->installEventFilter(this);
        if (parent->layout() == nullptr)
            setGeometry(parent->rect());
    }

    // Kind 0 until a setting is given.
    m_pole->hide();
    m_panelStrzalek->hide();
    m_panelPrzycisku->hide();
    // Every part has its place before it is first shown: a part shown without one is first
    // sized from its size hint, which would build the list's drop-down part.
    Rozmiesc();
}

LTKontrolkaNastawy1::~LTKontrolkaNastawy1()
{
    // A focused list or value box gives up the focus while the widget part is destroyed; the
    // editor must no longer hear of it by then.
    disconnect(qApp, nullptr, this, nullptr);
}

void LTKontrolkaNastawy1::UstawNastawe(RodzajEdytora rodzaj, const TNastawa& nastawa)
{
    // The name belongs to the setting: another setting's name never stays on the label, the
    // translation puts the new one there.
    if (nastawa.Address != m_nastawa.Address)
        m_etykieta->clear();
    m_nastawa = nastawa;
    setObjectName(PrefiksNazwy + QString::number(m_nastawa.Address));
    m_rodzaj = rodzaj;

    m_blokadaZdarzen = true;
    m_pozycjaStrzalek = m_nastawa.Value;
    m_blokadaZdarzen = false;

    if (const auto czesci = LogikaNastawy::CzesciRodzaju(rodzaj)) {
        m_lista->setVisible(czesci->lista);
        m_pole->setVisible(czesci->pole);
        m_panelStrzalek->setVisible(czesci->strzalki);
        m_panelPrzycisku->setVisible(czesci->przycisk);
        if (czesci->poleZablokowane)
            m_pole->setEnabled(false);
        Rozmiesc();
    }
    Odswiez();
}

void LTKontrolkaNastawy1::Odswiez()
{
    if (LogikaNastawy::CzyLista(m_rodzaj)) {
        const auto opcje = opcjeListy(*m_lista);
        const QSignalBlocker cisza(m_lista);
        m_lista->setCurrentIndex(LogikaNastawy::PozycjaWartosci(opcje, m_nastawa.Value));
    } else {
        PokazWartosc();
    }
    if (!WartoscPokazywana::CzyWidoczna(m_nastawa))
        UkryjBezNastawy();
    else if (m_ukrytaBezNastawy)
        show();
}

void LTKontrolkaNastawy1::UkryjBezNastawy()
{
    hide();
    m_ukrytaBezNastawy = true;
}

void LTKontrolkaNastawy1::setVisible(bool widoczna)
{
    // Whoever shows or hides the editor decides from now on; only a hiding for want of the
    // setting is undone by the setting's coming.
    m_ukrytaBezNastawy = false;
    QWidget::setVisible(widoczna);
}

void LTKontrolkaNastawy1::UstawWartosc(int wartosc)
{
    m_blokadaZdarzen = true;
    m_pozycjaStrzalek = m_nastawa.Value;
    m_blokadaZdarzen = false;

    m_nastawa.Value = wartosc;
    if (isHidden())
        show();
    if (!WartoscPokazywana::CzyWidoczna(m_nastawa))
        UkryjBezNastawy();

    if (LogikaNastawy::CzyLista(m_rodzaj)) {
        const int pozycja = LogikaNastawy::PozycjaWartosci(opcjeListy(*m_lista), wartosc);
        if (pozycja >= 0) {
            const QSignalBlocker cisza(m_lista);
            m_lista->setCurrentIndex(pozycja);
        }
    } else {
        PokazWartosc();
        m_blokadaZdarzen = true;
        m_pozycjaStrzalek = wartosc;
        m_blokadaZdarzen = false;
    }
}

void LTKontrolkaNastawy1::Zablokuj(bool zablokuj)
{
    m_lista->setEnabled(!zablokuj);
    m_pole->setEnabled(!zablokuj);
    m_strzalkaLewo->setEnabled(!zablokuj);
    m_strzalkaPrawo->setEnabled(!zablokuj);
    m_przycisk->setEnabled(true);
    if (!zablokuj)
        UstawNastawe(m_rodzaj, m_nastawa);
}

void LTKontrolkaNastawy1::UstawRozmiar(int rozmiarCzcionki, int szerokoscEtykiety, int szerokoscWartosci)
{
    const auto zRozmiarem = [](QFont czcionka, int rozmiar) {
        czcionka.setPointSize(std::max(1, rozmiar));
        return czcionka;
    };
    m_etykieta->setFont(zRozmiarem(m_etykieta->font(), rozmiarCzcionki));
    m_szerokoscEtykiety = szerokoscEtykiety;
    m_lista->setFont(zRozmiarem(m_lista->font(), std::max(rozmiarCzcionki - 2, NajmniejszaCzcionkaListy)));
    m_pole->setFont(zRozmiarem(m_pole->font(), rozmiarCzcionki));
    m_przycisk->setFont(zRozmiarem(m_przycisk->font(), rozmiarCzcionki));
    m_szerokoscPrzycisku = QFontMetrics(m_przycisk->font()).horizontalAdvance(QStringLiteral("....")) + 3;
    m_lista->UstawSzerokoscRozwinietej(szerokoscWartosci + 10);
    m_szerokoscWartosci = szerokoscWartosci;
    updateGeometry();
    Rozmiesc();
}

QSize LTKontrolkaNastawy1::sizeHint() const
{
    // A list asks for the room of its widest option, which the value width measured in another
    // font need not give.
    const int szerokosc = std::max(0, m_szerokoscEtykiety) + m_szerokoscWartosci + m_szerokoscPrzycisku
        + LogikaNastawy::SzerokoscStrzalek + 20;
    return {m_lista->isHidden() ? szerokosc : std::max(szerokosc, SzerokoscPotrzebna()), wysokoscLinii()};
}

int LTKontrolkaNastawy1::wysokoscLinii() const
{
    return std::max({m_lista->WysokoscPodpowiedzi(), m_pole->sizeHint().height(), m_etykieta->sizeHint().height()})
        + OdstepWiersza;
}

QSize LTKontrolkaNastawy1::minimumSizeHint() const
{
    // The line's height is needed; its width may shrink with the window.
    return {m_szerokoscPrzycisku + LogikaNastawy::SzerokoscStrzalek, wysokoscLinii()};
}

void LTKontrolkaNastawy1::UstawNazwe(const QString& tekst)
{
    m_etykieta->setText(tekst);
}

int LTKontrolkaNastawy1::SzerokoscNazwy(int rozmiarCzcionki) const
{
    QFont czcionka = m_etykieta->font();
    czcionka.setPointSize(std::max(1, rozmiarCzcionki));
    // The drawn width, which may pass the advance by a pixel.
    return QFontMetrics(czcionka).size(Qt::TextSingleLine | Qt::TextShowMnemonic, m_etykieta->text()).width();
}

int LTKontrolkaNastawy1::SzerokoscPotrzebna() const
{
    int wartosc = 0;
    if (!m_lista->isHidden()) {
        const QFontMetrics miara(m_lista->font());
        int najdluzsza = 0;
        for (int i = 0; i < m_lista->count(); ++i)
            najdluzsza = std::max(najdluzsza, miara.horizontalAdvance(m_lista->itemText(i)));
        QStyleOptionComboBox o;
        o.initFrom(m_lista);
        o.editable = m_lista->isEditable();
        o.frame = m_lista->hasFrame();
        // The style writes the entry a pixel in from either side of its field.
        wartosc = m_lista->style()
                      ->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(najdluzsza + 2, miara.height()), m_lista)
                      .width();
    } else {
        // A value box holds a value with its unit, and never less than a short number.
        const QFontMetrics miara(m_pole->font());
        wartosc = std::max(miara.horizontalAdvance(QStringLiteral("0000.0")), miara.horizontalAdvance(m_pole->text()))
            + 2 * m_pole->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pole) + 8;
    }
    // The line's other controls: what the layout of this kind leaves beside the value.
    LogikaNastawy::Miary miary;
    miary.szerokosc = 1000;
    miary.wysokosc = std::max(height(), wysokoscLinii());
    miary.etykieta = m_szerokoscEtykiety;
    miary.przycisk = m_szerokoscPrzycisku;
    miary.wysokoscPola = m_pole->sizeHint().height();
    miary.wysokoscListy = m_lista->WysokoscPodpowiedzi();
    const int reszta = miary.szerokosc - LogikaNastawy::UkladRodzaju(m_rodzaj, miary).lista.width();
    return wartosc + reszta;
}

void LTKontrolkaNastawy1::UstawPodpowiedzPrzycisku(const QString& tekst)
{
    m_przycisk->setToolTip(tekst);
}

void LTKontrolkaNastawy1::Podswietl(bool podswietl)
{
    QPalette paleta = m_panelPrzycisku->palette();
    paleta.setColor(QPalette::Window, podswietl ? KolorPodswietlenia : palette().color(QPalette::Button));
    m_panelPrzycisku->setPalette(paleta);
}

void LTKontrolkaNastawy1::WlaczPrzycisk(bool wlacz)
{
    m_przycisk->setEnabled(wlacz);
}

void LTKontrolkaNastawy1::DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt,
                                        const std::uint8_t* dane)
{
    if (OnKomunikat)
        OnKomunikat(nadawca, kod, numer, wartosc, obiekt, dane, 0);
}

void LTKontrolkaNastawy1::UstawZegar(Zegar& zegar)
{
    zegar.Przejmij(m_tmrZwolnienie);
}

void LTKontrolkaNastawy1::ZglosZwolnienia()
{
    m_tmrZwolnienie.stop();
    const int ile = m_zwolnienia;
    m_zwolnienia = 0;
    for (int i = 0; i < ile; ++i)
        Zglos(ZdarzenieKontrolki::ZmianaNastawy, m_nastawa.Address, m_nastawa.Value);
}

bool LTKontrolkaNastawy1::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == parent() && zdarzenie->type() == QEvent::Resize) {
        if (parentWidget()->layout() == nullptr)
            setGeometry(parentWidget()->rect());
        return false;
    }
    if (obiekt != m_pole)
        return false;
    if (zdarzenie->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        const bool strzalka = klawisz == Qt::Key_Left || klawisz == Qt::Key_Right || klawisz == Qt::Key_Up
            || klawisz == Qt::Key_Down;
        if (strzalka) {
            KlawiszWPolu(klawisz);
            return true;
        }
    } else if (zdarzenie->type() == QEvent::KeyRelease) {
        // A held key repeats its release too; only the real release is the user's.
        if (!static_cast<QKeyEvent*>(zdarzenie)->isAutoRepeat()) {
            ++m_zwolnienia;
            m_tmrZwolnienie.start();
        }
    }
    return false;
}

void LTKontrolkaNastawy1::resizeEvent(QResizeEvent* zdarzenie)
{
    QWidget::resizeEvent(zdarzenie);
    Rozmiesc();
}

void LTKontrolkaNastawy1::KrokStrzalki(int n)
{
    if (m_blokadaZdarzen)
        return;

    if (m_lista->isVisibleTo(this) && m_lista->isEnabled())
        m_lista->setFocus();
    else if (m_pole->isVisibleTo(this) && m_pole->isEnabled() && m_pole->focusPolicy() != Qt::NoFocus)
        m_pole->setFocus();

    const std::optional<int> wartoscPartnera = m_partner ? std::optional<int>(m_partner->m_nastawa.Value)
                                                         : std::nullopt;
    // The arrows hold 16-bit positions.
    const auto krok = LogikaNastawy::KrokStrzalki(m_nastawa, static_cast<std::int16_t>(n), wartoscPartnera);
    m_pozycjaStrzalek = krok.wartosc;
    if (krok.wartosc != m_nastawa.Value) {
        m_nastawa.Value = krok.wartosc;
        PokazWartosc();
    }
    if (krok.zdarzenie)
        Zglos(krok.zdarzenie->kod, krok.zdarzenie->numer, krok.zdarzenie->wartosc);
    if (m_partner) {
        if (krok.partnerMax)
            m_partner->m_nastawa.Max = *krok.partnerMax;
        if (krok.partnerMin)
            m_partner->m_nastawa.Min = *krok.partnerMin;
    }
}

void LTKontrolkaNastawy1::WyborZListy(int pozycja)
{
    const QVariant dane = pozycja >= 0 ? m_lista->itemData(pozycja, TModulJezyka::RolaOpcji) : QVariant();
    if (pozycja >= 0 && !dane.isValid())
        return;  // an entry that names no option writes nothing
    const auto wybor = LogikaNastawy::WyborZListy(m_rodzaj, m_nastawa.Address, m_nastawa.Value, pozycja, dane.toInt());
    using P = LogikaNastawy::Wybor::Przycisk;
    if (wybor.przycisk != P::BezZmian)
        m_przycisk->setEnabled(wybor.przycisk == P::Wlacz);
    if (wybor.zdarzenie) {
        m_nastawa.Value = wybor.zdarzenie->wartosc;
        Zglos(wybor.zdarzenie->kod, wybor.zdarzenie->numer, wybor.zdarzenie->wartosc);
    }
}

void LTKontrolkaNastawy1::KlawiszWPolu(int klawisz)
{
    if (m_rodzaj == RodzajEdytora::Odczyt)
        return;
    if (klawisz == Qt::Key_Left || klawisz == Qt::Key_Down)
        KrokStrzalki(m_nastawa.Value - 1);
    else
        KrokStrzalki(m_nastawa.Value + 1);
    m_blokadaZdarzen = true;
    m_pozycjaStrzalek = m_nastawa.Value;
    m_blokadaZdarzen = false;
}

void LTKontrolkaNastawy1::ZmianaFokusu(QWidget* stary, QWidget* nowy)
{
    const bool byl = wewnatrz(this, stary);
    const bool jest = wewnatrz(this, nowy);
    if (jest == byl)
        return;
    QFont czcionka = m_etykieta->font();
    czcionka.setUnderline(jest);
    czcionka.setBold(false);
    czcionka.setItalic(false);
    czcionka.setStrikeOut(false);
    m_etykieta->setFont(czcionka);
    if (jest)
        Zglos(ZdarzenieKontrolki::FokusNastawy, LogikaNastawy::SekcjaNastaw, m_nastawa.Address);
}

void LTKontrolkaNastawy1::PokazWartosc()
{
    m_pole->setText(WartoscPokazywana::Tekst(m_nastawa, NumberText::Separator()));
}

void LTKontrolkaNastawy1::Rozmiesc()
{
    LogikaNastawy::Miary miary;
    miary.szerokosc = width();
    miary.wysokosc = height();
    miary.etykieta = m_szerokoscEtykiety;
    miary.przycisk = m_szerokoscPrzycisku;
    miary.wysokoscListy = m_lista->WysokoscPodpowiedzi();
    miary.wysokoscPola = m_pole->sizeHint().height();
    const auto u = LogikaNastawy::UkladRodzaju(m_rodzaj, miary);

    m_etykieta->setGeometry(u.etykieta);
    m_panelListy->setGeometry(u.panelListy);
    m_lista->setGeometry(u.lista);
    m_pole->setGeometry(u.pole);
    m_panelStrzalek->setGeometry(u.panelStrzalek);
    const int polowa = u.strzalki.width() / 2;
    m_strzalkaLewo->setGeometry(u.strzalki.x(), u.strzalki.y(), polowa, u.strzalki.height());
    m_strzalkaPrawo->setGeometry(u.strzalki.x() + polowa, u.strzalki.y(), u.strzalki.width() - polowa,
                                 u.strzalki.height());
    m_panelPrzycisku->setGeometry(u.panelPrzycisku);
    m_przycisk->setGeometry(u.przycisk);
}

void LTKontrolkaNastawy1::Zglos(int kod, int numer, int wartosc)
{
    DoOnZdarzenie(Nadawca::Kontrolki, kod, numer, wartosc, nullptr, nullptr);
}
